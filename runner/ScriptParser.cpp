/*
 * Turns script text into ScriptCommand values, one at most per line, without running them.
 * parseFile hands each line to parseLine, which refuses bad bytes, cuts off the comment, splits
 * the rest into words and passes a Line to parseCommand. Tables there map the first word to a kind
 * or to a parse function, which fills the command through the Line's reference. Failure travels
 * back as false with a message in `error`, and the caller receives a command only when its whole
 * line was accepted.
 */
#include "runner/ScriptParser.h"

#include "runner/JsonWriter.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <type_traits>

namespace runner {

namespace {

// Gives a view into `text`, not a copy. The carriage return counts as space, so a script with CRLF
// line ends parses like one with plain newlines.
std::string_view trim(std::string_view text)
{
    const char* space = " \t\r\n";
    auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    auto last = text.find_last_not_of(space);
    // Both positions are inclusive, hence the + 1: "  up " has first 2 and last 3, so two
    // characters are kept.
    return text.substr(first, last - first + 1);
}

// The words are views into `text`, whose characters must outlive them. A run of blanks separates
// once and yields no empty word, so "tap  3 4" gives three words.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < text.size()) {
        auto start = text.find_first_not_of(" \t", at);
        if (start == std::string_view::npos)
            break;
        auto end = text.find_first_of(" \t", start);
        if (end == std::string_view::npos)
            end = text.size();
        out.push_back(text.substr(start, end - start));
        at = end;
    }
    return out;
}

// Succeeds only when the whole of `text` is one number of type T. "12px" fails, and so does "1.5"
// for an integer T, because reading stops before the end. `out` matters only when the result is
// true.
template <class T>
bool parseNumber(std::string_view text, T& out)
{
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    // libc++ before 14 (the browser build's) has no floating-point
    // from_chars: strtod in its C locale, held to the same forms.
    if constexpr (std::is_floating_point_v<T>) {
        // strtod would skip leading space and accept a plus sign or hex digits, which from_chars
        // refuses. Empty text must be caught here too: strtod would stop at its start, which is
        // also its end, and pass it as 0.
        if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())) ||
            text.find_first_of("xX") != std::string_view::npos)
            return false;
        // strtod reads up to a terminating NUL, which a view does not promise, so it gets a copy.
        std::string copy(text);
        char* stop = nullptr;
        double value = std::strtod(copy.c_str(), &stop);
        out = static_cast<T>(value);
        return stop == copy.c_str() + copy.size();
    } else
#endif
    {
        const char* end = text.data() + text.size();
        auto result = std::from_chars(text.data(), end, out);
        // A value too large for T sets ec; trailing characters leave ptr short of the end. Either
        // one refuses the text.
        return result.ec == std::errc() && result.ptr == end;
    }
}

bool parseCoordinate(std::string_view text, float& out)
{
    // "inf" and "nan" parse as floating-point numbers, so finiteness needs its own check.
    return parseNumber(text, out) && std::isfinite(out);
}

// "@20000" or "@10000/101".
bool parseTagPath(std::string_view text, std::vector<int>& tags)
{
    if (text.size() < 2 || text.front() != '@')
        return false;
    text.remove_prefix(1);
    while (true) {
        auto slash = text.find('/');
        int tag = 0;
        // Without a slash the count is npos and substr takes all that is left. An empty piece is
        // no number, so "@1/" and "@1//2" are refused. "@10000/101" pushes 10000, drops "10000/",
        // then pushes 101 and returns.
        if (!parseNumber(text.substr(0, slash), tag))
            return false;
        tags.push_back(tag);
        if (slash == std::string_view::npos)
            return true;
        text.remove_prefix(slash + 1);
    }
}

// A row for a command that needs no parse function of its own: the name alone settles its kind.
struct Simple {
    const char* name;
    ScriptCommand::Kind kind;
};

constexpr Simple kNoArgument[] = {
    {"background", ScriptCommand::Kind::Background},
    {"foreground", ScriptCommand::Kind::Foreground},
    {"surface", ScriptCommand::Kind::Surface},
    {"quit", ScriptCommand::Kind::Quit},
};

// These share one form, NAME X Y, so parseCommand checks the arguments for the whole table in one
// place.
constexpr Simple kTouch[] = {
    {"down", ScriptCommand::Kind::Down},
    {"move", ScriptCommand::Kind::Move},
    {"up", ScriptCommand::Kind::Up},
};

// One command line being parsed: its words, and the command it makes.
struct Line {
    // `text` and `args` are views into the line given to parseLine, and the two references name
    // its command and its caller's message. A Line must therefore not outlive that call.
    std::string_view text;
    std::vector<std::string_view> args; // the command's name first
    ScriptCommand& out;
    std::string& error;

    // Refuses the line, saying why.
    bool bad(const std::string& why) const
    {
        // Quotes out.text, which parseLine has to fill before any parsing starts. The constant
        // false lets callers end a condition with "|| bad(...)".
        error = "'" + out.text + "': " + why;
        return false;
    }
    // True when the command has `count` arguments; else refuses the line.
    bool wantArgs(std::size_t count, const char* form) const
    {
        // The + 1 stands for the command's name in args[0].
        return args.size() == count + 1 || bad(std::string("wants ") + form);
    }
    // Indexes args[1] and args[2] unchecked, so wantArgs(2, ...) must have succeeded first.
    bool readPoint() const
    {
        return (parseCoordinate(args[1], out.x) && parseCoordinate(args[2], out.y)) || bad("X and Y must be numbers");
    }
};

// A NUL would cut a file name short where it reaches the system, and bytes
// that are no UTF-8 would be echoed as other characters: the line is refused
// whole, without repeating it.
bool refusesBytes(std::string_view line, std::string& error)
{
    // Note the sense of the result: true means refused, the reverse of the parse functions.
    // Columns count bytes from 1, so a NUL as the very first byte is at column 1.
    if (const std::size_t nul = line.find('\0'); nul != std::string_view::npos) {
        error = "a NUL byte at column " + std::to_string(nul + 1) + ": the line is refused";
        return true;
    }
    if (const std::size_t bad = JsonWriter::firstBadUtf8(line); bad != std::string_view::npos) {
        error = "a byte that is no UTF-8 at column " + std::to_string(bad + 1) + ": the line is refused";
        return true;
    }
    return false;
}

bool parseTap(Line& l)
{
    // One argument can only be a tag path; any other count is held to the X Y form. A bare "tap"
    // thus ends in wantArgs, whose message offers both forms.
    if (l.args.size() == 2) {
        l.out.kind = ScriptCommand::Kind::TapNode;
        return parseTagPath(l.args[1], l.out.tags) || l.bad("wants X Y or @TAG[/TAG...] with whole-number tags");
    }
    l.out.kind = ScriptCommand::Kind::Tap;
    return l.wantArgs(2, "X Y or @TAG[/TAG...]") && l.readPoint();
}

bool parseWait(Line& l)
{
    l.out.kind = ScriptCommand::Kind::Wait;
    if (!l.wantArgs(1, "SECONDS"))
        return false;
    // Both limits are allowed values. "nan" parses as a double but fails the comparisons, so it is
    // refused with the same message.
    return (parseNumber(l.args[1], l.out.seconds) && l.out.seconds >= 0 && l.out.seconds <= kMaxWaitSeconds)
           || l.bad("SECONDS must be a number from 0 to " + std::to_string(static_cast<long>(kMaxWaitSeconds)));
}

bool parseFrames(Line& l)
{
    l.out.kind = ScriptCommand::Kind::Frames;
    if (!l.wantArgs(1, "N"))
        return false;
    // `frames` is an integer, so "1.5" is refused at the point instead of being rounded.
    return (parseNumber(l.args[1], l.out.frames) && l.out.frames >= 0 && l.out.frames <= kMaxFrames)
           || l.bad("N must be a whole number from 0 to " + std::to_string(kMaxFrames));
}

// The words of "key" and "pad" and what each does.
struct Press {
    const char* word;
    ScriptCommand::Kind kind;
    engine::Key key;
    FocusInput::Action focus;
};

using Action = FocusInput::Action;
using Kind = ScriptCommand::Kind;

// `key` tells the Kind::Key rows apart and `focus` tells the others apart; the remaining column
// just holds a filler value. "tab" and "right" give the same command, as do "enter" and "space".
constexpr Press kKeys[] = {
    {"back", Kind::Key, engine::Key::Back, Action::Next},
    {"menu", Kind::Key, engine::Key::Menu, Action::Next},
    {"tab", Kind::Focus, engine::Key::Back, Action::Next},
    {"right", Kind::Focus, engine::Key::Back, Action::Next},
    {"left", Kind::Focus, engine::Key::Back, Action::Previous},
    {"up", Kind::Focus, engine::Key::Back, Action::Up},
    {"down", Kind::Focus, engine::Key::Back, Action::Down},
    {"enter", Kind::Press, engine::Key::Back, Action::PressDown},
    {"space", Kind::Press, engine::Key::Back, Action::PressDown},
};

// Unlike the key "back", which makes a Kind::Key command, the pad's "b" is a focus action.
constexpr Press kPad[] = {
    {"a", Kind::Press, engine::Key::Back, Action::PressDown},
    {"b", Kind::Focus, engine::Key::Back, Action::Back},
    {"right", Kind::Focus, engine::Key::Back, Action::Next},
    {"left", Kind::Focus, engine::Key::Back, Action::Previous},
    {"up", Kind::Focus, engine::Key::Back, Action::Up},
    {"down", Kind::Focus, engine::Key::Back, Action::Down},
};

// `what` names the argument in the message of a bad line.
template <std::size_t N>
bool parsePress(Line& l, const Press (&table)[N], const char* what, const char* form)
{
    if (!l.wantArgs(1, form))
        return false;
    for (const Press& press : table) {
        // Compares characters, not pointers, and case counts: "Enter" matches no row.
        if (l.args[1] == press.word) {
            l.out.kind = press.kind;
            l.out.key = press.key;
            l.out.focus = press.focus;
            return true;
        }
    }
    return l.bad(std::string("the ") + what + " is " + form);
}

bool parseKey(Line& l)
{
    return parsePress(l, kKeys, "key", "back, menu, tab, left, right, up, down, enter or space");
}

bool parsePad(Line& l)
{
    return parsePress(l, kPad, "button", "a, b, left, right, up or down");
}

// "resize WxH": the window's new size in whole pixels.
bool parseResize(Line& l)
{
    l.out.kind = ScriptCommand::Kind::Resize;
    if (!l.wantArgs(1, "WxH"))
        return false;
    const std::string_view size = l.args[1];
    const std::size_t x = size.find('x');
    // For "800x600" x is 3, giving width 800 and height 600. The npos test must come first, since
    // npos + 1 would wrap to 0. A second x, as in "8x8x8", leaves "8x8" for the height and is
    // refused.
    const bool read = x != std::string_view::npos && parseNumber(size.substr(0, x), l.out.width)
                      && parseNumber(size.substr(x + 1), l.out.height);
    const auto inRange = [](int side) { return side >= kMinWindowSide && side <= kMaxWindowSide; };
    return (read && inRange(l.out.width) && inRange(l.out.height))
           || l.bad("WxH must be whole numbers of pixels from " + std::to_string(kMinWindowSide) + " to "
                    + std::to_string(kMaxWindowSide));
}

// "shot FILE" and "dump FILE|-": the file name is the rest of the line, so
// it may hold spaces.
bool parseFileCommand(Line& l)
{
    const bool shot = l.args[0] == "shot";
    l.out.kind = shot ? ScriptCommand::Kind::Shot : ScriptCommand::Kind::Dump;
    // The text is already trimmed, so the name starts at 0 and cutting its length leaves the
    // argument: "shot my file.png" gives "my file.png". A name cannot contain '#', because
    // parseLine has cut the line there.
    auto rest = trim(l.text.substr(l.args[0].size()));
    if (rest.empty())
        return l.bad(shot ? "wants FILE" : "wants FILE or -");
    l.out.file = std::string(rest);
    return !(shot && l.out.file == "-") || l.bad("a shot goes to a file, not to standard output");
}

// A row for a command whose arguments need their own parse function. parseFileCommand stands in
// two rows and looks at args[0] to see which one it serves.
struct WithArguments {
    const char* name;
    bool (*parse)(Line&);
};

constexpr WithArguments kWithArguments[] = {
    {"tap", parseTap}, {"wait", parseWait}, {"frames", parseFrames},
    {"key", parseKey}, {"pad", parsePad}, {"shot", parseFileCommand}, {"dump", parseFileCommand},
    {"resize", parseResize},
};

// The command named args[0], parsed into l.out; false (and l.error) when
// the line is not one.
bool parseCommand(Line& l)
{
    // Needs at least one word. parseLine ensures that by returning early on text that is empty
    // after trimming.
    const std::string_view name = l.args[0];
    for (const Simple& simple : kNoArgument) {
        if (name == simple.name) {
            l.out.kind = simple.kind;
            return l.wantArgs(0, "no argument");
        }
    }
    for (const Simple& touch : kTouch) {
        if (name == touch.name) {
            l.out.kind = touch.kind;
            return l.wantArgs(2, "X Y") && l.readPoint();
        }
    }
    for (const WithArguments& command : kWithArguments)
        if (name == command.name)
            return command.parse(l);
    l.error = "unknown command '" + std::string(name) + "'";
    return false;
}

} // namespace

bool ScriptParser::parseLine(std::string_view line, int number, std::optional<ScriptCommand>& command,
                             std::string& error)
{
    // Cleared first, so a blank or bad line cannot leave an earlier command in the caller's
    // variable.
    command.reset();
    // Runs on the whole line, before the comment is cut off, so a bad byte inside a comment
    // refuses the line too.
    if (refusesBytes(line, error))
        return false;
    auto text = trim(line.substr(0, line.find('#')));
    if (text.empty())
        return true;
    ScriptCommand out;
    out.line = number;
    out.text = std::string(text);
    Line parsed{text, words(text), out, error};
    if (!parseCommand(parsed))
        return false;
    command = std::move(out);
    return true;
}

bool ScriptParser::parseFile(const std::string& path, std::vector<ScriptCommand>& commands,
                             std::vector<std::string>& errors)
{
    std::ifstream in(path);
    if (!in) {
        errors.push_back("cannot read the script '" + path + "'");
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count as well, so the number matches what an editor shows.
        ++number;
        std::optional<ScriptCommand> command;
        std::string error;
        // A bad line does not end the loop: one pass reports every bad line, and the good ones
        // still land in `commands` even though the result is then false.
        if (!parseLine(line, number, command, error))
            errors.push_back(path + " line " + std::to_string(number) + ": " + error);
        else if (command)
            commands.push_back(std::move(*command));
    }
    return errors.empty();
}

} // namespace runner
