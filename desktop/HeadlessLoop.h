// The headless automation driver: the game under a script, in fixed steps.
#pragma once

#include "runner/ScriptParser.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class RenderDevice;
}

namespace desktop {

class Session;

// No window: the software renderer on an off-screen surface, and game time
// in fixed steps of the animation interval, so two runs of one script give
// the same pictures and the same trace. Frames are drawn only when a shot
// needs one (unless --draw-frames, or --draw-changes: only what changed, as
// a window draws), so a script runs far faster than real time.
class HeadlessLoop {
public:
    explicit HeadlessLoop(Session& session);
    ~HeadlessLoop();

    // Makes the drawing surface and calls the start-up entry.
    bool open(std::string& error);
    // Runs a checked script. Stops at the first command that cannot be done,
    // with the message on standard error; returns the exit code (0 or 1).
    int run(const std::vector<runner::ScriptCommand>& commands, const std::string& scriptName);
    // Reads commands one at a time from `in` and answers each on `out` with
    // one line: "ok", the JSON asked for, or "error: ...". Bad lines and
    // failed commands are answered and the run goes on. Returns 0.
    int runInteractive(std::FILE* in, std::FILE* out);
    // Ends the game and frees the drawing surface.
    void close();

private:
    Session& m_session;
    std::unique_ptr<engine::RenderDevice> m_device;
};

} // namespace desktop
