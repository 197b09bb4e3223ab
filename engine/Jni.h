// The process's Java VM, kept for whoever calls into the host.
#pragma once

#include <jni.h>

namespace engine {

// Keeps the JavaVM pointer handed over when the library is loaded. The
// engine works with none (every host call is then skipped by its caller).
class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread when needed;
    // null without a VM or when attaching fails.
    static JNIEnv* getEnv();
};

} // namespace engine
