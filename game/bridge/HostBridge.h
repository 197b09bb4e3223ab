// Calls into the Java host's static methods of com/lanx/morva/template/ZVJni.
#pragma once

#include <string>

// Real JNI calls on the kept VM. With no VM, or when the class or method
// cannot be had, the call is skipped. A pending Java exception after a
// lookup or a throwing host method is cleared (one log line naming the call),
// and every local reference made is deleted.
namespace HostBridge {
void callStaticVoid(const char* method);
void callStaticVoidBool(const char* method, bool value);
void callStaticVoidString(const char* method, const std::string& value);
// "()Z" methods; false when the call could not be made.
bool callStaticBool(const char* method);
} // namespace HostBridge
