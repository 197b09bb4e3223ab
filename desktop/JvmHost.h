// The Java desktop host, in a Java VM started inside this process.
#pragma once

#include <jni.h>

#include <string>
#include <utility>
#include <vector>

namespace desktop {

// Starts a Java VM from a libjvm loaded at run time (never linked, so the
// runner starts where no Java is installed), puts the host's classes on its
// class path and lets the host load the game library (System.loadLibrary, so
// JNI_OnLoad runs as on a phone). Every call is made on the thread that
// created the VM, the game's thread. Every local reference made here is
// deleted; a Java exception is reported on one line and cleared.
class JvmHost {
public:
    struct Config {
        std::string classPath;
        std::string libraryFolder; // java.library.path: the folder of the loaded game library
        std::string album;  // absolute folders, any bytes
        std::string outbox;
        std::string mailProgram; // started with an e-mail's picture; "" for none
        bool mail = true;        // false: the host writes no e-mail and says so
        bool mailGate = false;   // each e-mail waits for answerMailRequest
        // The host's words for the player (its notices), as key and text.
        std::vector<std::pair<std::string, std::string>> texts;
        std::vector<std::string> extraOptions;
    };

    JvmHost() = default;
    JvmHost(const JvmHost&) = delete;
    JvmHost& operator=(const JvmHost&) = delete;
    ~JvmHost();

    // False, with the reason, when there is no host to run (no libjvm, the VM
    // did not start, the host classes or the game library did not load).
    bool start(const Config& config, std::string& reason);
    bool isRunning() const { return m_env != nullptr; }

    // The host renderer's surface call: it calls the game's start-up entry.
    // False when the call could not be made.
    bool surfaceCreated(int width, int height);
    // Delivers the host's queued reports (a saved picture) to the game.
    void pump();
    // The JSON records of the host calls received since the last drain.
    std::vector<std::string> drainRecords();
    // True once for each exit question the game asked.
    bool takeExitRequest();
    // True while an e-mail of the game waits for a grown-up (Config::mailGate).
    bool hasMailRequest();
    // Writes and opens the oldest waiting e-mail (`send`), or drops it.
    void answerMailRequest(bool send);
    // The oldest notice for the player the host posted and the runner has
    // not taken yet; false when there is none. `picture` is the file of a
    // picture just saved to the album, "" for other notices.
    bool takeNotice(std::string& title, std::string& detail, std::string& picture);

    // The folder of the game library this process loaded, found from one of
    // its exported symbols; "" when it cannot be told.
    static std::string gameLibraryFolder();
    // The host's classes: $DRESSUP_HOST_CLASSPATH, else the jar the build made.
    static std::string defaultClassPath();

private:
    // $DRESSUP_LIBJVM alone when it is set; else $JAVA_HOME's libjvm, the
    // one found at build time, then "libjvm.so" on the loader's path.
    void* openLibjvm(std::string& tried);
    bool createVm(void* library, const Config& config, std::string& reason);
    bool loadHost(const Config& config, std::string& reason);
    // Global reference to a class; null (exception cleared) when missing.
    jclass findClass(const char* name);
    jmethodID findStatic(jclass type, const char* name, const char* signature);
    // Hands the host its texts (ZVJni.useTexts).
    bool giveTexts(const Config& config);
    // True when no exception is pending; otherwise reports and clears it.
    bool check(const char* what);
    void release();

    void* m_library = nullptr;
    JavaVM* m_vm = nullptr;
    JNIEnv* m_env = nullptr;
    jclass m_renderer = nullptr;
    jclass m_record = nullptr;
    jclass m_bridge = nullptr;
    jmethodID m_surfaceCreated = nullptr;
    jmethodID m_drain = nullptr;
    jmethodID m_pump = nullptr;
    jmethodID m_takeExit = nullptr;
    jmethodID m_takeNotice = nullptr;
    jmethodID m_takeMail = nullptr;
    jmethodID m_answerMail = nullptr;
};

} // namespace desktop
