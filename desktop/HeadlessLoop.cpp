#include "desktop/HeadlessLoop.h"

#include "desktop/NodeLocator.h"
#include "desktop/SceneDump.h"
#include "desktop/Session.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "engine/View.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace desktop {

namespace {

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

} // namespace

HeadlessLoop::HeadlessLoop(Session& session) : m_session(session) {}

HeadlessLoop::~HeadlessLoop()
{
    close();
}

bool HeadlessLoop::open(std::string& error)
{
    m_width = m_session.options().width;
    m_height = m_session.options().height;
    m_device = engine::RenderDevice::createSoftware(m_width, m_height);
    if (!m_device) {
        error = "cannot make a software drawing surface of " + std::to_string(m_width) + "x" +
                std::to_string(m_height);
        return false;
    }
    engine::View::shared()->setRenderDevice(m_device.get());
    const Options& options = m_session.options();
    engine::Director::instance()->setDrawingEnabled(options.drawFrames || options.drawChanges);
    engine::Director::instance()->setDrawChangesOnly(options.drawChanges);
    m_session.surfaceCreated(m_width, m_height);
    return true;
}

void HeadlessLoop::close()
{
    if (!m_device)
        return;
    m_session.close();
    engine::Director::instance()->reset();
    engine::View::shared()->setRenderDevice(nullptr);
    m_device.reset();
}

void HeadlessLoop::step(long frames)
{
    engine::Director& director = *engine::Director::instance();
    for (long i = 0; i < frames; ++i) {
        m_session.beginFrame();
        director.mainLoop(static_cast<float>(director.getAnimationInterval()));
        m_session.drainHostCalls();
        // No one here answers the exit question; its host call is in the trace.
        m_session.takeExitRequest();
    }
}

void HeadlessLoop::touch(ScriptCommand::Kind kind, float x, float y)
{
    if (m_session.options().logInput)
        std::fprintf(stderr, "dressup: input: touch %s %d %g %g\n", touchName(kind), kScriptTouch, x, y);
    engine::View& view = *engine::View::shared();
    switch (kind) {
    case ScriptCommand::Kind::Down: view.handleTouchBegan(kScriptTouch, x, y); break;
    case ScriptCommand::Kind::Move: view.handleTouchMoved(kScriptTouch, x, y); break;
    default: view.handleTouchEnded(kScriptTouch, x, y); break;
    }
    step();
}

bool HeadlessLoop::tapNode(const std::vector<int>& tags, std::string& error)
{
    engine::Director& director = *engine::Director::instance();
    int missing = 0;
    engine::Node* node = NodeLocator::find(director.getRunningScene(), tags, missing);
    if (!node) {
        error = "no visible node with tag " + std::to_string(missing);
        if (director.isInTransition())
            error += " (a scene transition is running)";
        return false;
    }
    WindowRect rect = SceneDump::windowRect(*node, director.getWinSize().height);
    touch(ScriptCommand::Kind::Down, rect.centreX(), rect.centreY());
    touch(ScriptCommand::Kind::Up, rect.centreX(), rect.centreY());
    return true;
}

bool HeadlessLoop::shot(const std::string& file, std::string& error)
{
    engine::Director::instance()->drawScene();
    engine::Image image = m_device->readPixels();
    if (!image.saveToFile(file)) {
        error = "cannot write the picture '" + file + "'";
        return false;
    }
    return true;
}

bool HeadlessLoop::dumpTo(const std::string& file, std::string& error)
{
    std::string json = SceneDump::dump();
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) {
        error = "cannot write the dump '" + file + "': " + std::strerror(errno);
        return false;
    }
    std::fputs(json.c_str(), out);
    std::fputc('\n', out);
    if (std::fclose(out) != 0) {
        error = "cannot write the dump '" + file + "'";
        return false;
    }
    return true;
}

HeadlessLoop::Outcome HeadlessLoop::execute(const ScriptCommand& command, bool answerOnStdout)
{
    using Kind = ScriptCommand::Kind;
    Outcome outcome;
    outcome.answer = "ok";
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
        step(std::lround(command.seconds / director.getAnimationInterval()));
        break;
    case Kind::Frames:
        step(command.frames);
        break;
    case Kind::Key:
        if (m_session.options().logInput)
            std::fprintf(stderr, "dressup: input: key %s\n", command.key == engine::Key::Back ? "back" : "menu");
        engine::View::shared()->handleKey(command.key);
        step();
        break;
    case Kind::Background:
        m_session.enterBackground();
        break;
    case Kind::Foreground:
        m_session.enterForeground();
        break;
    case Kind::Surface:
        // As when a phone's GL context is lost: every device texture goes,
        // then the host calls the start-up entry again with the same size.
        m_device->resetDeviceTextures();
        m_device->invalidateState();
        m_session.surfaceCreated(m_width, m_height);
        break;
    case Kind::Shot:
        outcome.ok = shot(command.file, outcome.error);
        break;
    case Kind::Dump:
        if (command.file == "-") {
            if (answerOnStdout)
                outcome.answer = SceneDump::dump();
            else
                std::printf("%s\n", SceneDump::dump().c_str());
        } else {
            outcome.ok = dumpTo(command.file, outcome.error);
        }
        break;
    case Kind::Quit:
        outcome.quit = true;
        break;
    }
    m_session.drainHostCalls();
    return outcome;
}

int HeadlessLoop::run(const std::vector<ScriptCommand>& commands, const std::string& scriptName)
{
    for (const ScriptCommand& command : commands) {
        Outcome outcome = execute(command, false);
        if (!outcome.ok) {
            std::fprintf(stderr, "dressup: %s line %d: '%s': %s\n", scriptName.c_str(), command.line,
                         command.text.c_str(), outcome.error.c_str());
            return 1;
        }
        if (outcome.quit)
            break;
    }
    return 0;
}

int HeadlessLoop::runInteractive(std::FILE* in, std::FILE* out)
{
    std::string line;
    int number = 0;
    int c = 0;
    while (true) {
        line.clear();
        while ((c = std::fgetc(in)) != EOF && c != '\n')
            line += static_cast<char>(c);
        if (c == EOF && line.empty())
            break;
        ++number;
        std::optional<ScriptCommand> command;
        std::string error;
        if (!ScriptParser::parseLine(line, number, command, error)) {
            std::fprintf(out, "error: line %d: %s\n", number, error.c_str());
        } else if (command) {
            Outcome outcome = execute(*command, true);
            if (outcome.ok)
                std::fprintf(out, "%s\n", outcome.answer.c_str());
            else
                std::fprintf(out, "error: line %d: '%s': %s\n", number, command->text.c_str(), outcome.error.c_str());
            if (outcome.quit)
                break;
        }
        std::fflush(out);
        if (c == EOF)
            break;
    }
    std::fflush(out);
    return 0;
}

} // namespace desktop
