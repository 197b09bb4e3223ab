// Creating the Java VM so that a VM which gives up comes back as a reason.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace desktop {

// A Java VM that gives up during its start (a heap too small for it, a
// metaspace it cannot fit) calls exit() or abort() itself, and would end the
// runner with it. JvmLaunch hands the VM its "exit" and "abort" hooks, which
// jump back here while the VM is being created, and a "vfprintf" hook that
// holds the VM's own messages until the outcome is known: on success they
// go to standard error as before, on failure the last one becomes the
// reason. A VM that gave up this way is left as it is, never called again
// (the process cannot make a second one). Main thread only; one at a time.
class JvmLaunch {
public:
    using CreateJavaVM = jint (*)(JavaVM**, void**, void*);

    // Creates the VM with `options` (their strings are not kept). False, with
    // the reason, when the VM refused or gave up.
    static bool create(CreateJavaVM create, const std::vector<std::string>& options, JavaVM*& vm, JNIEnv*& env,
                       std::string& reason);
};

} // namespace desktop
