// The desktop's host around the runner core: files, the Java host, the
// per-frame host work, the runner's own notices; the core does the rest
// (trace, start-up entry, life cycle) for both loops.
#pragma once

#include "desktop/FolderLock.h"
#include "desktop/JvmHost.h"
#include "desktop/Options.h"
#include "design/texts/Languages.h"
#include "runner/RunnerCore.h"
#include "game/shell/DressUpInspector.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

// One run of the game. open() before anything else, launch() once the view
// has its render device, close() before the render device goes away.
class Session : private runner::RunnerCore::Host {
public:
    // Makes the run's engine context (the core's) and makes it current.
    // The session keeps its own copy of the options, to which open() adds
    // the parents' settings file.
    explicit Session(const Options& options);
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
    void surfaceCreated(int width, int height) { m_core.surfaceCreated(width, height); }

    // Host work around each frame: deliver the host's reports before it,
    // trace the host calls it made after it (and after each script command).
    void beginFrame() { m_core.beginFrame(); }
    void drainHostCalls() { m_core.drainHostCalls(); }
    // True once for each exit question the game asked the host.
    bool takeExitRequest();
    // True while an e-mail of the game waits for the grown-up gate (window runs).
    bool hasMailRequest() { return m_host.hasMailRequest(); }
    // The gate's answer: the oldest waiting e-mail is written and opened, or dropped.
    void answerMailRequest(bool send) { m_host.answerMailRequest(send); }
    // The next notice for the player, the host's or the runner's own (a
    // picture that could not be written); false when none. `picture` names
    // the file of a picture just saved to the album, else it is "".
    bool takeNotice(std::string& title, std::string& detail, std::string& picture);

    // The application leaves or returns to the foreground. As a phone's
    // host does, the runner pauses the mixer itself while in the background.
    void enterBackground() { m_core.enterBackground(); }
    void enterForeground() { m_core.enterForeground(); }
    bool isInBackground() const { return m_core.isInBackground(); }

    // Flushes the settings and unhooks the trace.
    void close();
    // Ends the engine's run (scenes, textures, audio), while the drawing
    // surface is still there; after close().
    void endRun() { m_core.endRun(); }

    bool hasHost() const { return m_host.isRunning(); }
    const Options& options() const { return m_options; }
    // The language of the run's texts (set by open()).
    const design::texts::Language& language() const { return *m_language; }
    runner::Trace& trace() { return m_core.trace(); }
    runner::RunnerCore& core() { return m_core; }

private:
    // Before a frame: the writable folder is still ours, the host's reports reach the game.
    void pump() override;
    std::vector<std::string> drainRecords() override { return m_host.drainRecords(); }
    bool startSurface(int width, int height) override;
    void afterFrame() override;
    bool logsInput() const override { return m_options.logInput; }

    bool prepareFolders(std::string& error);
    // The parents' file in the writable folder, under the command line.
    void readParentsFile();
    // The run's language, from the options and the environment.
    void chooseLanguage();
    void startAudio(bool silent);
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

    Options m_options;
    const design::texts::Language* m_language = &design::texts::kEnglishLanguage;
    FolderLock m_folderLock; // held from open() to the end of the session
    JvmHost m_host;
    game::DressUpInspector m_game;
    runner::RunnerCore m_core{*this, m_game};
    std::string m_album;
    std::string m_outbox;
    // The runner's own notices, oldest first: {title, detail}.
    std::deque<std::pair<std::string, std::string>> m_notices;
    int m_noticeObserver = 0;
};

} // namespace desktop
