// Host calls over JNI: lookup, call, exception and local-reference hygiene.
#include "bridge/HostBridge.h"

#include "bridge/JavaText.h"

#include "engine/core/Context.h"
#include "engine/services/Jni.h"
#include "engine/services/Log.h"

#include <utility>

namespace HostBridge {

namespace {

// The class loader belongs to the Java VM, which lives as long as the
// process: it is kept process-wide, not with the engine's run.
jobject g_classLoader = nullptr;     // global reference
jmethodID g_loadClass = nullptr;     // ClassLoader.loadClass(String)

// Who hears of each host call: part of the engine's run, like its other observers.
struct CallWatch {
    CallObserver observer;
};

CallObserver& callObserver()
{
    return engine::Context::current().state<CallWatch>().observer;
}

// Deletes a local reference when it goes out of scope.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject object) : m_env(env), m_object(object) {}
    ~LocalRef()
    {
        if (m_object) m_env->DeleteLocalRef(m_object);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    JNIEnv* m_env;
    jobject m_object;
};

// Clears a pending exception, logging one line about the call; true when
// there was one.
bool clearException(JNIEnv* env, const char* className, const char* method, const char* what)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    engine::log("HostBridge: %s.%s skipped: %s (Java exception cleared)", className, method, what);
    return true;
}

std::string dottedName(const char* className)
{
    std::string name = className;
    for (char& c : name)
        if (c == '/') c = '.';
    return name;
}

// A local reference to the class, or null (with no exception pending).
jclass findClass(JNIEnv* env, const char* className, const char* method)
{
    if (!g_classLoader) {
        jclass found = env->FindClass(className);
        if (clearException(env, className, method, "class not found")) return nullptr;
        return found;
    }
    LocalRef name(env, env->NewStringUTF(dottedName(className).c_str()));
    if (clearException(env, className, method, "out of memory") || !name) return nullptr;
    jobject found = env->CallObjectMethod(g_classLoader, g_loadClass, name.get());
    if (clearException(env, className, method, "class not found")) {
        if (found) env->DeleteLocalRef(found);
        return nullptr;
    }
    return static_cast<jclass>(found);
}

// Looks up the class and static method and runs `invoke(env, class, id)`.
template <class Invoke>
bool call(const char* className, const char* method, const char* signature, Invoke&& invoke)
{
    if (const CallObserver& observer = callObserver()) observer(className, method);
    JNIEnv* env = engine::JniHelper::getEnv();
    if (!env) return false;
    LocalRef cls(env, findClass(env, className, method));
    if (!cls) return false;
    jmethodID id = env->GetStaticMethodID(static_cast<jclass>(cls.get()), method, signature);
    if (clearException(env, className, method, "no such static method") || !id) return false;
    return std::forward<Invoke>(invoke)(env, static_cast<jclass>(cls.get()), id);
}

// Clears a pending exception of a set-up step (no log line); true when there was one.
bool clearSilently(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// A local reference to the class loader of `className`, or null.
jobject loaderOfClass(JNIEnv* env, const char* className)
{
    LocalRef cls(env, env->FindClass(className));
    if (clearSilently(env) || !cls) return nullptr;
    LocalRef classClass(env, env->GetObjectClass(cls.get()));
    jmethodID getLoader = env->GetMethodID(static_cast<jclass>(classClass.get()), "getClassLoader",
                                           "()Ljava/lang/ClassLoader;");
    if (clearSilently(env) || !getLoader) return nullptr;
    jobject loader = env->CallObjectMethod(cls.get(), getLoader);
    if (clearSilently(env)) return nullptr;
    return loader;
}

// A local reference to the calling thread's context class loader, or null.
jobject contextClassLoader(JNIEnv* env)
{
    LocalRef threadClass(env, env->FindClass("java/lang/Thread"));
    if (clearSilently(env) || !threadClass) return nullptr;
    auto cls = static_cast<jclass>(threadClass.get());
    jmethodID current = env->GetStaticMethodID(cls, "currentThread", "()Ljava/lang/Thread;");
    if (clearSilently(env) || !current) return nullptr;
    jmethodID context = env->GetMethodID(cls, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
    if (clearSilently(env) || !context) return nullptr;
    LocalRef thread(env, env->CallStaticObjectMethod(cls, current));
    if (clearSilently(env) || !thread) return nullptr;
    jobject loader = env->CallObjectMethod(thread.get(), context);
    if (clearSilently(env)) return nullptr;
    return loader;
}

} // namespace

void callStaticVoidOn(const char* className, const char* method)
{
    call(className, method, "()V", [&](JNIEnv* env, jclass cls, jmethodID id) {
        env->CallStaticVoidMethod(cls, id);
        return !clearException(env, className, method, "the host method threw");
    });
}

void callStaticVoidStringOn(const char* className, const char* method, const std::string& value)
{
    call(className, method, "(Ljava/lang/String;)V", [&](JNIEnv* env, jclass cls, jmethodID id) {
        // UTF-16, not NewStringUTF: see JavaText for emoji and stray bytes.
        LocalRef text(env, JavaText::newString(env, value));
        if (clearException(env, className, method, "the string could not be made") || !text) return false;
        env->CallStaticVoidMethod(cls, id, text.get());
        return !clearException(env, className, method, "the host method threw");
    });
}

bool callStaticBoolOn(const char* className, const char* method)
{
    bool answer = false;
    call(className, method, "()Z", [&](JNIEnv* env, jclass cls, jmethodID id) {
        const jboolean result = env->CallStaticBooleanMethod(cls, id);
        if (clearException(env, className, method, "the host method threw")) return false;
        answer = result == JNI_TRUE;
        return true;
    });
    return answer;
}

void callStaticVoid(const char* method)
{
    callStaticVoidOn(kHostClass, method);
}

void callStaticVoidBool(const char* method, bool value)
{
    call(kHostClass, method, "(Z)V", [&](JNIEnv* env, jclass cls, jmethodID id) {
        env->CallStaticVoidMethod(cls, id, static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE));
        return !clearException(env, kHostClass, method, "the host method threw");
    });
}

void callStaticVoidString(const char* method, const std::string& value)
{
    callStaticVoidStringOn(kHostClass, method, value);
}

bool callStaticBool(const char* method)
{
    return callStaticBoolOn(kHostClass, method);
}

void captureClassLoader(JNIEnv* env, const char* anchorClass)
{
    releaseClassLoader(env);
    jobject found = loaderOfClass(env, anchorClass);
    if (!found) found = contextClassLoader(env);
    LocalRef loader(env, found);
    if (!loader) {
        engine::log("HostBridge: no class loader for %s; host classes are looked up with FindClass", anchorClass);
        return;
    }
    LocalRef loaderClass(env, env->FindClass("java/lang/ClassLoader"));
    if (clearSilently(env) || !loaderClass) return;
    jmethodID loadClass = env->GetMethodID(static_cast<jclass>(loaderClass.get()), "loadClass",
                                           "(Ljava/lang/String;)Ljava/lang/Class;");
    if (clearSilently(env) || !loadClass) return;
    g_loadClass = loadClass;
    g_classLoader = env->NewGlobalRef(loader.get());
}

void releaseClassLoader(JNIEnv* env)
{
    if (g_classLoader && env) env->DeleteGlobalRef(g_classLoader);
    g_classLoader = nullptr;
    g_loadClass = nullptr;
}

void setCallObserver(CallObserver observer)
{
    callObserver() = std::move(observer);
}

} // namespace HostBridge
