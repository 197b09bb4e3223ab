// The page's host around the runner core: folders, audio, the page's host
// around each frame, and the persistent writable folder.
#pragma once

#include "runner/RunnerCore.h"
#include "game/shell/DressUpInspector.h"

#include <functional>
#include <string>
#include <vector>

namespace web {

// One run of the game in the page. open() once the writable folder is
// mounted (and read back from the browser's storage), close() when the
// player quits. Everything runs on the page's main thread.
class WebSession : private runner::RunnerCore::Host {
public:
    // Where the page keeps things in the in-memory file system.
    static constexpr const char* kAssetFolder = "/assets/";
    static constexpr const char* kWritableFolder = "/data/";
    static constexpr const char* kTraceFile = "/tmp/trace.jsonl";

    // Makes the run's engine context (the core's) and makes it current.
    WebSession() = default;
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // Folders, the trace, audio and the seed; `fixedSeed` for QA runs,
    // whose lrand48 always starts from the same value.
    bool open(bool fixedSeed, std::string& error);
    // Runs before the page host's work of each frame (the canvas's input).
    void setInputPump(std::function<void()> pump) { m_inputPump = std::move(pump); }

    // The page was hidden or shown again (tab switch, phone screen off):
    // the director pauses and the music with it, and the settings go to
    // the browser's storage (a hidden page may never come back).
    void enterBackground() { m_core.enterBackground(); }
    void enterForeground() { m_core.enterForeground(); }
    bool isInBackground() const { return m_core.isInBackground(); }

    // The player said yes to quitting: settings are written and synced.
    void close() { m_core.close(); }
    // Ends the engine's run (scenes, textures, audio) while the canvas's
    // renderer is still there; after close().
    void endRun() { m_core.endRun(); }

    runner::Trace& trace() { return m_core.trace(); }
    runner::RunnerCore& core() { return m_core; }

private:
    // Input, then the page host's saved-picture reports, before a frame.
    void pump() override;
    std::vector<std::string> drainRecords() override;
    // The browser's storage receives the writable folder.
    void flushStorage() override;
    // A hidden page may never come back: the settings go to the storage.
    void wentToBackground() override;

    std::function<void()> m_inputPump;
    game::DressUpInspector m_game;
    runner::RunnerCore m_core{*this, m_game};
};

} // namespace web
