// The kept Java VM and the calling thread's environment.
#include "engine/services/Jni.h"

#include "engine/services/Log.h"

namespace engine {

namespace {

JavaVM* g_vm = nullptr;

// Detaches a thread that getEnv attached when the thread ends: a VM must not
// see a native thread exit while attached (the phone's runtime aborts).
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread()
    {
        if (vm && vm == g_vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

} // namespace

void JniHelper::setJavaVM(JavaVM* vm)
{
    g_vm = vm;
}

JavaVM* JniHelper::getJavaVM()
{
    return g_vm;
}

JNIEnv* JniHelper::getEnv()
{
    JavaVM* vm = g_vm;
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) {
        log("JniHelper: GetEnv failed (%d)", static_cast<int>(status));
        return nullptr;
    }
#if defined(__ANDROID__)
    const jint attached = vm->AttachCurrentThread(&env, nullptr);
#else
    const jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (attached != JNI_OK || !env) {
        log("JniHelper: could not attach the thread to the Java VM (%d)", static_cast<int>(attached));
        return nullptr;
    }
    t_attached.vm = vm;
    return env;
}

} // namespace engine
