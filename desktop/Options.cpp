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
};

bool takesValue(const std::string& name)
{
    for (const char* valued : kValued) {
        if (name == valued)
            return true;
    }
    return false;
}

bool parseInt(const std::string& text, long& out)
{
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// "WxH" with both sides from 1 to 16384 pixels.
bool parseSize(const std::string& text, int& width, int& height)
{
    auto cross = text.find('x');
    if (cross == std::string::npos)
        return false;
    long w = 0;
    long h = 0;
    if (!parseInt(text.substr(0, cross), w) || !parseInt(text.substr(cross + 1), h))
        return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace

bool Options::fail(std::string message)
{
    m_error = std::move(message);
    return false;
}

bool Options::apply(const std::string& name, const std::string& value)
{
    if (value.empty())
        return fail(name + " wants a value");
    if (name == "--size") {
        if (!parseSize(value, width, height))
            return fail("--size wants WxH in pixels (for example 960x640), not '" + value + "'");
        sizeGiven = true;
    } else if (name == "--assets") {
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
        jvmOptions.push_back(value);
    } else if (name == "--seed") {
        long number = 0;
        if (!parseInt(value, number))
            return fail("--seed wants a whole number, not '" + value + "'");
        seed = number;
    }
    return true;
}

Options::Outcome Options::parse(int argc, const char* const* argv)
{
    assets = InstallLayout::assetFolder();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string name = arg;
        std::optional<std::string> value;
        if (auto equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        if (name == "--help" || name == "-h")
            return Outcome::Help;
        if (takesValue(name)) {
            if (!value) {
                // "--script --trace t": the value is missing, not "--trace".
                if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) {
                    fail(name + " wants a value");
                    return Outcome::Error;
                }
                value = argv[++i];
            }
            if (!apply(name, *value))
                return Outcome::Error;
            continue;
        }
        if (value) {
            fail(name + " takes no value");
            return Outcome::Error;
        }
        if (name == "--headless")
            headless = true;
        else if (name == "--draw-frames")
            drawFrames = true;
        else if (name == "--draw-changes")
            drawChanges = true;
        else if (name == "--no-host")
            noHost = true;
        else if (name == "--log-input")
            logInput = true;
        else if (name == "--mute")
            mute = true;
        else {
            fail("unknown option '" + arg + "' (see --help)");
            return Outcome::Error;
        }
    }
    if (script && !headless) {
        fail("--script runs only with --headless");
        return Outcome::Error;
    }
    if (drawFrames && !headless) {
        fail("--draw-frames runs only with --headless (a window draws every frame)");
        return Outcome::Error;
    }
    if (drawChanges && (!headless || drawFrames)) {
        fail("--draw-changes runs only with --headless, without --draw-frames");
        return Outcome::Error;
    }
    return Outcome::Run;
}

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
           "  --mute              start with music and sound effects off\n"
           "  --log-input         write each touch and key to standard error\n"
           "  --help              this text\n"
           "\n"
           "Keys in the window:\n"
           "  Escape              the back key: asks whether to quit\n"
           "  F1                  the menu key\n"
           "  F11, Alt+Enter      fullscreen on or off\n"
           "  M                   sound (music and effects) off or on\n"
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
