// File paths and other byte strings to and from Java strings.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

// Java strings are UTF-16; our paths are bytes, UTF-8 by convention but not
// always (a folder named in Latin-1 is a valid Linux path). JNI's
// NewStringUTF and GetStringUTFChars speak Java's *modified* UTF-8, which
// garbles any character outside the BMP (an emoji) and rejects stray bytes,
// so strings cross here as UTF-16 instead:
// - valid UTF-8 becomes the same characters;
// - each byte that is not part of valid UTF-8 becomes the lone low surrogate
//   U+DC00 + byte (U+DC80 to U+DCFF), which no valid text contains, so the
//   host rebuilds the very same bytes from it (the host's NativePath does).
// bytes() is the inverse: it gives back the original bytes for anything made
// by toUtf16(); any other lone surrogate becomes U+FFFD.
namespace JavaText {

// The UTF-16 form of `bytes`, with stray bytes escaped as above.
std::u16string toUtf16(std::string_view bytes);
// The bytes of a UTF-16 text (UTF-8, escaped bytes restored).
std::string toBytes(std::u16string_view text);

// A new local reference to the Java string of `bytes`; null (with a pending
// exception) when the VM cannot make it.
jstring newString(JNIEnv* env, std::string_view bytes);
// The bytes of a Java string; "" for null.
std::string bytes(JNIEnv* env, jstring text);

} // namespace JavaText
