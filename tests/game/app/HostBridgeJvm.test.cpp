// The host bridge against a real JVM running the desktop host.
//
// Contents:
//   JvmEnvironment   starts one JVM for the whole binary (libjvm opened at
//                    run time), captures its output, loads libdressup the
//                    way a phone does (System.loadLibrary from Java)
//   Java helpers     small JNI helpers of the test itself
//   HostJvm tests    every host call, saving and its report, faults,
//                    threads, local references, the e-mail draft, exit flag,
//                    and the launch through the renderer class
#include "bridge/HostBridge.h"
#include "bridge/JavaText.h"
#include "bridge/JniEntry.h"
#include "bridge/ZVAD.h"
#include "bridge/ZVSharers.h"
#include "bridge/ZVSpread.h"
#include "engine/scene/Director.h"
#include "engine/services/Jni.h"
#include "engine/services/Settings.h"

#include "support/EngineHarness.h"

#include <gmime/gmime.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The name is in the slash form JNI's FindClass takes. The tests hand it to the bridge's "On"
// calls to reach a class whose methods throw or count in Java; its take calls never show up in the
// records drained below.
constexpr const char* kFaultyHost = "org/scenegraph/hosttest/FaultyHost";

// A file that cannot be opened reads as an empty string, so a picture or draft that was never
// written shows up as a failed comparison and not as an exception.
std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, flushed and closed by the end of the statement, so the bytes are in
// the file before a host call opens it. The parent folder must exist, as ofstream does not make
// one.
void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Bytes that look like a small PNG and cover every byte value.
std::string pictureBytes(int seed)
{
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // 7 shares no factor with 256, so 256 steps in a row visit all 256 byte values, and 5000 steps
    // do so 19 times over. The seed shifts the start: seed 1 gives 1, 8, 15 and seed 2 gives 2, 9,
    // 16, so pictures with different small seeds cannot be mistaken for each other. With the
    // 8-byte header a picture is 5008 bytes long.
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7 + seed) & 0xff);
    return bytes;
}

// ---------------------------------------------------------------------------
// The one JVM of this process.

using CreateJavaVM = jint (*)(JavaVM**, void**, void*);

// GoogleTest owns the one instance, so what the tests need from it is kept in static members and
// read through vm(), folder() and echoCaptured(). SetUp works in a fixed order: folder, capture,
// VM, game library. Each step uses the one before it, and the fixture checks vm() in case SetUp
// stopped before a VM existed.
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so it needs a writable buffer, and the string holds
        // the real folder name afterwards.
        std::string folder = (fs::temp_directory_path() / "dressup-jvm-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        s_folder = folder;
        // The capture file lies in the folder made above, and the redirection must stand before
        // the VM starts, or its first output would go past the file.
        startCapture();

        void* libjvm = openLibjvm();
        ASSERT_NE(libjvm, nullptr) << "no libjvm.so found";
        auto create = reinterpret_cast<CreateJavaVM>(dlsym(libjvm, "JNI_CreateJavaVM"));
        ASSERT_NE(create, nullptr);

        // The options below point into these two strings, which therefore have to live until the
        // VM has been created.
        std::string classPath = "-Djava.class.path=" DRESSUP_HOST_JAR ":" DRESSUP_TEST_JAR;
        std::string libraryPath = "-Djava.library.path=" + gameLibraryFolder();
        // -Xcheck:jni makes the VM print the warnings that HostJvm::TearDown searches for; without
        // it those checks would pass on anything. -Xrs cuts down the VM's own use of operating
        // system signals such as the interrupt.
        JavaVMOption options[] = {
            {classPath.data(), nullptr},
            {libraryPath.data(), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("-Xrs"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        // An option the VM does not know makes its creation fail here, so the suite cannot run on
        // without the JNI checks it relies on.
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        // The creating thread becomes attached to the VM, and this env is valid on this thread
        // alone. Other threads have to be attached and get an env of their own.
        ASSERT_EQ(create(&s_vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
        // The JVM switched the locale; numbers are printed the C way again.
        std::setlocale(LC_NUMERIC, "C");

        // As on a phone: Java loads the library, so JNI_OnLoad runs.
        jclass renderer = env->FindClass("org/scenegraph/engine/EngineRenderer");
        ASSERT_NE(renderer, nullptr);
        jmethodID load = env->GetStaticMethodID(renderer, "load", "()V");
        ASSERT_NE(load, nullptr);
        env->CallStaticVoidMethod(renderer, load);
        // A pending exception forbids nearly all further JNI calls, so it is printed and cleared
        // before the failure is reported.
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
            FAIL() << "EngineRenderer.load() threw";
        }
        // This thread has no Java caller whose return would free local references, so the
        // reference is deleted by hand.
        env->DeleteLocalRef(renderer);
    }

    void TearDown() override
    {
        // The VM is shut down once, here (a process cannot make a second
        // one); nothing may call into it afterwards. Shutting it down stops
        // its watcher thread before the process exits under it.
        engine::JniHelper::setJavaVM(nullptr);
        if (s_vm) s_vm->DestroyJavaVM();
        s_vm = nullptr;
        // This comes after the VM has ended, to pass on what it printed while shutting down, and
        // before the descriptors are restored and the folder with the capture file is deleted.
        echoCaptured();
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(s_savedStdout, 1);
        dup2(s_savedStderr, 2);
        std::error_code ignored;
        // The error_code overload keeps a folder that cannot be removed from throwing out of the
        // teardown.
        fs::remove_all(s_folder, ignored);
    }

    static JavaVM* vm() { return s_vm; }
    static const fs::path& folder() { return s_folder; }

    // The output since the last call, echoed to the real standard output.
    static std::string echoCaptured()
    {
        // Text still held in the stdio buffers is not in the file yet, so both streams are flushed
        // before it is read.
        std::fflush(stdout);
        std::fflush(stderr);
        const std::string all = readBytes(s_folder / "jvm-output.txt");
        // s_echoed is the file size at the last call. With 120 bytes echoed and 300 in the file,
        // the result is the 180 bytes from offset 120 on; with nothing new it is empty.
        const std::string fresh = all.size() > s_echoed ? all.substr(s_echoed) : std::string();
        s_echoed = all.size();
        // Both paths return the same text: a failed write to the real output must not keep the
        // caller from searching it.
        if (!fresh.empty() && write(s_savedStdout, fresh.data(), fresh.size()) < 0) return fresh;
        return fresh;
    }

private:
    // Redirects at the level of descriptors 1 and 2, because the VM writes to those and not
    // through this program's stdio objects. The real ones are kept as duplicates for echoCaptured
    // and for TearDown.
    static void startCapture()
    {
        // A stream that ends in a file is normally buffered in blocks. Line buffering keeps the
        // program's lines near the VM lines they belong to.
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        std::fflush(stdout);
        std::fflush(stderr);
        s_savedStdout = dup(1);
        s_savedStderr = dup(2);
        // Both descriptors are put on this one open file in append mode, so standard output and
        // error stand in it in the order they were written. Closing fd afterwards leaves the two
        // duplicates open.
        const int fd = open((s_folder / "jvm-output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        close(fd);
    }

    // Tries JAVA_HOME, then the path known at build time, then the loader's own search, and takes
    // the first that opens, so a stale JAVA_HOME falls through to the next. Empty paths are
    // skipped. The handle is never closed, since the VM's code runs from it.
    static void* openLibjvm()
    {
        std::vector<std::string> candidates;
        if (const char* home = std::getenv("JAVA_HOME")) candidates.push_back(std::string(home) + "/lib/server/libjvm.so");
        candidates.emplace_back(DRESSUP_BUILD_LIBJVM);
        candidates.emplace_back("libjvm.so");
        for (const auto& candidate : candidates)
            if (!candidate.empty())
                if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_GLOBAL)) return handle;
        return nullptr;
    }

    // The folder of the very libdressup.so this binary loaded: a copy would
    // be a second instance with statics of its own.
    static std::string gameLibraryFolder()
    {
        // dladdr names the loaded object that contains the given address, here an exported
        // function of the game library. canonical() turns that name into an absolute path free of
        // links, whose folder goes into java.library.path, so System.loadLibrary meets the file
        // that is already loaded.
        Dl_info info{};
        if (!dladdr(reinterpret_cast<void*>(&Java_com_lanx_morva_template_PubShareService_pictureDidSave), &info) ||
            !info.dli_fname)
            return ".";
        return fs::canonical(info.dli_fname).parent_path().string();
    }

    static inline JavaVM* s_vm = nullptr;
    static inline fs::path s_folder;
    static inline int s_savedStdout = -1;
    static inline int s_savedStderr = -1;
    static inline std::size_t s_echoed = 0;
};

// The initializer is what matters: it registers the environment before main runs, while SetUp
// waits until RUN_ALL_TESTS. GoogleTest takes ownership, so nothing here deletes the object.
const auto* const g_jvm = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

} // namespace

// The JVM raises SIGSEGV on purpose and keeps allocations for the process's
// life: AddressSanitizer leaves the signal to it and skips leak checks, also
// when this binary runs outside CTest.
extern "C" const char* __asan_default_options()
{
    // AddressSanitizer finds this function by its exact name at start-up, hence the C linkage.
    // Settings in ASAN_OPTIONS are read later and win over these.
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace {

// ---------------------------------------------------------------------------
// JNI helpers of the test. Each runs in its own local frame and fails the
// test on a Java exception.

class Java {
public:
    // The env belongs to the thread that obtained it, so a Java object must stay on that thread.
    // The worker threads in the tests below go through the bridge instead.
    explicit Java(JNIEnv* env) : m_env(env) {}

    // The signature has to fit the text argument: with text it must take one String, without it
    // nothing. A failed lookup leaves a null id and a pending Java exception; the call is then
    // skipped and check() reports the exception. Popping the frame frees the class and string
    // references, which would otherwise pile up on a thread that never returns to Java.
    void callStatic(const char* cls, const char* method, const char* signature, const char* text = nullptr)
    {
        m_env->PushLocalFrame(8);
        jclass type = m_env->FindClass(cls);
        jmethodID id = type ? m_env->GetStaticMethodID(type, method, signature) : nullptr;
        if (id && text)
            m_env->CallStaticVoidMethod(type, id, m_env->NewStringUTF(text));
        else if (id)
            m_env->CallStaticVoidMethod(type, id);
        check(method);
        m_env->PopLocalFrame(nullptr);
    }

    // False can also mean that the lookup failed or the method threw. check() records a test
    // failure in those cases, so a test that expects false does not pass by accident.
    bool callStaticBool(const char* cls, const char* method)
    {
        m_env->PushLocalFrame(8);
        jclass type = m_env->FindClass(cls);
        jmethodID id = type ? m_env->GetStaticMethodID(type, method, "()Z") : nullptr;
        const bool answer = id && m_env->CallStaticBooleanMethod(type, id) == JNI_TRUE;
        check(method);
        m_env->PopLocalFrame(nullptr);
        return answer;
    }

    int callStaticInt(const char* cls, const char* method)
    {
        m_env->PushLocalFrame(8);
        jclass type = m_env->FindClass(cls);
        jmethodID id = type ? m_env->GetStaticMethodID(type, method, "()I") : nullptr;
        // -1 stands for a method that was not found; check() has then already failed the test.
        const int answer = id ? m_env->CallStaticIntMethod(type, id) : -1;
        check(method);
        m_env->PopLocalFrame(nullptr);
        return answer;
    }

    void setProperty(const std::string& key, const std::string& value)
    {
        m_env->PushLocalFrame(8);
        jclass system = m_env->FindClass("java/lang/System");
        jmethodID set = m_env->GetStaticMethodID(system, "setProperty",
                                                 "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
        // The value goes through JavaText because the odd folder tests pass paths that are not
        // valid modified UTF-8, the one form NewStringUTF accepts. The keys are plain ASCII and
        // may use it.
        m_env->CallStaticObjectMethod(system, set, m_env->NewStringUTF(key.c_str()), JavaText::newString(m_env, value));
        check("setProperty");
        m_env->PopLocalFrame(nullptr);
    }

    // The records without the host's own notices to the player (one after
    // each album save and e-mail, tested with the runner's window).
    static std::vector<std::string> withoutNotices(std::vector<std::string> records)
    {
        // rfind with position 0 is a prefix test. The prefix includes the closing quote, so a call
        // whose name merely begins with "notice" would stay. The list is taken by value, which
        // leaves the caller's copy whole for counting the notices.
        std::erase_if(records, [](const std::string& r) { return r.rfind(R"({"call":"notice")", 0) == 0; });
        return records;
    }

    // HostRecord.drain(): the calls the host received since the last drain.
    std::vector<std::string> drainRecord()
    {
        std::vector<std::string> calls;
        m_env->PushLocalFrame(8);
        jclass record = m_env->FindClass("com/lanx/morva/template/HostRecord");
        jmethodID drain = record ? m_env->GetStaticMethodID(record, "drain", "()[Ljava/lang/String;") : nullptr;
        auto array = drain ? static_cast<jobjectArray>(m_env->CallStaticObjectMethod(record, drain)) : nullptr;
        check("drain");
        const jsize count = array ? m_env->GetArrayLength(array) : 0;
        for (jsize i = 0; i < count; ++i) {
            auto text = static_cast<jstring>(m_env->GetObjectArrayElement(array, i));
            calls.push_back(JavaText::bytes(m_env, text));
            // The frame promises room for 8 references, while a drain can return 20000 strings in
            // the ten thousand calls test. Freeing each one at once keeps the count flat and
            // -Xcheck:jni quiet.
            m_env->DeleteLocalRef(text);
        }
        m_env->PopLocalFrame(nullptr);
        return calls;
    }

    // EngineRenderer.surfaceCreated(w, h): the host's renderer got a surface.
    void surfaceCreated(int width, int height)
    {
        m_env->PushLocalFrame(8);
        jclass type = m_env->FindClass("org/scenegraph/engine/EngineRenderer");
        jmethodID id = type ? m_env->GetStaticMethodID(type, "surfaceCreated", "(II)V") : nullptr;
        if (id) m_env->CallStaticVoidMethod(type, id, static_cast<jint>(width), static_cast<jint>(height));
        check("surfaceCreated");
        m_env->PopLocalFrame(nullptr);
    }

    // Delivers the reports the host has queued, on the calling thread. Until it runs, a finished
    // album save has not changed the game's count.
    void pump() { callStatic("com/lanx/morva/template/ZVJni", "pump", "()V"); }

private:
    // Has to follow the Java call directly, before any JNI function that is forbidden while an
    // exception is pending. It prints the exception before clearing it, because clearing discards
    // it.
    void check(const char* what)
    {
        if (m_env->ExceptionCheck()) {
            m_env->ExceptionDescribe();
            m_env->ExceptionClear();
            ADD_FAILURE() << "Java exception in " << what;
        }
    }
    JNIEnv* m_env;
};

// ---------------------------------------------------------------------------

class HostJvm : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(JvmEnvironment::vm(), nullptr);
        env = engine::JniHelper::getEnv();
        ASSERT_NE(env, nullptr);
        // Nothing of an earlier test may reach this one: its queued reports,
        // records and exit request go before this test's folders exist.
        java.pump();
        java.drainRecord();
        java.callStaticBool("com/lanx/morva/template/ZVJni", "takeExitRequest");
        harness = std::make_unique<testsupport::EngineHarness>(480, 320);
        // Both folders lie in this test's own writable path, so numbering starts at 0001 in each
        // test. They are only named here: the first save or draft finds no folder unless the test
        // makes one.
        album = fs::path(harness->writablePath()) / "album";
        outbox = fs::path(harness->writablePath()) / "outbox";
        java.setProperty("dressup.album", album.string());
        java.setProperty("dressup.outbox", outbox.string());
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped at an assertion, and env may still be null then.
        if (env) {
            EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
        }
        // The harness goes first, so whatever its end makes the VM print is part of the output
        // searched below.
        harness.reset();
        // echoCaptured returns what is new since the last call, which pins a JNI warning on the
        // test that caused it and not on a later one.
        const std::string output = JvmEnvironment::echoCaptured();
        EXPECT_EQ(output.find("WARNING in native method"), std::string::npos) << "JNI warning in the JVM output";
        EXPECT_EQ(output.find("JNI local refs"), std::string::npos) << "local references piled up";
    }

    int picture() { return engine::Settings::shared()->getIntegerForKey("PICTURE", 0); }
    // Counts lines that equal the text exactly; a line that merely contains it does not count.
    int logged(const std::string& line) const
    {
        int count = 0;
        for (const auto& l : harness->logLines) count += l == line;
        return count;
    }
    std::string writePicture(const std::string& name, int seed)
    {
        const fs::path path = fs::path(harness->writablePath()) / name;
        writeBytes(path, pictureBytes(seed));
        return path.string();
    }

    JNIEnv* env = nullptr;
    Java java{engine::JniHelper::getEnv()};
    std::unique_ptr<testsupport::EngineHarness> harness;
    fs::path album;
    fs::path outbox;
};

TEST_F(HostJvm, LoadingTheLibraryKeptTheVm)
{
    // JNI_OnLoad ran when Java loaded the library. Were a second copy of the library loaded, its
    // statics would hold the VM and the ones read here would not.
    EXPECT_EQ(engine::JniHelper::getJavaVM(), JvmEnvironment::vm());
}

TEST_F(HostJvm, EveryHostCallArrivesWithItsArguments)
{
    const std::string picturePath = writePicture("1.png", 1);
    const std::string screenPath = writePicture("screen.png", 2);
    // The quotes must come out escaped in the record and the two-byte letter unchanged. No such
    // file exists, yet the call itself still has to arrive and be recorded.
    const std::string oddPath = "/nowhere/\"quoted\" \xc3\xbc.png";

    ZVAD::loadAD();
    ZVAD::showAD(true);
    ZVAD::showAD(false);
    ZVAD::removeAD();
    ZVSpread::loadChartBoost();
    ZVSpread::showMoreApp();
    ZVSharers::saveToAlbumWithFile(picturePath);
    ZVSharers::saveToAlbumWithFile(oddPath);
    ZVSharers::shareByEmailWithFile(screenPath);
    ZVSharers::showPickPhotoWindow();
    ZVSharers::showExitConfirmDlg();
    HostBridge::callStaticVoid("showTJ");
    EXPECT_TRUE(HostBridge::callStaticBool("canShare"));

    const std::vector<std::string> expected{
        R"({"call":"loadAD","args":[]})",
        R"({"call":"showAD","args":[true]})",
        R"({"call":"showAD","args":[false]})",
        R"({"call":"removeAD","args":[]})",
        R"({"call":"loadChartBoost","args":[]})",
        R"({"call":"showMoreApp","args":[]})",
        R"({"call":"saveToAlbumWithFile","args":[")" + picturePath + R"("]})",
        R"({"call":"saveToAlbumWithFile","args":["/nowhere/\"quoted\" )" "\xc3\xbc" R"(.png"]})",
        R"({"call":"shareByEmailWithFile","args":[")" + screenPath + R"("]})",
        R"({"call":"showPickPhotoWindow","args":[]})",
        R"({"call":"showExitConfirmDlg","args":[]})",
        R"({"call":"showTJ","args":[]})",
        R"({"call":"canShare","args":[]})",
    };
    // 13 calls are expected and 16 records arrive: one notice for each of the two saves, the one
    // with the bad path included, and one for the e-mail. The notices are counted first and then
    // left out, so their places among the calls do not matter.
    const std::vector<std::string> records = java.drainRecord();
    EXPECT_EQ(records.size() - java.withoutNotices(records).size(), 3u) << "a notice for each save and the e-mail";
    EXPECT_EQ(java.withoutNotices(records), expected);
}

TEST_F(HostJvm, SavedPictureIsCountedWhenTheHostReportsIt)
{
    const std::string first = writePicture("0.png", 3);
    ZVSharers::saveToAlbumWithFile(first);
    // The report comes later, on the game's thread.
    EXPECT_EQ(picture(), 0);
    EXPECT_EQ(logged(">>>>>>pictureDidSave"), 0);
    java.pump();
    EXPECT_EQ(picture(), 1);
    EXPECT_EQ(logged(">>>>>>pictureDidSave"), 1);
    EXPECT_EQ(readBytes(album / "picture-0001.png"), pictureBytes(3));

    const std::string second = writePicture("1.png", 4);
    ZVSharers::saveToAlbumWithFile(second);
    java.pump();
    EXPECT_EQ(logged(">>>>>>pictureDidSave"), 2);
    EXPECT_EQ(readBytes(album / "picture-0001.png"), pictureBytes(3)) << "an earlier copy was overwritten";
    EXPECT_EQ(readBytes(album / "picture-0002.png"), pictureBytes(4));

    // reload() replaces the values in memory with the stored ones, so a count of 2 afterwards
    // shows that both reports had been written out.
    engine::Settings::shared()->reload();
    EXPECT_EQ(picture(), 2) << "the count was not flushed";
}

TEST_F(HostJvm, FailedSaveIsReportedAsZeroAndNotCounted)
{
    ZVSharers::saveToAlbumWithFile((fs::path(harness->writablePath()) / "missing.png").string());
    java.pump();
    EXPECT_EQ(picture(), 0);
    EXPECT_EQ(logged(">>>>>>pictureDidSave"), 0);
    // Accepts an album that was never made or one with nothing in it, so a half-written copy fails
    // the test. exists() is asked first because is_empty() throws on a path that is not there.
    EXPECT_TRUE(!fs::exists(album) || fs::is_empty(album));
}

// One way a host call can go wrong. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct FaultyCall {
    const char* name;
    void (*call)();
    const char* method; // named in the log line
};

// The first three fail at lookup: WrongSignature asks for a loadAD that returns a boolean, while
// the host's returns nothing. The last three reach Java and throw there. The boolean cases also
// check that the answer falls back to false.
const FaultyCall kFaultyCalls[] = {
    {"MissingClass", [] { HostBridge::callStaticVoidOn("com/lanx/morva/template/NoSuchHost", "loadAD"); }, "loadAD"},
    {"MissingMethod", [] { HostBridge::callStaticVoid("noSuchMethod"); }, "noSuchMethod"},
    {"WrongSignature", [] { EXPECT_FALSE(HostBridge::callStaticBool("loadAD")); }, "loadAD"},
    {"ThrowingVoid", [] { HostBridge::callStaticVoidOn(kFaultyHost, "fail"); }, "fail"},
    {"ThrowingBool", [] { EXPECT_FALSE(HostBridge::callStaticBoolOn(kFaultyHost, "failBool")); }, "failBool"},
    {"ThrowingString", [] { HostBridge::callStaticVoidStringOn(kFaultyHost, "failString", "x"); }, "failString"},
};

// GoogleTest finds this by argument type, so it must stay in the struct's namespace. Without it a
// failure would show the struct as raw bytes.
void PrintTo(const FaultyCall& call, std::ostream* out)
{
    *out << call.name;
}

class FaultyHostCall : public HostJvm, public ::testing::WithParamInterface<FaultyCall> {};

TEST_P(FaultyHostCall, IsSkippedWithOneLogLineAndNoPendingException)
{
    GetParam().call();
    EXPECT_FALSE(env->ExceptionCheck());
    // Each line that names both the bridge and the failing method adds one, so a silent failure
    // gives 0 and a doubly reported one gives 2.
    int lines = 0;
    for (const auto& line : harness->logLines)
        lines += line.find("HostBridge") != std::string::npos && line.find(GetParam().method) != std::string::npos;
    EXPECT_EQ(lines, 1);

    // The next call goes through as usual.
    ZVAD::loadAD();
    // The whole record is compared, which also shows that the faulty call never ran: had
    // WrongSignature reached loadAD after all, there would be two entries.
    EXPECT_EQ(java.drainRecord(), std::vector<std::string>{R"({"call":"loadAD","args":[]})"});
}

INSTANTIATE_TEST_SUITE_P(Bridge, FaultyHostCall, ::testing::ValuesIn(kFaultyCalls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostJvm, CallsFromAThreadTheHostDidNotStartArrive)
{
    bool canShare = false;
    // Taken before the worker starts. An attached thread counts as a Java thread, so a worker
    // still attached after join() would make the second count one higher.
    const int threadsAtStart = java.callStaticInt("java/lang/Thread", "activeCount");
    std::thread worker([&] {
        ZVAD::showAD(true);
        HostBridge::callStaticVoidStringOn(kFaultyHost, "take", "abc");
        canShare = HostBridge::callStaticBool("canShare");
    });
    worker.join();
    EXPECT_TRUE(canShare);
    // The worker was attached for its calls and detached when it ended.
    EXPECT_EQ(java.callStaticInt("java/lang/Thread", "activeCount"), threadsAtStart);
    // take is absent because kFaultyHost's calls are not recorded. canShare, set by the worker,
    // may be read without a lock because join() has ended it.
    EXPECT_EQ(java.drainRecord(),
              (std::vector<std::string>{R"({"call":"showAD","args":[true]})", R"({"call":"canShare","args":[]})"}));
}

// How host classes are looked up: the loader of the host class kept at
// load time, the context loader when no host class is there, or FindClass.
struct LoaderChoice {
    const char* name;
    void (*choose)(JNIEnv* env);
};

// The second choice names an anchor class that does not exist, which forces the fallback, and the
// third drops the kept loader. Each changes state shared by the whole process, so
// HostClassLookup::TearDown has to restore it.
const LoaderChoice kLoaderChoices[] = {
    {"HostClassLoader", [](JNIEnv* env) { HostBridge::captureClassLoader(env); }},
    {"ContextLoader", [](JNIEnv* env) { HostBridge::captureClassLoader(env, "org/scenegraph/NoSuchAnchor"); }},
    {"FindClass", [](JNIEnv* env) { HostBridge::releaseClassLoader(env); }},
};

void PrintTo(const LoaderChoice& choice, std::ostream* out)
{
    *out << choice.name;
}

class HostClassLookup : public HostJvm, public ::testing::WithParamInterface<LoaderChoice> {
protected:
    void TearDown() override
    {
        // Restored before the base teardown, so an exception left pending by this call is still
        // caught by the check there.
        HostBridge::captureClassLoader(env); // as JNI_OnLoad left it
        HostJvm::TearDown();
    }
};

TEST_P(HostClassLookup, FindsTheHostOnEveryThread)
{
    GetParam().choose(env);
    EXPECT_FALSE(env->ExceptionCheck());
    ZVAD::loadAD();
    // A thread started in native code has no Java caller whose class loader could be used, so the
    // lookup is tried there as well as on the test's thread.
    std::thread worker([] { ZVAD::showAD(false); });
    worker.join();
    EXPECT_EQ(java.drainRecord(),
              (std::vector<std::string>{R"({"call":"loadAD","args":[]})", R"({"call":"showAD","args":[false]})"}));
}

INSTANTIATE_TEST_SUITE_P(Bridge, HostClassLookup, ::testing::ValuesIn(kLoaderChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostJvm, TenThousandCallsLeaveNoLocalReferenceBehind)
{
    // The counter lives in a Java static and keeps what earlier tests added, so the test compares
    // the difference.
    const int takenBefore = java.callStaticInt(kFaultyHost, "taken");
    for (int i = 0; i < 10000; ++i) {
        HostBridge::callStaticVoidStringOn(kFaultyHost, "take", "ab");
        ZVAD::showAD(i % 2 == 0);
        HostBridge::callStaticBool("canShare");
    }
    // Each take of "ab" adds 2, so 10000 rounds give 20000. The record also holds 20000 entries,
    // but for another reason: showAD and canShare leave one each per round.
    EXPECT_EQ(java.callStaticInt(kFaultyHost, "taken") - takenBefore, 20000);
    EXPECT_EQ(java.drainRecord().size(), 20000u);
    // A local reference of the test's own thread is never freed by the VM:
    // with any left per call, -Xcheck:jni reports "JNI local refs" (TearDown).
}

// ---------------------------------------------------------------------------
// The e-mail draft, read back by GMime: the host's MIME writer is checked by
// a MIME library, not by a reader of the same hand.

// A GObject released when it goes out of scope.
template <class T>
using GObjectPtr = std::unique_ptr<T, decltype(&g_object_unref)>;

// Takes over the reference a GMime constructor returns. Getters such as
// g_mime_message_get_mime_part lend a pointer that stays with its owner; wrapping one here would
// release it twice.
template <class T>
GObjectPtr<T> owned(T* object)
{
    return GObjectPtr<T>(object, &g_object_unref);
}

// The bytes `stream` holds from its start.
std::string streamBytes(GMimeStream* stream)
{
    auto memory = owned(g_mime_stream_mem_new());
    // A stream that has just been written stands at its end, so without the reset nothing would be
    // copied. The string is built with its length, which keeps zero bytes in pictures.
    g_mime_stream_reset(stream);
    g_mime_stream_write_to_stream(stream, memory.get());
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory.get()));
    return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

// A part's content as sent (still encoded) and decoded.
std::string encodedContent(GMimePart* part)
{
    // Reads the stream beneath the content wrapper, which still carries the transfer encoding.
    // decodedContent lets the wrapper write itself out instead, and that undoes the encoding.
    return streamBytes(g_mime_data_wrapper_get_stream(g_mime_part_get_content(part)));
}

std::string decodedContent(GMimePart* part)
{
    auto memory = owned(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(part), memory.get());
    return streamBytes(memory.get());
}

std::string header(GMimeObject* object, const char* name)
{
    // The value belongs to the object, so it is copied and not freed. An absent header becomes an
    // empty string, which the checks for non-empty headers catch.
    const char* value = g_mime_object_get_header(object, name);
    return value ? value : "";
}

std::string mimeType(GMimeObject* object)
{
    // Gives type and subtype without parameters such as the boundary. Unlike the header value,
    // this string is the caller's to free.
    char* type = g_mime_content_type_get_mime_type(g_mime_object_get_content_type(object));
    std::string text = type ? type : "";
    g_free(type);
    return text;
}

// The message `text` as GMime reads it (null when it is no message).
GObjectPtr<GMimeMessage> parseMessage(const std::string& text)
{
    // GMime counts its initialisations, so calling this for each message does no harm.
    g_mime_init();
    auto stream = owned(g_mime_stream_mem_new_with_buffer(text.data(), text.size()));
    auto parser = owned(g_mime_parser_new_with_stream(stream.get()));
    return owned(g_mime_parser_construct_message(parser.get(), nullptr));
}

// The longest line of `text` (lines end in CRLF).
std::size_t longestLine(const std::string& text)
{
    std::size_t longest = 0;
    // The line ending itself is not counted. For "ab\r\ncdef" the lines measure 2 and 4, so the
    // result is 4; a last line without CRLF runs to the end of the text, and an empty text gives
    // 0.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        longest = std::max(longest, end - at);
        at = end + 2;
    }
    return longest;
}

TEST_F(HostJvm, EmailDraftIsAMimeMessageCarryingThePicture)
{
    const std::string screen = writePicture("screen.png", 5);
    ZVSharers::shareByEmailWithFile(screen);
    // Read before the second draft is written, so the comparison below can show whether that draft
    // touched the first.
    const std::string firstMessage = readBytes(outbox / "message-0001.eml");
    ZVSharers::shareByEmailWithFile(screen);
    EXPECT_EQ(readBytes(outbox / "message-0001.eml"), firstMessage) << "an earlier draft was overwritten";
    EXPECT_TRUE(fs::exists(outbox / "message-0002.eml"));

    // Every line ends in CRLF.
    for (std::size_t at = firstMessage.find('\n'); at != std::string::npos; at = firstMessage.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && firstMessage[at - 1] == '\r') << "bare LF at " << at;

    auto message = parseMessage(firstMessage);
    ASSERT_TRUE(message) << firstMessage.substr(0, 600);
    GMimeObject* root = GMIME_OBJECT(message.get());
    EXPECT_EQ(header(root, "MIME-Version"), "1.0");
    EXPECT_EQ(header(root, "X-Unsent"), "1");
    EXPECT_FALSE(header(root, "From").empty());
    EXPECT_FALSE(header(root, "Date").empty());
    EXPECT_FALSE(header(root, "Subject").empty());

    // The body and its parts are borrowed from the message, which has to stay alive while they are
    // used.
    GMimeObject* body = g_mime_message_get_mime_part(message.get());
    ASSERT_TRUE(body && GMIME_IS_MULTIPART(body));
    EXPECT_EQ(mimeType(body), "multipart/mixed");
    GMimeMultipart* parts = GMIME_MULTIPART(body);
    ASSERT_EQ(g_mime_multipart_get_count(parts), 2);

    GMimeObject* text = g_mime_multipart_get_part(parts, 0);
    ASSERT_TRUE(GMIME_IS_PART(text));
    EXPECT_EQ(mimeType(text), "text/plain");
    EXPECT_FALSE(decodedContent(GMIME_PART(text)).empty());

    GMimeObject* picture = g_mime_multipart_get_part(parts, 1);
    ASSERT_TRUE(GMIME_IS_PART(picture));
    EXPECT_EQ(mimeType(picture), "image/png");
    EXPECT_EQ(g_mime_part_get_content_encoding(GMIME_PART(picture)), GMIME_CONTENT_ENCODING_BASE64);
    const char* filename = g_mime_part_get_filename(GMIME_PART(picture));
    EXPECT_STREQ(filename ? filename : "", "screen.png");
    // The 5008 bytes become 6680 base64 characters: 87 full lines of 76 and a last one of 68.
    // Asking for exactly 76 fails both on lines that are too long and on lines broken earlier.
    EXPECT_EQ(longestLine(encodedContent(GMIME_PART(picture))), 76u);
    EXPECT_EQ(decodedContent(GMIME_PART(picture)), pictureBytes(5));
}

// The attachment of the draft `eml`, decoded; nothing when it is no draft.
std::optional<std::string> attachmentOf(const std::string& eml)
{
    auto message = parseMessage(eml);
    GMimeObject* body = message ? g_mime_message_get_mime_part(message.get()) : nullptr;
    // The tests run from left to right, so the part count is asked only of a real multipart.
    // Returning nothing, and not an empty string, keeps a broken draft apart from a draft with an
    // empty attachment.
    if (!body || !GMIME_IS_MULTIPART(body) || g_mime_multipart_get_count(GMIME_MULTIPART(body)) != 2)
        return std::nullopt;
    GMimeObject* attachment = g_mime_multipart_get_part(GMIME_MULTIPART(body), 1);
    if (!GMIME_IS_PART(attachment)) return std::nullopt;
    return decodedContent(GMIME_PART(attachment));
}

// Folders named with more than ASCII: an emoji (outside the BMP, which
// modified UTF-8 garbles), a Latin-1 byte (not UTF-8 at all), and both.
struct OddFolder {
    const char* name;
    const char* folder;
};

// These are raw bytes, not text in one encoding. The mixed name sets valid UTF-8 beside bytes that
// UTF-8 forbids, so a conversion that judges the name as a whole, or replaces what it cannot read,
// would lead to another folder.
const OddFolder kOddFolders[] = {
    {"Emoji", "pictures \xF0\x9F\x98\x80"},
    {"Latin1", "caf\xE9"},
    {"Mixed", "\xF0\x9F\x90\xB1-\xFC\xFF-\xC3\xBC-\xED\xA0\x80"},
};

void PrintTo(const OddFolder& folder, std::ostream* out)
{
    *out << folder.name;
}

class OddFolderHost : public HostJvm, public ::testing::WithParamInterface<OddFolder> {};

TEST_P(OddFolderHost, AlbumAndEmailReachTheVeryFiles)
{
    const fs::path folder = fs::path(harness->writablePath()) / GetParam().folder;
    fs::create_directories(folder);
    // Overrides the folders the fixture set, so both the source and the target paths run through
    // the odd name. The next test's SetUp sets the properties anew.
    java.setProperty("dressup.album", (folder / "album").string());
    java.setProperty("dressup.outbox", (folder / "outbox").string());
    const std::string picturePath = (folder / "0.png").string();
    const std::string screenPath = (folder / "screen.png").string();
    writeBytes(picturePath, pictureBytes(6));
    writeBytes(screenPath, pictureBytes(7));

    ZVSharers::saveToAlbumWithFile(picturePath);
    ZVSharers::shareByEmailWithFile(screenPath);
    java.pump();
    EXPECT_EQ(picture(), 1) << "the album save failed";
    EXPECT_EQ(readBytes(folder / "album" / "picture-0001.png"), pictureBytes(6));
    // The optional is compared with the bytes directly, so a draft that could not be parsed counts
    // as unequal.
    EXPECT_EQ(attachmentOf(readBytes(folder / "outbox" / "message-0001.eml")), pictureBytes(7));
    // The host's record names the files with the game's own bytes.
    EXPECT_EQ(java.withoutNotices(java.drainRecord()), (std::vector<std::string>{
                                      R"({"call":"saveToAlbumWithFile","args":[")" + picturePath + R"("]})",
                                      R"({"call":"shareByEmailWithFile","args":[")" + screenPath + R"("]})",
                                  }));
}

INSTANTIATE_TEST_SUITE_P(Bridge, OddFolderHost, ::testing::ValuesIn(kOddFolders),
                         [](const auto& info) { return std::string(info.param.name); });

// A process id that no process holds any more: a child that has ended.
pid_t endedProcess()
{
    // The child leaves by _exit at once, which skips the exit handlers and buffered output it
    // copied from this process. waitpid then reaps it; until that happens the ended child would
    // still hold its process id.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(HostJvm, AlbumSaveRemovesOnlyTheTemporariesOfWritersThatAreGone)
{
    enum class Kind { File, FullFolder, Link };
    struct Leftover {
        std::string name;
        Kind kind;
        std::chrono::hours age;
        bool kept;
    };
    const std::string gone = std::to_string(endedProcess());
    // The parent of this test process is certainly running, and it is neither the test nor the
    // host.
    const std::string live = std::to_string(getppid());
    // Where a name carries a process id, the id decides and the age does not: the dead writer's
    // new file goes, the living writer's 5-hour-old one stays. With a single number there is no
    // writer to ask, so age decides: 2 hours goes, 0 hours stays.
    const Leftover leftovers[] = {
        {".picture-" + gone + "-3.partial", Kind::File, std::chrono::hours(0), false},
        {".picture-" + live + "-3.partial", Kind::File, std::chrono::hours(0), true},
        {".picture-" + live + "-4.partial", Kind::File, std::chrono::hours(5), true},
        // Unnamed temporaries of older hosts: gone after an hour.
        {".picture-8412345678901.partial", Kind::File, std::chrono::hours(2), false},
        {".picture-8412345678902.partial", Kind::File, std::chrono::hours(0), true},
        // Not plain files: never removed, and no reason to fail the save.
        {".picture-1.partial", Kind::FullFolder, std::chrono::hours(2), true},
        {".picture-" + gone + "-5.partial", Kind::FullFolder, std::chrono::hours(0), true},
        {".picture-" + gone + "-6.partial", Kind::Link, std::chrono::hours(2), true},
    };
    fs::create_directories(album);
    const fs::path outside = fs::path(harness->writablePath()) / "outside.txt";
    writeBytes(outside, "not the album's");
    for (const Leftover& leftover : leftovers) {
        const fs::path path = album / leftover.name;
        if (leftover.kind == Kind::File) writeBytes(path, "half a picture");
        // The inner file is written before the time is set below, because adding an entry to a
        // folder renews the folder's own modification time.
        if (leftover.kind == Kind::FullFolder) fs::create_directory(path), writeBytes(path / "inside", "x");
        if (leftover.kind == Kind::Link) fs::create_symlink(outside, path);
        // Setting the time follows a link and would change outside.txt instead, so links are left
        // out.
        if (leftover.kind != Kind::Link)
            fs::last_write_time(path, fs::file_time_type::clock::now() - leftover.age);
    }

    ZVSharers::saveToAlbumWithFile(writePicture("0.png", 8));
    java.pump();
    EXPECT_EQ(picture(), 1) << "the album save failed";
    EXPECT_EQ(readBytes(album / "picture-0001.png"), pictureBytes(8));
    // symlink_status looks at the link itself. A plain exists() would follow it and answer for
    // outside.txt.
    for (const Leftover& leftover : leftovers)
        EXPECT_EQ(fs::exists(fs::symlink_status(album / leftover.name)), leftover.kept) << leftover.name;
    EXPECT_EQ(readBytes(album / ".picture-1.partial" / "inside"), "x");
    EXPECT_EQ(readBytes(outside), "not the album's");
}

TEST_F(HostJvm, ExitQuestionRaisesTheRunnersFlagOnce)
{
    // Shows that SetUp cleared any earlier request, so the true below comes from this test's call.
    // Reading the flag also lowers it, which the third call confirms.
    EXPECT_FALSE(java.callStaticBool("com/lanx/morva/template/ZVJni", "takeExitRequest"));
    ZVSharers::showExitConfirmDlg();
    EXPECT_TRUE(java.callStaticBool("com/lanx/morva/template/ZVJni", "takeExitRequest"));
    EXPECT_FALSE(java.callStaticBool("com/lanx/morva/template/ZVJni", "takeExitRequest"));
}

TEST_F(HostJvm, RendererSurfaceLaunchesTheGameWithTheBannerFirst)
{
    // A fresh process as far as the director knows.
    engine::Director::instance()->setView(nullptr);
    java.surfaceCreated(480, 320);
    // Runs the game one step, so that the launch begun by the surface shows in the record and in
    // the director.
    harness->step();

    const std::vector<std::string> calls = java.drainRecord();
    // front() on an empty list is undefined, so the test stops here if nothing was recorded. Only
    // the first entry is compared, which leaves the launch free to make further calls.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), R"({"call":"loadAD","args":[]})");
    EXPECT_NE(engine::Director::instance()->getRunningScene(), nullptr);
    // Compared exactly, so the interval has to come from the same division; a rounded value such
    // as 0.0167 would fail.
    EXPECT_EQ(engine::Director::instance()->getAnimationInterval(), 1.0 / 60);
}

} // namespace
