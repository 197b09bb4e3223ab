// What both loops share: files, the trace, the Java host, the game's start-up
// entry, the per-frame host work and the life-cycle calls.
#pragma once

#include "desktop/FolderLock.h"
#include "desktop/JvmHost.h"
#include "desktop/Options.h"
#include "runner/AppLifecycle.h"
#include "runner/Trace.h"

#include <deque>
#include <string>
#include <utility>

namespace desktop {

// One run of the game. open() before anything else, launch() once the view
// has its render device, close() before the render device goes away.
class Session {
public:
    explicit Session(const Options& options) : m_options(options) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    // Folders (made absolute), the writable folder's lock, trace, audio
    // (silent: no sound device), seed and the Java host. False with `error`
    // when a file or folder the run needs cannot be had, or when another
    // runner holds the writable folder.
    // A missing host is no error: one warning line, and host calls are skipped.
    bool open(bool silentAudio, std::string& error);
    // The start-up entry: through the host's renderer when there is a host,
    // else directly. The first call launches the game; later ones reload.
    void surfaceCreated(int width, int height);

    // Host work around each frame: deliver the host's reports before it,
    // trace the host calls it made after it (and after each script command).
    void beginFrame();
    void drainHostCalls();
    // True once for each exit question the game asked the host.
    bool takeExitRequest();
    // The next notice for the player, the host's or the runner's own (a
    // picture that could not be written); false when none.
    bool takeNotice(std::string& title, std::string& detail);

    // The application leaves or returns to the foreground. As a phone's
    // host does, the runner pauses the mixer itself while in the background.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return m_lifecycle.isInBackground(); }

    // Flushes the settings and unhooks the trace.
    void close();

    bool hasHost() const { return m_host.isRunning(); }
    const Options& options() const { return m_options; }
    runner::Trace& trace() { return m_trace; }

private:
    bool prepareFolders(std::string& error);
    void observeUnsavedPictures();
    // Once the writable folder is removed under the game, it is made again
    // when the path is free, else the game moves to a private folder: it
    // never writes into a folder another runner may count pictures in.
    void keepWritableFolder();
    // A new folder of this run's own under the temporary folder; kNowhere when none can be made.
    static std::string privateFolder();
    // A writable path under which nothing can be made: every write fails.
    static constexpr const char* kNowhere = "/dev/null/";
    void startHost();

    const Options& m_options;
    FolderLock m_folderLock; // held from open() to the end of the session
    runner::Trace m_trace;
    JvmHost m_host;
    std::string m_album;
    std::string m_outbox;
    runner::AppLifecycle m_lifecycle{m_trace};
    bool m_opened = false;
    bool m_closed = false;
    // The runner's own notices, oldest first: {title, detail}.
    std::deque<std::pair<std::string, std::string>> m_notices;
    int m_noticeObserver = 0;
};

} // namespace desktop
