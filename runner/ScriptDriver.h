// Runs script commands on the game: the one implementation of the QA
// commands, their answers and the frame stepping, for every runner.
#pragma once

#include "runner/ScriptParser.h"

#include "engine/render/Image.h"

#include <string>
#include <string_view>

namespace game {
class GameInspector;
}

namespace runner {

// Carries out parsed commands in fixed frames of the animation interval, so
// two runs of one script give the same pictures, dumps and trace. What
// differs between runners (the host around a frame, the drawing surface)
// comes from the Target the runner gives it; the driver does not own it.
class ScriptDriver {
public:
    // What a runner provides. Every call is on the engine's thread.
    class Target {
    public:
        virtual ~Target() = default;
        // Host work before a frame (the host's reports reach the game).
        virtual void beginFrame() = 0;
        // Host work after a frame or a command (host calls traced, exit
        // questions taken).
        virtual void endFrame() = 0;
        virtual void enterBackground() = 0;
        virtual void enterForeground() = 0;
        // The drawing surface is lost and made again, as a phone's GL context.
        virtual void recreateSurface() = 0;
        // The window becomes width x height pixels and the game is laid
        // out for it; false, with `error`, when the surface cannot be.
        virtual bool resizeSurface(int width, int height, std::string& error) = 0;
        // Draws the running scene and reads the pixels back (rows top first).
        virtual engine::Image captureFrame() = 0;
        // True when input is logged on standard error (--log-input).
        virtual bool logsInput() const = 0;
    };

    // What one command did: "ok" or a JSON line as the answer, or an error.
    struct Outcome {
        bool ok = true;
        bool quit = false;
        std::string answer = "ok";
        std::string error;
    };

    // `game` is what dumps show of the game, `focus` what the key and pad
    // commands move and press; all outlive the driver.
    ScriptDriver(Target& target, const game::GameInspector& game, FocusInput& focus)
        : m_target(target), m_game(game), m_focus(focus) {}

    // Runs one command. `dump -` answers the JSON when `answerDump`, else
    // prints it on standard output.
    Outcome execute(const runner::ScriptCommand& command, bool answerDump);
    // Parses and runs line `number`, answering as the interactive runner
    // does: "ok", the JSON asked for, or "error: line N: ...". `quit` is set
    // by the quit command. A blank or comment line answers "".
    std::string answerLine(std::string_view line, int number, bool& quit);
    // Advances the game (and a scanning focus ring) by whole frames of the
    // animation interval.
    void step(long frames = 1);

private:
    void touch(runner::ScriptCommand::Kind kind, float x, float y);
    bool tapNode(const std::vector<int>& tags, std::string& error);
    bool shot(const std::string& file, std::string& error);
    bool dumpTo(const std::string& file, std::string& error);

    Target& m_target;
    const game::GameInspector& m_game;
    FocusInput& m_focus;
};

} // namespace runner
