/*
 * Checks how script text becomes commands, line by line through parseLine and as a whole through
 * parseFile. A line ends in one of three ways: a command, success without a command for blank and
 * comment lines, or failure with a message and no command. Two helpers enforce the first and the
 * last of these, and the tables then compare the command's fields or a fragment of the message.
 * The closing tests cover errors gathered over a file and bytes that must not reach a file name or
 * a message.
 */
#include "runner/ScriptParser.h"

#include "runner/JsonWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using runner::ScriptCommand;
using runner::ScriptParser;
using Kind = ScriptCommand::Kind;

namespace {

// Parses a line that must give a command. The line number 7 is arbitrary and lets a test see it
// come back in the command. On failure value_or returns a default command, so the test goes on to
// report its mismatches instead of throwing on an empty optional.
ScriptCommand parseGood(const std::string& line)
{
    std::optional<ScriptCommand> command;
    std::string error;
    EXPECT_TRUE(ScriptParser::parseLine(line, 7, command, error)) << line << ": " << error;
    EXPECT_TRUE(command.has_value()) << line;
    return command.value_or(ScriptCommand{});
}

// Parses a line that must be refused and returns the message for the caller to match. It also
// checks that no half-built command is left behind.
std::string parseBad(const std::string& line)
{
    std::optional<ScriptCommand> command;
    std::string error;
    EXPECT_FALSE(ScriptParser::parseLine(line, 7, command, error)) << line;
    EXPECT_FALSE(command.has_value()) << line;
    return error;
}

} // namespace

TEST(ScriptParser, BlankAndCommentLinesGiveNoCommand)
{
    // Success alone does not mean there is a command, so a caller must test the optional too. The
    // lone "\r" is what remains of an empty line with Windows line endings.
    for (const char* line : {"", "   ", "\t", "# tap 1 2", "   # note", "\r"}) {
        std::optional<ScriptCommand> command;
        std::string error;
        EXPECT_TRUE(ScriptParser::parseLine(line, 1, command, error)) << line;
        EXPECT_FALSE(command.has_value()) << "'" << line << "'";
    }
}

TEST(ScriptParser, ResizeTakesAWindowSizeInWholePixels)
{
    const ScriptCommand resize = parseGood("resize 1280x600");
    EXPECT_EQ(resize.kind, Kind::Resize);
    EXPECT_EQ(resize.width, 1280);
    EXPECT_EQ(resize.height, 600);
    // 16 and 8192 are the smallest and largest sides accepted; 15 and 8193 in the list below fall
    // one pixel outside.
    EXPECT_EQ(parseGood("resize 16x8192").height, runner::kMaxWindowSide);
    for (const char* line : {"resize", "resize 1280", "resize 1280x", "resize x600", "resize 1280 600",
                             "resize 1280x600x2", "resize 12.5x600", "resize -1280x600", "resize 15x600",
                             "resize 1280x8193", "resize 99999999999x600", "resize 1280x600 now"}) {
        std::string error = parseBad(line);
        // The message has to quote the whole line, not just the command word.
        EXPECT_NE(error.find(std::string("'") + line + "'"), std::string::npos) << line << " -> " << error;
    }
}

TEST(ScriptParser, TouchCommandsTakeWindowPixels)
{
    // "move -5 700" keeps its negative x, so a touch may leave the window without being clamped.
    // The fractions 12.5 and 0.25 are exact in binary, which lets the floats be compared for
    // equality.
    struct Case {
        const char* line;
        Kind kind;
        float x, y;
    } cases[] = {
        {"tap 10 20", Kind::Tap, 10, 20},
        {"tap 12.5 0.25  # half pixels", Kind::Tap, 12.5f, 0.25f},
        {"  down 1 2", Kind::Down, 1, 2},
        {"move -5 700", Kind::Move, -5, 700},
        {"up 3 4\r", Kind::Up, 3, 4},
    };
    for (const Case& c : cases) {
        ScriptCommand command = parseGood(c.line);
        EXPECT_EQ(command.kind, c.kind) << c.line;
        EXPECT_EQ(command.x, c.x) << c.line;
        EXPECT_EQ(command.y, c.y) << c.line;
        EXPECT_EQ(command.line, 7);
    }
}

TEST(ScriptParser, TapByTagPath)
{
    // An @ turns tap into TapNode. The path is split at the slashes and keeps its order, so
    // "@10000/101" gives 10000 and then 101.
    struct Case {
        const char* line;
        std::vector<int> tags;
    } cases[] = {
        {"tap @20000", {20000}},
        {"tap @10000/101", {10000, 101}},
        {"tap @1/2/3", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        ScriptCommand command = parseGood(c.line);
        EXPECT_EQ(command.kind, Kind::TapNode) << c.line;
        EXPECT_EQ(command.tags, c.tags) << c.line;
    }
}

TEST(ScriptParser, CommandsWithValues)
{
    ScriptCommand wait = parseGood("wait 1.5");
    EXPECT_EQ(wait.kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(wait.seconds, 1.5);
    ScriptCommand frames = parseGood("frames 120");
    EXPECT_EQ(frames.kind, Kind::Frames);
    EXPECT_EQ(frames.frames, 120);
    // The longest runs a line may ask for.
    EXPECT_DOUBLE_EQ(parseGood("wait 3600").seconds, runner::kMaxWaitSeconds);
    // 216000 frames equal the 3600 seconds above at 60 frames a second, so both limits come to the
    // same hour.
    EXPECT_EQ(parseGood("frames 216000").frames, runner::kMaxFrames);
    EXPECT_DOUBLE_EQ(parseGood("wait 0").seconds, 0);
    EXPECT_EQ(parseGood("key back").key, engine::Key::Back);
    EXPECT_EQ(parseGood("key menu").key, engine::Key::Menu);
    // The file name runs on over its space up to the comment, and the blank before the # is
    // dropped.
    ScriptCommand shot = parseGood("shot out/my picture.png # comment");
    EXPECT_EQ(shot.kind, Kind::Shot);
    EXPECT_EQ(shot.file, "out/my picture.png");
    ScriptCommand dump = parseGood("dump -");
    EXPECT_EQ(dump.kind, Kind::Dump);
    // dump accepts "-" as its file, while shot refuses it among the bad lines.
    EXPECT_EQ(dump.file, "-");
    EXPECT_EQ(dump.text, "dump -");
    EXPECT_EQ(parseGood("background").kind, Kind::Background);
    EXPECT_EQ(parseGood("foreground").kind, Kind::Foreground);
    EXPECT_EQ(parseGood("surface").kind, Kind::Surface);
    EXPECT_EQ(parseGood("quit").kind, Kind::Quit);
}

TEST(ScriptParser, FocusKeysAndPadButtons)
{
    using Action = runner::FocusInput::Action;
    // Left and right step to Previous and Next, as tab does, while up and down have actions of
    // their own. "pad b" gives the focus action Back, not the engine key that "key back" gives.
    struct Case {
        const char* line;
        Kind kind;
        Action focus;
    } cases[] = {
        {"key tab", Kind::Focus, Action::Next},
        {"key right", Kind::Focus, Action::Next},
        {"key left", Kind::Focus, Action::Previous},
        {"key up", Kind::Focus, Action::Up},
        {"key down", Kind::Focus, Action::Down},
        {"key enter", Kind::Press, Action::PressDown},
        {"key space", Kind::Press, Action::PressDown},
        {"pad a", Kind::Press, Action::PressDown},
        {"pad b", Kind::Focus, Action::Back},
        {"pad left", Kind::Focus, Action::Previous},
        {"pad right", Kind::Focus, Action::Next},
        {"pad up", Kind::Focus, Action::Up},
        {"pad down", Kind::Focus, Action::Down},
    };
    for (const Case& c : cases) {
        ScriptCommand command = parseGood(c.line);
        EXPECT_EQ(command.kind, c.kind) << c.line;
        // Only Focus rows have their action compared; for Press the kind is enough.
        if (c.kind == Kind::Focus) {
            EXPECT_EQ(command.focus, c.focus) << c.line;
        }
    }
}

TEST(ScriptParser, BadLinesNameTheCommand)
{
    // Command words are case-sensitive, and key and pad each have their own names, so "key a" and
    // "pad tab" both fail. The usual number conversions accept nan and inf, so these need refusing
    // on purpose. 1e300 fits a double and fails on the range, whereas 1e400 does not even fit.
    struct Case {
        const char* line;
        const char* named;
    } cases[] = {
        {"jump", "unknown command 'jump'"},
        {"TAP 1 2", "unknown command 'TAP'"},
        {"tap", "'tap'"},
        {"tap 1", "'tap 1'"},
        {"tap 1 2 3", "'tap 1 2 3'"},
        {"tap x 2", "'tap x 2'"},
        {"tap 1 2px", "'tap 1 2px'"},
        {"tap nan 2", "'tap nan 2'"},
        {"tap @", "'tap @'"},
        {"tap @a", "'tap @a'"},
        {"tap @1//2", "'tap @1//2'"},
        {"tap @1/", "'tap @1/'"},
        {"down 1", "'down 1'"},
        {"wait", "'wait'"},
        {"wait -0.5", "'wait -0.5'"},
        {"wait inf", "'wait inf'"},
        {"frames -1", "'frames -1'"},
        {"frames 2.5", "'frames 2.5'"},
        // Past an hour of game time, or past what the numbers can hold.
        {"wait 1e300", "'wait 1e300': SECONDS must be a number from 0 to 3600"},
        {"wait 1e400", "'wait 1e400'"},
        {"wait 1e9", "'wait 1e9'"},
        {"wait 3600.001", "'wait 3600.001'"},
        {"wait nan", "'wait nan'"},
        {"frames 999999999999", "'frames 999999999999': N must be a whole number from 0 to 216000"},
        {"frames 99999999999999999999999", "'frames 99999999999999999999999'"},
        {"frames 216001", "'frames 216001'"},
        {"key", "'key'"},
        {"key home", "'key home'"},
        {"key a", "'key a': the key is back, menu, tab"},
        {"pad", "'pad'"},
        {"pad tab", "'pad tab': the button is a, b"},
        {"pad a b", "'pad a b'"},
        {"shot", "'shot'"},
        {"shot -", "'shot -'"},
        {"dump", "'dump'"},
        {"quit 1", "'quit 1'"},
        {"surface now", "'surface now'"},
    };
    for (const Case& c : cases) {
        std::string error = parseBad(c.line);
        EXPECT_NE(error.find(c.named), std::string::npos) << c.line << " -> " << error;
    }
}

TEST(ScriptParser, FileReportsEveryBadLineWithItsNumber)
{
    // The process id keeps test runs that go on at the same time from sharing a file.
    auto path = std::filesystem::temp_directory_path() / ("script-" + std::to_string(::getpid()) + ".txt");
    {
        // The stream lives in its own block so that it is closed, and its text written out, before
        // parseFile opens the file.
        std::ofstream out(path);
        out << "# start\nframes 1\nhop\n\ntap @20000\nwait soon\n";
    }
    std::vector<ScriptCommand> commands;
    std::vector<std::string> errors;
    // One bad line makes the result false, yet reading goes on and the good commands are still
    // delivered. A caller has to look at the result before running them.
    EXPECT_FALSE(ScriptParser::parseFile(path.string(), commands, errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("line 3: unknown command 'hop'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("line 6: 'wait soon'"), std::string::npos) << errors[1];
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[1].line, 5);
    std::filesystem::remove(path);

    // The file has just been removed, so this call must fail on opening it. Clearing the list
    // first makes the count below that of this call alone.
    errors.clear();
    EXPECT_FALSE(ScriptParser::parseFile(path.string(), commands, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot read"), std::string::npos);
}

// A NUL byte (which would cut the file name short) or bytes that are not
// UTF-8 (an encoded lone surrogate among them) refuse the whole line, and the
// message never repeats those bytes; well-formed UTF-8 goes through whole.
TEST(ScriptParser, NulOrBrokenUtf8RefusesTheLine)
{
    using namespace std::string_literals;
    // The line is a std::string, built from s literals where it holds a NUL, because a plain C
    // string would end at that byte and hide it from the parser.
    struct Case {
        std::string line;
        const char* why;
        std::size_t column;
    };
    // Columns count bytes from 1: "shot settings.txt" is 17 bytes long, so the NUL behind it is at
    // 18. For a broken sequence the column is that of its first byte, also when it is cut short,
    // as the last case is at 6. Comments and otherwise blank lines are checked as well.
    const Case cases[] = {
        {"shot settings.txt\0.png"s, "NUL", 18},
        {"tap 1 2\0"s, "NUL", 8},
        {"\0"s, "NUL", 1},
        {"# a comment\0"s, "NUL", 12},
        {"shot \xED\xA0\x80.png", "UTF-8", 6},
        {"shot caf\xE9.png", "UTF-8", 9},
        {"dump \xC0\xAF", "UTF-8", 6},
        {"shot \xF0\x9F\x90", "UTF-8", 6},
    };
    for (const Case& c : cases) {
        const std::string error = parseBad(c.line);
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_NE(error.find("column " + std::to_string(c.column)), std::string::npos) << error;
        // The message must itself be valid UTF-8; npos means that no bad byte was found.
        EXPECT_EQ(runner::JsonWriter::firstBadUtf8(error), std::string::npos) << error;
        EXPECT_EQ(error.find('\0'), std::string::npos);
    }
    // A two-byte and a four-byte character both pass unchanged, so the check does not simply
    // refuse everything beyond ASCII.
    EXPECT_EQ(parseGood("shot caf\xC3\xA9 \xF0\x9F\x90\xB1.png").file, "caf\xC3\xA9 \xF0\x9F\x90\xB1.png");
}
