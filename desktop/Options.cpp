/*
 * Turns the command line, and then single settings of the parents' file, into the public fields of
 * one Options object. parse() splits each argument into name and value, notes the name in m_given,
 * and passes it to apply() if it takes a value or to applyFlag() if it is a flag. applySetting()
 * goes through the same two methods, so both sources meet the same value checks. It looks in
 * m_given to let the command line win, so parse() has to run before it. A failure leaves its text
 * in m_error by way of fail().
 */
#include "desktop/Options.h"

#include "desktop/InstallLayout.h"
#include "runner/ScriptParser.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace desktop {

namespace {

// Options that take a value; the rest are flags.
constexpr const char* kValued[] = {
    "--size", "--assets", "--data", "--album", "--outbox", "--script", "--trace", "--jvm-option", "--seed",
    "--music", "--effects", "--mail", "--scan", "--lang",
};

// The options the parents' file may set; the flags among them take on or off there.
constexpr const char* kSettings[] = {"--music", "--effects", "--mail", "--scan", "--lang", "--fullscreen", "--kiosk"};
// Each name here must also stand in kSettings, which is checked first, and be known to
// applyFlag(), whose answer applySetting() does not look at.
constexpr const char* kSettingFlags[] = {"--fullscreen", "--kiosk"};

// N is deduced from the array, so a table can grow without a count to keep in step.
template <std::size_t N>
bool isOneOf(const std::string& name, const char* const (&names)[N])
{
    for (const char* known : names) {
        if (name == known)
            return true;
    }
    return false;
}

// Only the exact lower-case words count; "On", "1" or an empty text give nullopt, which callers
// report as an error.
std::optional<bool> parseSwitch(const std::string& text)
{
    if (text == "on")
        return true;
    if (text == "off")
        return false;
    return std::nullopt;
}

// Seconds between two steps of the scanning ring: from a quarter second to a minute.
bool parseSeconds(const std::string& text, double& out)
{
    const char* end = text.data() + text.size();
    double seconds = 0;
    auto result = std::from_chars(text.data(), end, seconds);
    // The whole text must be used up, so "2s" fails. The range is written as a negated test so
    // that "nan", which from_chars can read, is refused too: every comparison with it is false.
    if (result.ec != std::errc() || result.ptr != end || !(seconds >= 0.25 && seconds <= 60))
        return false;
    out = seconds;
    return true;
}

// A language tag as "de", "pt_BR" or "zh-Hans": letters, '_' and '-', from 2 to 16 of them.
bool isLanguageTag(const std::string& text)
{
    // Only the form is checked here, so "xx" passes; whether the game has such a language is
    // settled by LanguageChoice::choose(). "de_DE.UTF-8" fails at the dot.
    if (text.size() < 2 || text.size() > 16)
        return false;
    for (char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && c != '_' && c != '-')
            return false;
    }
    return true;
}

// Takes a decimal number and nothing around it: "-5" passes, while "", "+5", " 5" and a number too
// large for long fail. For "12x" `out` is already 12 when false comes back, so use it only on
// true.
bool parseInt(const std::string& text, long& out)
{
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// "WxH" with both sides from 1 to 16384 pixels.
bool parseSize(const std::string& text, int& width, int& height)
{
    // Splits at the first 'x': "960x640" gives "960" and "640". In "960x640x2" the second part is
    // "640x2", which parseInt() refuses.
    auto cross = text.find('x');
    if (cross == std::string::npos)
        return false;
    long w = 0;
    long h = 0;
    if (!parseInt(text.substr(0, cross), w) || !parseInt(text.substr(cross + 1), h))
        return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384)
        return false;
    // Written only after both sides have passed, so a bad size leaves the caller's width and
    // height alone. The upper bound of 16384 also makes the casts to int lossless.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace

// Returns false so that a check can store its message and leave in one statement.
bool Options::fail(std::string message)
{
    m_error = std::move(message);
    return false;
}

// Every message made here must begin with the option's name, dashes included, because
// applySetting() cuts the first two characters off to name the file's key.
bool Options::apply(const std::string& name, const std::string& value)
{
    // Reached by "--data=" or by a setting with nothing after its key. Refusing it here spares
    // each branch below its own check.
    if (value.empty())
        return fail(name + " wants a value");
    if (name == "--size") {
        if (!parseSize(value, width, height))
            return fail("--size wants WxH in pixels (for example 960x640), not '" + value + "'");
        // Marks the size as asked for, which 960 x 640 alone could not tell apart from the
        // defaults.
        sizeGiven = true;
    } else if (name == "--assets") {
        // With an error code the test does not throw; a path that cannot be examined counts as no
        // folder.
        std::error_code ec;
        if (!std::filesystem::is_directory(value, ec))
            return fail("--assets: '" + value + "' is not a folder");
        assets = value;
    } else if (name == "--data") {
        data = value;
    } else if (name == "--album") {
        album = value;
    } else if (name == "--outbox") {
        outbox = value;
    } else if (name == "--script") {
        script = value;
    } else if (name == "--trace") {
        trace = value;
    } else if (name == "--jvm-option") {
        // The one option that gathers its values: repeats are appended in order, while for the
        // others the last one stands.
        jvmOptions.push_back(value);
    } else if (name == "--seed") {
        // Read into a local first, so seed stays without a value unless the number is good.
        long number = 0;
        if (!parseInt(value, number))
            return fail("--seed wants a whole number, not '" + value + "'");
        seed = number;
    } else if (name == "--scan") {
        if (!parseSeconds(value, scanSeconds))
            return fail("--scan wants seconds from 0.25 to 60, not '" + value + "'");
    } else if (name == "--lang") {
        if (!isLanguageTag(value))
            return fail("--lang wants a language such as de or pt_BR, not '" + value + "'");
        lang = value;
    } else {
        // Only --music, --effects and --mail may get this far. A new name in kValued needs its own
        // branch above, or it would be read as a switch and set mail.
        const auto on = parseSwitch(value);
        if (!on)
            return fail(name + " wants on or off, not '" + value + "'");
        (name == "--music" ? music : name == "--effects" ? effects : mail) = *on;
    }
    return true;
}

// The command line can only turn a flag on; `on` is false only when the parents' file says off. An
// unknown name changes nothing and gives false, which parse() reports as an unknown option.
bool Options::applyFlag(const std::string& name, bool on)
{
    if (name == "--headless")
        headless = on;
    else if (name == "--draw-frames")
        drawFrames = on;
    else if (name == "--draw-changes")
        drawChanges = on;
    else if (name == "--no-host")
        noHost = on;
    else if (name == "--log-input")
        logInput = on;
    else if (name == "--mute")
        mute = on;
    else if (name == "--fullscreen")
        fullscreen = on;
    else if (name == "--kiosk")
        kiosk = on;
    else
        return false;
    return true;
}

bool Options::applySetting(const std::string& key, const std::string& value)
{
    // The file's "kiosk" becomes "--kiosk", the form used by the tables and by m_given.
    const std::string name = "--" + key;
    if (!isOneOf(name, kSettings))
        return fail("unknown setting '" + key + "'");
    // The command line wins: its value stays, whatever the file says.
    Options checked;
    // A setting already given is applied to a throwaway object: a bad value is still reported, but
    // this object's fields do not change. With --lang=de on the command line, "lang fr" in the
    // file passes and lang stays "de".
    Options& target = m_given.count(name) ? checked : *this;
    if (isOneOf(name, kSettingFlags)) {
        const auto on = parseSwitch(value);
        if (!on)
            return fail(key + " wants on or off, not '" + value + "'");
        target.applyFlag(name, *on);
        return true;
    }
    // The message may sit in the throwaway object, so it is copied from there into this one.
    // "--scan wants seconds ..." becomes "scan wants seconds ...", as the file spells its keys.
    if (!target.apply(name, value))
        return fail(target.m_error.substr(2));
    return true;
}

Options::Outcome Options::parse(int argc, const char* const* argv)
{
    // The default comes first so that --assets can replace it.
    assets = InstallLayout::assetFolder();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string name = arg;
        std::optional<std::string> value;
        // Cuts at the first '=' only, so "--jvm-option=-Da=b" keeps "-Da=b" whole. Arguments that
        // do not begin with "--" are not split.
        if (auto equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        // Help ends the parsing at once: what follows is not looked at, but a bad option before it
        // has already given Error.
        if (name == "--help" || name == "-h")
            return Outcome::Help;
        // The name is stored without its value, so "--lang=de" and "--lang de" are both found by
        // applySetting().
        m_given.insert(name);
        if (isOneOf(name, kValued)) {
            if (!value) {
                // "--script --trace t": the value is missing, not "--trace".
                if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) {
                    // A lone "-" or "-5" passes as a value, which --script and --seed need. A
                    // value that itself begins with "--" has to be joined with '='.
                    fail(name + " wants a value");
                    return Outcome::Error;
                }
                // Steps over the value, so the loop does not take it for an option.
                value = argv[++i];
            }
            if (!apply(name, *value))
                return Outcome::Error;
            continue;
        }
        // Flags are only named here: "--kiosk=on" is an error, though the parents' file writes
        // "kiosk on".
        if (value) {
            fail(name + " takes no value");
            return Outcome::Error;
        }
        if (!applyFlag(name, true)) {
            fail("unknown option '" + arg + "' (see --help)");
            return Outcome::Error;
        }
    }
    // Combinations are checked after the loop, so "--script t --headless" works in either order.
    if (script && !headless) {
        fail("--script runs only with --headless");
        return Outcome::Error;
    }
    if (drawFrames && !headless) {
        fail("--draw-frames runs only with --headless (a window draws every frame)");
        return Outcome::Error;
    }
    // One draws whole frames and the other only what changed, so a headless run can have just one
    // of them.
    if (drawChanges && (!headless || drawFrames)) {
        fail("--draw-changes runs only with --headless, without --draw-frames");
        return Outcome::Error;
    }
    return Outcome::Run;
}

// The two limits are taken from the runner's constants, so the help follows them. Everything else,
// such as the default size, the seconds for --scan and the list of languages, is plain text and
// must be changed by hand along with the code.
std::string Options::usage()
{
    return "usage: dressup [options]\n"
           "Runs the dress-up game in a window, or headless under a script.\n"
           "\n"
           "  --size WxH          window size in pixels (default 960x640, or the size the window last had)\n"
           "  --headless          no window: software drawing, fixed 1/60 s steps, ends with the script\n"
           "  --script FILE       commands to run headless ('-': read standard input, answer each)\n"
           "  --trace FILE        JSON lines of host calls, sounds, log lines, scene changes, files\n"
           "  --draw-frames       headless: draw every frame whole (benchmarks)\n"
           "  --draw-changes      headless: draw as a window does, only what changed (benchmarks)\n"
           "  --assets DIR        the artwork folder (default: the installed one, or the one the build made)\n"
           "  --data DIR          the writable folder: settings, the window's size and sound choice, the\n"
           "                      game's pictures; one runner at a time (default ~/.local/share/dressup/dressup)\n"
           "  --album DIR         the host's photo album folder (default ~/Pictures/dressup)\n"
           "  --outbox DIR        the host's e-mail outbox folder (default: outbox in the writable folder)\n"
           "  --no-host           run without the Java host (host calls are skipped)\n"
           "  --jvm-option OPT    one more Java VM option (repeatable), e.g. -Xcheck:jni\n"
           "  --seed N            seed of the game's random numbers (headless default 1)\n"
           "  --mute              start with music and sound effects off (M turns them on)\n"
           "  --music on|off      the background music (a parents' setting; M cannot turn it on)\n"
           "  --effects on|off    the buttons' sound effects (a parents' setting, like --music)\n"
           "  --mail on|off       e-mail of the picture; off: the Mail button only says so\n"
           "  --fullscreen        start fullscreen\n"
           "  --kiosk             fullscreen, and no key or close button leaves: a grown-up holds\n"
           "                      Escape for 3 seconds, lets go, and answers the exit question\n"
           "  --scan SECONDS      the focus ring moves by itself every SECONDS (0.25 to 60)\n"
           "  --lang CODE         the game's language: en, de, fr, es, it, pt, nl, pl, tr or zh (a locale\n"
           "                      such as pt_BR counts by its language); by default LC_ALL, LC_MESSAGES\n"
           "                      or LANG, and English for any other\n"
           "  --log-input         write each touch and key to standard error\n"
           "  --help              this text\n"
           "\n"
           "parents.conf in the writable folder holds the parents' settings as 'key value' lines, the\n"
           "keys those of the options above without '--' (flags take on or off): music, effects, mail,\n"
           "fullscreen, kiosk, scan, lang. '#' starts a comment. A bad line is reported and ignored;\n"
           "an option given on the command line wins over the file.\n"
           "\n"
           "Keys in the window:\n"
           "  Escape              the back key: asks whether to quit\n"
           "  F1                  the menu key\n"
           "  F11, Alt+Enter      fullscreen on or off\n"
           "  M                   sound (music and effects) off or on\n"
           "  Tab, arrows         move the focus ring over the buttons (Shift+Tab back)\n"
           "  Enter, Space        press the button in the ring\n"
           "Game controllers: the D-pad and the stick move the ring, A presses, B is the back key.\n"
           "\n"
           "Script commands, one a line ('#' starts a comment):\n"
           "  tap X Y             touch down at window pixel (X, Y) (origin top left), a frame, up, a frame\n"
           "  tap @TAG[/TAG...]   tap the centre of the first visible node with the tag (then inside it ...)\n"
           "  down X Y, move X Y, up X Y   one touch event and a frame each (drags)\n"
           "  wait SECONDS        run frames of the animation interval for that long (at most " +
           std::to_string(static_cast<long>(runner::kMaxWaitSeconds)) +
           ")\n"
           "  frames N            run N frames (at most " +
           std::to_string(runner::kMaxFrames) +
           ")\n"
           "  key back|menu       press a device key, then a frame\n"
           "  key tab|left|right|up|down   move the focus ring, then a frame\n"
           "  key enter|space     press the button in the ring (down, a frame, up, a frame)\n"
           "  pad a|b|left|right|up|down   a game controller's button: A presses, B is the back key\n"
           "  background, foreground   the application leaves or returns to the foreground\n"
           "  surface             the drawing surface is re-created (start-up entry again)\n"
           "  resize WxH          the window becomes W x H pixels; the game lays itself out again\n"
           "  shot FILE           PNG of the window as shown\n"
           "  dump FILE|-         JSON of the play record, settings and the running scene's nodes\n"
           "  quit                end the run\n"
           "\n"
           "Environment:\n"
           "  JAVA_HOME               where the Java VM's lib/server/libjvm.so is looked for first\n"
           "  DRESSUP_LIBJVM          the one libjvm to load (no other place is tried)\n"
           "  DRESSUP_HOST_CLASSPATH  the host's classes (default: the jar the build made)\n";
}

} // namespace desktop
