/*
 * Runs Java code inside this process through JNI and carries requests and results between the
 * runner and static methods of three host classes. start() must succeed first: it opens libjvm,
 * creates the VM, looks up the classes and methods, hands over the texts and then has Java load
 * the game library. The later calls share the cached m_env, class references and method ids, and
 * return quietly while m_env is null. Each call into Java is followed by check(), so no exception
 * stays pending for the next one. JNI ties m_env to the thread that created the VM, so these calls
 * belong on that thread.
 */
#include "desktop/JvmHost.h"

#include "desktop/InstallLayout.h"

#include "desktop/JvmLaunch.h"

#include "game/bridge/JavaText.h"
#include "game/shell/StartupEntry.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

#ifndef DRESSUP_JVM_LIBRARY
// An empty path makes openLibjvm() skip this candidate.
#define DRESSUP_JVM_LIBRARY ""
#endif

namespace desktop {

namespace {

// FindClass takes names with slashes, not dots.
constexpr const char* kRendererClass = "org/scenegraph/engine/EngineRenderer";
constexpr const char* kRecordClass = "com/lanx/morva/template/HostRecord";
constexpr const char* kBridgeClass = "com/lanx/morva/template/ZVJni";

// A "file:" URI of an absolute path, every byte outside plain ASCII
// percent-escaped: the VM reads its options in its own file-name encoding,
// which would garble an emoji or a Latin-1 byte; the host reads the escapes
// back as the very bytes.
std::string fileUri(const std::string& path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (char c : path) {
        // A plain char may be negative, which would break the shift and the index into kHex below.
        const auto byte = static_cast<unsigned char>(c);
        // strchr also matches the terminating zero, so a zero byte is ruled out first. '%' is not
        // in the plain set and becomes "%25", which keeps the escapes unambiguous.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           (c != '\0' && std::strchr("-._~/", c));
        if (plain) {
            uri += c;
        } else {
            // High half first: byte 0xE9 becomes "%E9".
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xF];
        }
    }
    return uri;
}

} // namespace

JvmHost::~JvmHost()
{
    release();
}

std::string JvmHost::gameLibraryFolder()
{
    Dl_info info{};
    // The address of a function the game library defines leads dladdr to the file it was loaded
    // from.
    auto symbol = reinterpret_cast<void*>(&Java_org_scenegraph_engine_EngineRenderer_nativeInit);
    if (dladdr(symbol, &info) == 0 || !info.dli_fname)
        return {};
    std::error_code ec;
    // Resolves symbolic links and relative parts, so the folder is absolute and is the one really
    // holding the library.
    std::filesystem::path file = std::filesystem::canonical(info.dli_fname, ec);
    if (ec)
        return {};
    return file.parent_path().string();
}

std::string JvmHost::defaultClassPath()
{
    if (const char* path = std::getenv("DRESSUP_HOST_CLASSPATH"); path && *path)
        return path;
    return InstallLayout::hostJar();
}

void* JvmHost::openLibjvm(std::string& tried)
{
    std::vector<std::string> candidates;
    if (const char* only = std::getenv("DRESSUP_LIBJVM"); only && *only) {
        // One named library and nothing else, so that a missing Java can be
        // tried out on a machine that has one.
        candidates.push_back(only);
    } else {
        // From the most specific to the most general: the user's own Java, the build's, then
        // whatever the dynamic loader finds. The first that opens wins, even if creating a VM from
        // it fails later.
        if (const char* home = std::getenv("JAVA_HOME"); home && *home)
            candidates.push_back(std::string(home) + "/lib/server/libjvm.so");
        if (*DRESSUP_JVM_LIBRARY)
            candidates.push_back(DRESSUP_JVM_LIBRARY);
        candidates.push_back("libjvm.so");
    }
    for (const std::string& candidate : candidates) {
        if (void* library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL))
            return library;
        // Builds the list for the error message, such as "/a/libjvm.so, libjvm.so".
        tried += tried.empty() ? "" : ", ";
        tried += candidate;
    }
    return nullptr;
}

bool JvmHost::createVm(void* library, const Config& config, std::string& reason)
{
    // Looked up by name at run time, since the runner does not link against libjvm.
    auto create = reinterpret_cast<JvmLaunch::CreateJavaVM>(dlsym(library, "JNI_CreateJavaVM"));
    if (!create) {
        reason = "libjvm has no JNI_CreateJavaVM";
        return false;
    }
    std::vector<std::string> options = {
        // Without -Xrs the VM takes SIGINT and SIGTERM, and Ctrl-C never reaches SDL as a quit.
        "-Xrs",
        "-Djava.class.path=" + config.classPath,
        "-Djava.library.path=" + config.libraryFolder,
        "-Ddressup.album=" + fileUri(config.album),
        "-Ddressup.outbox=" + fileUri(config.outbox),
        "-Ddressup.mailProgram=" + config.mailProgram,
        std::string("-Ddressup.mail=") + (config.mail ? "on" : "off"),
        std::string("-Ddressup.mailGate=") + (config.mailGate ? "on" : "off"),
    };
    // The caller's options go after the built-in ones.
    options.insert(options.end(), config.extraOptions.begin(), config.extraOptions.end());
    // On failure this leaves m_vm and m_env null, so isRunning() stays false.
    bool started = JvmLaunch::create(create, options, m_vm, m_env, reason);
    // The VM switches the process locale; numbers are read and printed in "C".
    std::setlocale(LC_NUMERIC, "C");
    return started;
}

bool JvmHost::check(const char* what)
{
    // Most JNI functions must not be called while an exception is pending, so this has to run
    // before the next call into Java.
    if (!m_env->ExceptionCheck())
        return true;
    std::fprintf(stderr, "dressup: host: %s raised a Java exception:\n", what);
    m_env->ExceptionDescribe();
    m_env->ExceptionClear();
    return false;
}

jclass JvmHost::findClass(const char* name)
{
    jclass local = m_env->FindClass(name);
    if (!check(name) || !local)
        return nullptr;
    // A global reference outlives the local one and keeps the class from being unloaded, which
    // would make its cached method ids invalid.
    auto global = static_cast<jclass>(m_env->NewGlobalRef(local));
    m_env->DeleteLocalRef(local);
    return global;
}

jmethodID JvmHost::findStatic(jclass type, const char* name, const char* signature)
{
    // Passing null through lets callers look up several things and test the results together.
    if (!type)
        return nullptr;
    jmethodID method = m_env->GetStaticMethodID(type, name, signature);
    return check(name) ? method : nullptr;
}

bool JvmHost::giveTexts(const Config& config)
{
    jmethodID use = findStatic(m_bridge, "useTexts", "([Ljava/lang/String;)V");
    jclass stringClass = m_env->FindClass("java/lang/String");
    if (!use || !check("java.lang.String") || !stringClass)
        return false;
    // Keys and texts alternate in one flat array, so 3 pairs need 6 elements.
    const auto count = static_cast<jsize>(2 * config.texts.size());
    jobjectArray array = m_env->NewObjectArray(count, stringClass, nullptr);
    m_env->DeleteLocalRef(stringClass);
    if (!check("the texts' array") || !array)
        return false;
    jsize i = 0;
    for (const auto& [key, text] : config.texts)
        for (const std::string* part : {&key, &text}) {
            jstring value = JavaText::newString(m_env, *part);
            if (!check("a text") || !value)
                break;
            m_env->SetObjectArrayElement(array, i++, value);
            // The array now holds the string. Local references are normally freed on return to
            // Java, but this code was not called from Java, so they would pile up.
            m_env->DeleteLocalRef(value);
        }
    m_env->CallStaticVoidMethod(m_bridge, use, array);
    m_env->DeleteLocalRef(array);
    return check("ZVJni.useTexts");
}

bool JvmHost::loadHost(const Config& config, std::string& reason)
{
    m_renderer = findClass(kRendererClass);
    m_record = findClass(kRecordClass);
    m_bridge = findClass(kBridgeClass);
    if (!m_renderer || !m_record || !m_bridge) {
        reason = "the host classes are not on the class path";
        return false;
    }
    // The signatures must match the Java methods exactly: "(II)V" takes two ints and returns
    // nothing, "()[Ljava/lang/String;" returns an array of strings. A mismatch is reported by
    // check() and gives a null id.
    jmethodID load = findStatic(m_renderer, "load", "()V");
    m_surfaceCreated = findStatic(m_renderer, "surfaceCreated", "(II)V");
    m_drain = findStatic(m_record, "drain", "()[Ljava/lang/String;");
    m_pump = findStatic(m_bridge, "pump", "()V");
    m_takeExit = findStatic(m_bridge, "takeExitRequest", "()Z");
    m_takeNotice = findStatic(m_bridge, "takeNotice", "()[Ljava/lang/String;");
    m_takeMail = findStatic(m_bridge, "takeMailRequest", "()Z");
    m_answerMail = findStatic(m_bridge, "answerMailRequest", "(Z)V");
    if (!load || !m_surfaceCreated || !m_drain || !m_pump || !m_takeExit || !m_takeNotice || !m_takeMail ||
        !m_answerMail) {
        reason = "the host classes lack a method the runner calls";
        return false;
    }
    // The texts go over before load(), so the host has its words by the time the game library is
    // loaded.
    if (!giveTexts(config)) {
        reason = "the host did not take its texts";
        return false;
    }
    m_env->CallStaticVoidMethod(m_renderer, load);
    if (!check("EngineRenderer.load")) {
        reason = "the host could not load the game library";
        return false;
    }
    return true;
}

bool JvmHost::start(const Config& config, std::string& reason)
{
    std::string tried;
    m_library = openLibjvm(tried);
    if (!m_library) {
        reason = "no Java VM found (tried " + tried + ")";
        return false;
    }
    if (!createVm(m_library, config, reason))
        return false;
    if (!loadHost(config, reason)) {
        // The VM stays (a second one cannot be made); without the host classes
        // nothing calls into it.
        m_env = nullptr;
        return false;
    }
    return true;
}

bool JvmHost::surfaceCreated(int width, int height)
{
    // m_env is null before start() and after a failed one, when the method ids may be null too.
    if (!m_env)
        return false;
    m_env->CallStaticVoidMethod(m_renderer, m_surfaceCreated, static_cast<jint>(width), static_cast<jint>(height));
    return check("EngineRenderer.surfaceCreated");
}

void JvmHost::pump()
{
    if (!m_env)
        return;
    m_env->CallStaticVoidMethod(m_bridge, m_pump);
    check("ZVJni.pump");
}

std::vector<std::string> JvmHost::drainRecords()
{
    std::vector<std::string> records;
    if (!m_env)
        return records;
    auto array = static_cast<jobjectArray>(m_env->CallStaticObjectMethod(m_record, m_drain));
    if (!check("HostRecord.drain") || !array)
        return records;
    jsize count = m_env->GetArrayLength(array);
    for (jsize i = 0; i < count; ++i) {
        auto text = static_cast<jstring>(m_env->GetObjectArrayElement(array, i));
        // A null element is skipped, so there can be fewer records than array elements.
        if (!check("HostRecord.drain element") || !text)
            continue;
        // The record names paths as the game gave them: the same bytes.
        records.push_back(JavaText::bytes(m_env, text));
        // Freed inside the loop so that a long drain does not hold one local reference per record.
        m_env->DeleteLocalRef(text);
    }
    m_env->DeleteLocalRef(array);
    return records;
}

bool JvmHost::takeExitRequest()
{
    if (!m_env)
        return false;
    jboolean asked = m_env->CallStaticBooleanMethod(m_bridge, m_takeExit);
    // The exception check comes first because the returned value means nothing if the call threw.
    return check("ZVJni.takeExitRequest") && asked == JNI_TRUE;
}

bool JvmHost::hasMailRequest()
{
    if (!m_env)
        return false;
    jboolean waiting = m_env->CallStaticBooleanMethod(m_bridge, m_takeMail);
    return check("ZVJni.takeMailRequest") && waiting == JNI_TRUE;
}

void JvmHost::answerMailRequest(bool send)
{
    if (!m_env)
        return;
    m_env->CallStaticVoidMethod(m_bridge, m_answerMail, send ? JNI_TRUE : JNI_FALSE);
    check("ZVJni.answerMailRequest");
}

bool JvmHost::takeNotice(std::string& title, std::string& detail, std::string& picture)
{
    if (!m_env)
        return false;
    auto notice = static_cast<jobjectArray>(m_env->CallStaticObjectMethod(m_bridge, m_takeNotice));
    if (!check("ZVJni.takeNotice") || !notice)
        return false;
    std::string* parts[] = {&title, &detail, &picture};
    jsize count = m_env->GetArrayLength(notice);
    // Runs over the three outputs, not the array's length, so each is cleared even when the notice
    // is short: with two elements, picture ends up "". Elements past the third are ignored.
    for (jsize i = 0; i < 3; ++i) {
        parts[i]->clear();
        auto text = i < count ? static_cast<jstring>(m_env->GetObjectArrayElement(notice, i)) : nullptr;
        if (!text)
            continue;
        if (const char* chars = m_env->GetStringUTFChars(text, nullptr)) {
            *parts[i] = chars;
            m_env->ReleaseStringUTFChars(text, chars);
        }
        m_env->DeleteLocalRef(text);
    }
    m_env->DeleteLocalRef(notice);
    return true;
}

void JvmHost::release()
{
    // The VM is left to the end of the process: DestroyJavaVM waits for every
    // Java thread, and a second VM could not be made anyway.
    JNIEnv* env = nullptr;
    // Asks the VM for this thread's environment rather than using m_env, which is null after a
    // failed loadHost() although some class references may already exist. On a thread the VM does
    // not know, GetEnv fails and the references are left alone.
    if (m_vm && m_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) == JNI_OK && env) {
        for (jclass* type : {&m_renderer, &m_record, &m_bridge}) {
            if (*type)
                env->DeleteGlobalRef(*type);
            *type = nullptr;
        }
    }
    // From here on the other methods do nothing, and a second release() finds no references to
    // delete.
    m_env = nullptr;
}

} // namespace desktop
