/*
 * Runs parsed script commands against the game. answerLine() parses a line and passes it to
 * execute(), which feeds input to the view or the focus ring, steps frames, or asks the Target for
 * surface and life cycle work. Touches, keys and focus actions are each followed by a frame, so
 * the game has reacted before the next command runs. Failures come back as text in the Outcome,
 * and shots and dumps first check that they would not land on the game's own files.
 */
#include "runner/ScriptDriver.h"

#include "runner/NodeLocator.h"
#include "runner/SceneDump.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/render/View.h"
#include "game/uikit/PictureThumbnail.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace runner {

namespace {

using runner::ScriptCommand;

// The one finger a script touches with.
constexpr int kScriptTouch = 0;

const char* touchName(ScriptCommand::Kind kind)
{
    switch (kind) {
    case ScriptCommand::Kind::Down: return "began";
    case ScriptCommand::Kind::Move: return "moved";
    default: return "ended";
    }
}

// The names of the files the game and its runners keep in the writable
// folder: the settings, the window's preferences, the lock, the saved
// pictures "<n>.png" and their thumbnails, and the e-mail picture.
bool isGameFileName(const std::string& name)
{
    static constexpr const char* kNames[] = {"settings.txt", "preferences.txt", ".dressup.lock", "screen.png"};
    for (const char* own : kNames)
        if (name == own) return true;
    if (PictureThumbnail::isThumbnailName(name)) return true;
    constexpr std::string_view kPng = ".png";
    if (name.size() <= kPng.size() || name.compare(name.size() - kPng.size(), kPng.size(), kPng) != 0)
        return false;
    // The first character that is no digit must be the dot of the ending: in "12.png" it is at 2,
    // and 6 - 4 = 2. "a.png" gives 0 against 1 and "1.2.png" gives 1 against 3, so neither counts
    // as a saved picture.
    return name.find_first_not_of("0123456789") == name.size() - kPng.size();
}

// True when `file`, followed through links, is one of the game's own files
// in its writable folder: a shot or a dump there would replace it.
bool isGameOwnFile(const std::string& file)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // The weak form accepts a path whose last parts do not exist yet, as a new shot's does. The
    // name is tested after links are resolved, so a link called "x.png" that leads to the settings
    // file is still recognised.
    const fs::path target = fs::weakly_canonical(fs::absolute(file, error), error);
    if (error || !isGameFileName(target.filename().string())) return false;
    fs::path data(engine::FileUtils::shared()->getWritablePath());
    // A path ending in a slash has no file name, and "/data/" would never equal the parent "/data"
    // of a file in it; parent_path() takes the slash off.
    if (!data.has_filename()) data = data.parent_path();
    const fs::path folder = fs::weakly_canonical(fs::absolute(data, error), error);
    return !error && target.parent_path() == folder;
}

} // namespace

// The game gets the fixed interval as its elapsed time, not a measured one, which makes runs
// repeatable. The host is pumped first so that its reports count in this frame, and the focus ring
// advances by the same interval before the frame is closed.
void ScriptDriver::step(long frames)
{
    engine::Director& director = *engine::Director::instance();
    for (long i = 0; i < frames; ++i) {
        m_target.beginFrame();
        director.mainLoop(static_cast<float>(director.getAnimationInterval()));
        m_focus.advance(director.getAnimationInterval());
        m_target.endFrame();
    }
}

void ScriptDriver::touch(ScriptCommand::Kind kind, float x, float y)
{
    if (m_target.logsInput())
        std::fprintf(stderr, "dressup: input: touch %s %d %g %g\n", touchName(kind), kScriptTouch, x, y);
    engine::View& view = *engine::View::shared();
    switch (kind) {
    case ScriptCommand::Kind::Down: view.handleTouchBegan(kScriptTouch, x, y); break;
    case ScriptCommand::Kind::Move: view.handleTouchMoved(kScriptTouch, x, y); break;
    default: view.handleTouchEnded(kScriptTouch, x, y); break;
    }
    // One frame passes after each phase, so a Down and an Up never fall into the same frame. A
    // Down with no Up leaves the finger on the screen across later commands.
    step();
}

bool ScriptDriver::tapNode(const std::vector<int>& tags, std::string& error)
{
    engine::Director& director = *engine::Director::instance();
    int missing = 0;
    engine::Node* node = runner::NodeLocator::find(director.getRunningScene(), tags, missing);
    if (!node) {
        error = "no visible node with tag " + std::to_string(missing);
        // A node may be missing only because its scene is still coming in, so the message says
        // when a transition is running.
        if (director.isInTransition())
            error += " (a scene transition is running)";
        return false;
    }
    // The box is worked out once, before the press. The frame after Down may move or remove the
    // node, so Up reuses the same point and does not touch the node again.
    runner::WindowRect rect = runner::SceneDump::windowRect(*node, director.getWinSize().height);
    touch(ScriptCommand::Kind::Down, rect.centreX(), rect.centreY());
    touch(ScriptCommand::Kind::Up, rect.centreX(), rect.centreY());
    return true;
}

bool ScriptDriver::shot(const std::string& file, std::string& error)
{
    // Checked before the capture, so a refused shot draws nothing.
    if (isGameOwnFile(file)) {
        error = "'" + file + "' is one of the game's own files; a shot never replaces it";
        return false;
    }
    engine::Image image = m_target.captureFrame();
    if (!image.saveToFile(file)) {
        error = "cannot write the picture '" + file + "'";
        return false;
    }
    return true;
}

bool ScriptDriver::dumpTo(const std::string& file, std::string& error)
{
    if (isGameOwnFile(file)) {
        error = "'" + file + "' is one of the game's own files; a dump never replaces it";
        return false;
    }
    // The text is complete before the file is opened, because opening with "w" empties what was
    // there.
    std::string json = runner::SceneDump::dump(m_game);
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) {
        error = "cannot write the dump '" + file + "': " + std::strerror(errno);
        return false;
    }
    std::fputs(json.c_str(), out);
    std::fputc('\n', out);
    // Buffered text may reach the disk only on closing, so a full disk can show up here first.
    if (std::fclose(out) != 0) {
        error = "cannot write the dump '" + file + "'";
        return false;
    }
    return true;
}

// An Outcome starts as a success answering "ok", so commands that cannot fail leave it alone and
// the others overwrite `ok` and `error`.
ScriptDriver::Outcome ScriptDriver::execute(const ScriptCommand& command, bool answerDump)
{
    using Kind = ScriptCommand::Kind;
    Outcome outcome;
    engine::Director& director = *engine::Director::instance();
    switch (command.kind) {
    case Kind::Tap:
        touch(Kind::Down, command.x, command.y);
        touch(Kind::Up, command.x, command.y);
        break;
    case Kind::TapNode:
        outcome.ok = tapNode(command.tags, outcome.error);
        break;
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        touch(command.kind, command.x, command.y);
        break;
    case Kind::Wait:
        // Seconds become the nearest whole number of frames: at an interval of 1/60, 0.5 s is 30
        // frames, and a wait under half a frame steps none.
        step(std::lround(command.seconds / director.getAnimationInterval()));
        break;
    case Kind::Frames:
        step(command.frames);
        break;
    case Kind::Key:
        if (m_target.logsInput())
            std::fprintf(stderr, "dressup: input: key %s\n", command.key == engine::Key::Back ? "back" : "menu");
        engine::View::shared()->handleKey(command.key);
        step();
        break;
    case Kind::Focus:
        m_focus.act(command.focus);
        step();
        break;
    case Kind::Press:
        // Down for a frame, as a tap is: the button shows its pressed look.
        m_focus.act(FocusInput::Action::PressDown);
        step();
        m_focus.act(FocusInput::Action::PressUp);
        step();
        break;
    case Kind::Background:
        m_target.enterBackground();
        break;
    case Kind::Foreground:
        m_target.enterForeground();
        break;
    case Kind::Surface:
        m_target.recreateSurface();
        break;
    case Kind::Resize:
        outcome.ok = m_target.resizeSurface(command.width, command.height, outcome.error);
        break;
    case Kind::Shot:
        outcome.ok = shot(command.file, outcome.error);
        break;
    case Kind::Dump:
        // A file name of "-" means no file: the JSON becomes the answer or goes to standard
        // output, where the check for the game's own files has no part.
        if (command.file != "-")
            outcome.ok = dumpTo(command.file, outcome.error);
        else if (answerDump)
            outcome.answer = runner::SceneDump::dump(m_game);
        else
            std::printf("%s\n", runner::SceneDump::dump(m_game).c_str());
        break;
    case Kind::Quit:
        outcome.quit = true;
        break;
    }
    // Commands that step no frame, such as a trip to the background or a resize, also cause host
    // calls, and this traces them. It runs after failed commands too.
    m_target.endFrame();
    return outcome;
}

std::string ScriptDriver::answerLine(std::string_view line, int number, bool& quit)
{
    quit = false;
    std::optional<ScriptCommand> command;
    std::string error;
    // A line that does not parse is answered before anything runs, so the game stays as it was and
    // `quit` stays false.
    if (!runner::ScriptParser::parseLine(line, number, command, error))
        return "error: line " + std::to_string(number) + ": " + error;
    if (!command)
        return "";
    // The dump is asked for as the answer, so the caller gets the JSON in place of "ok".
    Outcome outcome = execute(*command, true);
    quit = outcome.quit;
    if (outcome.ok)
        return outcome.answer;
    return "error: line " + std::to_string(number) + ": '" + command->text + "': " + outcome.error;
}

} // namespace runner
