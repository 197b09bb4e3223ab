// Calls into the Java host's static methods of com/lanx/morva/template/ZVJni.
#pragma once

#include <jni.h>

#include <functional>
#include <string>

// Real JNI calls on the kept VM, from the calling thread (attached when
// needed). Host classes are looked up through the host's class loader, kept
// from JNI_OnLoad, so lookups also work on threads the host did not start.
// With no VM, or when the class or method cannot be had, the call is
// skipped. A pending Java exception after a lookup or a throwing host method
// is cleared (one log line naming the call), and every local reference made
// is deleted. Engine thread in the game; any thread works.
namespace HostBridge {

// The host class every facade call goes to.
inline constexpr const char* kHostClass = "com/lanx/morva/template/ZVJni";

void callStaticVoid(const char* method);
void callStaticVoidBool(const char* method, bool value);
// `value` reaches Java as the same characters, or bytes (see JavaText.h).
void callStaticVoidString(const char* method, const std::string& value);
// "()Z" methods; false when the call could not be made.
bool callStaticBool(const char* method);

// The same calls on another class (slash-separated name): tests reach
// classes of their own through these.
void callStaticVoidOn(const char* className, const char* method);
void callStaticVoidStringOn(const char* className, const char* method, const std::string& value);
bool callStaticBoolOn(const char* className, const char* method);

// Keeps the class loader of the host class `anchorClass` (or, when that
// class is not found, the calling thread's context class loader) as a
// global reference; JNI_OnLoad calls it with the loader of the library.
void captureClassLoader(JNIEnv* env, const char* anchorClass = kHostClass);
// Drops the kept class loader (lookups fall back to FindClass).
void releaseClassLoader(JNIEnv* env);

// Told of every call asked for, whether or not a VM is there (the class and
// the method name); for traces and tests. Empty to stop.
using CallObserver = std::function<void(const std::string& className, const std::string& method)>;
void setCallObserver(CallObserver observer);

} // namespace HostBridge
