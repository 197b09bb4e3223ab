// The game's run in a page: folders, trace, audio, the page's host around
// each frame, and the persistent writable folder.
#pragma once

#include "runner/AppLifecycle.h"
#include "runner/Trace.h"
#include "game/shell/DressUpInspector.h"

#include <memory>
#include <string>

namespace engine {
class Context;
}

namespace web {

// One run of the game in the page. open() once the writable folder is
// mounted (and read back from the browser's storage), close() when the
// player quits. Everything runs on the page's main thread.
class WebSession {
public:
    // Where the page keeps things in the in-memory file system.
    static constexpr const char* kAssetFolder = "/assets/";
    static constexpr const char* kWritableFolder = "/data/";
    static constexpr const char* kTraceFile = "/tmp/trace.jsonl";

    // Makes the run's engine context and makes it current.
    WebSession();
    ~WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // Folders, the trace, audio and the seed; `fixedSeed` for QA runs,
    // whose lrand48 always starts from the same value.
    bool open(bool fixedSeed, std::string& error);
    // The game's start-up entry (the first call launches, later ones reload).
    void surfaceCreated(int width, int height);

    // The page host's saved-picture reports reach the game before a frame;
    // the host calls it made are traced after it.
    void beginFrame();
    void drainHostCalls();

    // The page was hidden or shown again (tab switch, phone screen off):
    // the director pauses and the music with it.
    void enterBackground();
    void enterForeground();

    // The player said yes to quitting: settings are written and synced.
    void close();
    // Ends the engine's run (scenes, textures, audio) while the canvas's
    // renderer is still there; after close().
    void endRun();

    runner::Trace& trace() { return m_trace; }
    // What the runner's dump and trace read of the game.
    const game::GameInspector& game() const { return m_game; }

private:
    std::unique_ptr<engine::Context> m_context;
    game::DressUpInspector m_game;
    runner::Trace m_trace{m_game};
    runner::AppLifecycle m_lifecycle{m_trace};
    bool m_closed = false;
};

} // namespace web
