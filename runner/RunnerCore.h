// The one runner of the game: its engine run, frames, life cycle, surface,
// screenshots and trace. Back ends (the desktop window, headless mode, the
// page) only pump their host, present, and flush their storage.
#pragma once

#include "runner/AppLifecycle.h"
#include "runner/FocusInput.h"
#include "runner/ScriptDriver.h"
#include "runner/Trace.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Context;
class RenderDevice;
} // namespace engine

namespace game {
class GameInspector;
}

namespace runner {

// Owns the run's engine context (current from construction to endRun()),
// the trace, the trips to the background and the script driver, and is the
// driver's target. Everything runs on the engine's thread.
class RunnerCore final : private ScriptDriver::Target {
public:
    // What differs between back ends.
    class Host {
    public:
        virtual ~Host() = default;
        // Before a frame: the host's reports (and, where the back end reads
        // it here, input) reach the game.
        virtual void pump() = 0;
        // The host calls made since the last time, one JSON object each.
        virtual std::vector<std::string> drainRecords() = 0;
        // Calls the start-up entry as the host's renderer does; false when
        // there is no such host and the core calls it itself.
        virtual bool startSurface(int /*width*/, int /*height*/) { return false; }
        // After each frame or command, once its host calls are traced.
        virtual void afterFrame() {}
        // After the settings were flushed at the end of the run.
        virtual void flushStorage() {}
        // The game has just gone to the background (its host calls traced).
        virtual void wentToBackground() {}
        // True when input is logged on standard error.
        virtual bool logsInput() const { return false; }
    };

    // `host` and `game` outlive the core.
    RunnerCore(Host& host, const game::GameInspector& game);
    RunnerCore(const RunnerCore&) = delete;
    RunnerCore& operator=(const RunnerCore&) = delete;
    ~RunnerCore();

    // Writes the trace to `path` from now on; false with `error` when it cannot.
    bool openTrace(const std::string& path, std::string& error);
    // The drawing surface the game is drawn on (the view draws on it too).
    void setSurface(engine::RenderDevice* device);
    // The start-up entry for a surface of width x height pixels: the first
    // call launches, later ones reload.
    void surfaceCreated(int width, int height);
    // The surface is lost and made again (a phone's GL context): device
    // textures go when `deviceLost`, then the start-up entry runs again
    // with the same size.
    void recreateSurface(bool deviceLost);
    // The game is now shown at width x height pixels (a window's or the
    // page's new shape): it is laid out again for that size.
    void windowResized(int width, int height);
    // A script's resize: the off-screen surface becomes width x height and
    // the game is laid out for it. A window's size is its own (the person's,
    // or the browser's): false, with `error`, there.
    bool resizeSurface(int width, int height, std::string& error) override;

    // Host work around one frame: pump before, trace the host calls after.
    void beginFrame() override;
    void endFrame() override;
    // Traces what the host called since the last time.
    void drainHostCalls();

    // The application leaves or returns to the foreground.
    void enterBackground() override;
    void enterForeground() override;
    bool isInBackground() const { return m_lifecycle.isInBackground(); }

    // Draws the running scene and reads it back (rows top first).
    engine::Image captureFrame() override;

    ScriptDriver& driver() { return m_driver; }
    // The focus ring of keys, a switch and game controllers.
    FocusInput& focus() { return m_focus; }
    Trace& trace() { return m_trace; }

    // Flushes the settings and the host's storage (once the game has
    // started), traces the last host calls and closes the trace. Once;
    // later calls do nothing.
    void close();
    // Ends the engine's run (scenes, textures, audio) while the surface is
    // still there; after close(). The process's default context is current
    // afterwards.
    void endRun();

private:
    void recreateSurface() override { recreateSurface(true); }
    bool logsInput() const override { return m_host.logsInput(); }

    Host& m_host;
    std::unique_ptr<engine::Context> m_context;
    Trace m_trace;
    AppLifecycle m_lifecycle{m_trace};
    FocusInput m_focus{&m_trace};
    ScriptDriver m_driver;
    engine::RenderDevice* m_device = nullptr;
    int m_width = 0;
    int m_height = 0;
    bool m_started = false; // the start-up entry ran: the game may have changed settings
    bool m_closed = false;
};

} // namespace runner
