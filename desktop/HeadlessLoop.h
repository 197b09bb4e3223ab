// The headless automation driver: the game under a script, in fixed steps.
#pragma once

#include "desktop/ScriptParser.h"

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
    int run(const std::vector<ScriptCommand>& commands, const std::string& scriptName);
    // Reads commands one at a time from `in` and answers each on `out` with
    // one line: "ok", the JSON asked for, or "error: ...". Bad lines and
    // failed commands are answered and the run goes on. Returns 0.
    int runInteractive(std::FILE* in, std::FILE* out);
    // Ends the game and frees the drawing surface.
    void close();

private:
    struct Outcome {
        bool ok = true;
        bool quit = false;
        std::string answer; // "ok", or a JSON line
        std::string error;
    };

    Outcome execute(const ScriptCommand& command, bool answerOnStdout);
    void step(long frames = 1);
    void touch(ScriptCommand::Kind kind, float x, float y);
    bool tapNode(const std::vector<int>& tags, std::string& error);
    bool shot(const std::string& file, std::string& error);
    bool dumpTo(const std::string& file, std::string& error);

    Session& m_session;
    std::unique_ptr<engine::RenderDevice> m_device;
    int m_width = 0;
    int m_height = 0;
};

} // namespace desktop
