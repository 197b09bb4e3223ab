// Host calls in the browser build: the same calls as over JNI, made on the
// page's JavaScript host object for the class (Module.hosts[className]),
// with the method of the same name. No object or no such method: the call
// is skipped, as a missing class or method is over JNI. A throwing method is
// caught, with one log line naming the call.
#include "bridge/HostBridge.h"

#include "bridge/ZVSharers.h"
#include "engine/services/Log.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <utility>

namespace {

HostBridge::CallObserver g_observer;

// The kinds of argument a call carries (mirrors the JNI signatures).
enum ArgumentKind { kNone = 0, kBool = 1, kString = 2 };

} // namespace

// Answers 0 when the call was skipped, 1 when made (result false), 2 when
// made and the method answered true; -1 when it threw (message logged by the caller).
EM_JS(int, dressup_js_host_call, (const char* className, const char* method, int kind, int flag, const char* text), {
    const hosts = Module["hosts"];
    const host = hosts ? hosts[UTF8ToString(className)] : undefined;
    const name = UTF8ToString(method);
    if (!host || typeof host[name] !== "function") return 0;
    const args = kind === 1 ? [flag !== 0] : kind === 2 ? [UTF8ToString(text)] : [];
    try {
        return host[name].apply(host, args) === true ? 2 : 1;
    } catch (error) {
        Module["hostCallError"] = String(error && error.message || error);
        return -1;
    }
});

EM_JS(char*, dressup_js_host_error, (), {
    const text = Module["hostCallError"] || "";
    Module["hostCallError"] = "";
    return stringToNewUTF8(text);
});

namespace HostBridge {

namespace {

// Makes the call; true when the host had the method and it answered true.
bool call(const char* className, const char* method, ArgumentKind kind, bool flag = false,
          const std::string& text = {})
{
    if (g_observer) g_observer(className, method);
    const int outcome = dressup_js_host_call(className, method, kind, flag ? 1 : 0, text.c_str());
    if (outcome < 0) {
        char* message = dressup_js_host_error();
        engine::log("HostBridge: %s.%s skipped: the host method threw: %s", className, method, message);
        std::free(message);
    }
    return outcome == 2;
}

} // namespace

void callStaticVoidOn(const char* className, const char* method)
{
    call(className, method, kNone);
}

void callStaticVoidStringOn(const char* className, const char* method, const std::string& value)
{
    call(className, method, kString, false, value);
}

bool callStaticBoolOn(const char* className, const char* method)
{
    return call(className, method, kNone);
}

void callStaticVoid(const char* method)
{
    callStaticVoidOn(kHostClass, method);
}

void callStaticVoidBool(const char* method, bool value)
{
    call(kHostClass, method, kBool, value);
}

void callStaticVoidString(const char* method, const std::string& value)
{
    callStaticVoidStringOn(kHostClass, method, value);
}

bool callStaticBool(const char* method)
{
    return callStaticBoolOn(kHostClass, method);
}

// The page has no class loader to keep.
void captureClassLoader(JNIEnv*, const char*) {}
void releaseClassLoader(JNIEnv*) {}

void setCallObserver(CallObserver observer)
{
    g_observer = std::move(observer);
}

} // namespace HostBridge

// The page's host reports a saved picture (non-zero) or a failed save, as
// the Java host does through PubShareService.pictureDidSave.
extern "C" EMSCRIPTEN_KEEPALIVE void dressup_pictureDidSave(int result)
{
    ZVSharers::pictureDidSave(result);
}
