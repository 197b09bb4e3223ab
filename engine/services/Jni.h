// The process's Java VM, kept for whoever calls into the host.
#pragma once

#include <jni.h>

namespace engine {

// Keeps the JavaVM pointer handed over when the library is loaded. The
// engine works with none (every host call is then skipped by its caller).
class JniHelper {
public:
    // Keeps `vm` for the process (null forgets it).
    static void setJavaVM(JavaVM* vm);
    // The kept VM, or null.
    static JavaVM* getJavaVM();
    // The calling thread's environment (JNI 1.4), attaching the thread when
    // it is not attached yet; null without a VM or when attaching fails. A
    // thread attached here is detached again when it ends.
    static JNIEnv* getEnv();
};

} // namespace engine
