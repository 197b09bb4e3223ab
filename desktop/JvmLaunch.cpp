#include "desktop/JvmLaunch.h"

#include <pthread.h>
#include <setjmp.h>

#include <cstdarg>
#include <cstdio>

namespace desktop {

namespace {

// The creation in progress: where the hooks jump back to, on which thread,
// and the VM's messages so far.
struct Creation {
    sigjmp_buf back;
    pthread_t thread;
    bool active = false;
    std::string messages;
};

Creation g_creation;

bool onCreatingThread()
{
    return g_creation.active && pthread_equal(pthread_self(), g_creation.thread);
}

// The VM calls these where it would end the process. After a successful
// creation they return, and the VM ends the process as it always does.
extern "C" void onVmExit(jint /*code*/)
{
    if (onCreatingThread())
        siglongjmp(g_creation.back, 1);
}

extern "C" void onVmAbort()
{
    if (onCreatingThread())
        siglongjmp(g_creation.back, 1);
}

extern "C" jint onVmPrint(FILE* stream, const char* format, va_list args)
{
    if (!g_creation.active)
        return std::vfprintf(stream, format, args);
    char text[2048];
    int length = std::vsnprintf(text, sizeof text, format, args);
    g_creation.messages += text;
    return length;
}

// The last line of the VM's messages that says something.
std::string lastLine(const std::string& messages)
{
    std::size_t end = messages.find_last_not_of("\r\n ");
    if (end == std::string::npos)
        return {};
    std::size_t start = messages.find_last_of('\n', end);
    start = start == std::string::npos ? 0 : start + 1;
    return messages.substr(start, end - start + 1);
}

} // namespace

bool JvmLaunch::create(CreateJavaVM create, const std::vector<std::string>& options, JavaVM*& vm, JNIEnv*& env,
                       std::string& reason)
{
    // The hooks come first: the VM reads its options in order, and a message
    // about a bad option must already go through the print hook.
    std::vector<JavaVMOption> list = {
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&onVmPrint)},
        {const_cast<char*>("exit"), reinterpret_cast<void*>(&onVmExit)},
        {const_cast<char*>("abort"), reinterpret_cast<void*>(&onVmAbort)},
    };
    std::vector<std::string> texts = options;
    for (std::string& text : texts)
        list.push_back({text.data(), nullptr});

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(list.size());
    args.options = list.data();
    args.ignoreUnrecognized = JNI_FALSE;

    // Volatile: read again after a jump back from inside the VM.
    volatile jint result = JNI_ERR;
    volatile bool gaveUp = false;
    void* created = nullptr;
    g_creation.messages.clear();
    g_creation.thread = pthread_self();
    if (sigsetjmp(g_creation.back, 1) == 0) {
        g_creation.active = true;
        result = create(&vm, &created, &args);
    } else {
        gaveUp = true;
    }
    g_creation.active = false;

    if (!gaveUp && result == JNI_OK && created) {
        env = static_cast<JNIEnv*>(created);
        std::fputs(g_creation.messages.c_str(), stderr);
        return true;
    }
    vm = nullptr;
    env = nullptr;
    reason = gaveUp ? "the Java VM did not start (it gave up during its start-up)"
                    : "the Java VM did not start (JNI_CreateJavaVM returned " + std::to_string(result) + ")";
    if (std::string said = lastLine(g_creation.messages); !said.empty())
        reason += ": " + said;
    return false;
}

} // namespace desktop
