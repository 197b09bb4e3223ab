// The headless runner's script: one command a line.
#pragma once

#include "engine/input/KeypadDispatcher.h"
#include "runner/FocusInput.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

// One parsed script line.
struct ScriptCommand {
    enum class Kind {
        Tap, TapNode, Down, Move, Up, Wait, Frames, Key, Focus, Press, Background, Foreground, Surface, Resize, Shot,
        Dump, Quit
    };

    Kind kind = Kind::Frames;
    float x = 0;           // Tap, Down, Move, Up: window pixels, origin top left
    float y = 0;
    std::vector<int> tags; // TapNode: the tag path, outermost first
    double seconds = 0;    // Wait
    long frames = 0;       // Frames
    int width = 0;         // Resize: the window's new size in pixels
    int height = 0;
    engine::Key key = engine::Key::Back;
    FocusInput::Action focus = FocusInput::Action::Next; // Focus: a move, or the pad's back
    std::string file;      // Shot, Dump ("-" for standard output)
    int line = 0;          // 1-based line number in the script
    std::string text;      // the command as written, without comment
};

// The longest a script may run the game in one command: an hour of game
// time, so a slip of the pen ("wait 1e9") is a bad line, not a run of hours.
inline constexpr double kMaxWaitSeconds = 3600;
inline constexpr long kMaxFrames = 216000; // an hour at 60 frames a second
// The window sizes a script may ask for, a side.
inline constexpr int kMinWindowSide = 16;
inline constexpr int kMaxWindowSide = 8192;

// Turns script text into commands. Nothing is run here, so a whole file can
// be checked before the game starts.
class ScriptParser {
public:
    // Parses one line. Blank and comment-only lines give no command. On a bad
    // line returns false and leaves a message naming the command. A line
    // holding a NUL byte or bytes that are not UTF-8 is bad whole (its
    // message names the column, not the text).
    static bool parseLine(std::string_view line, int number, std::optional<ScriptCommand>& command,
                          std::string& error);
    // Parses a whole file. Every bad line adds a message ("FILE line N: ...");
    // true when there was none.
    static bool parseFile(const std::string& path, std::vector<ScriptCommand>& commands,
                          std::vector<std::string>& errors);
};

} // namespace runner
