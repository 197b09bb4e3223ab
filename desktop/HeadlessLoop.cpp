/*
 * Plays a session on a software surface, without a window. open() builds the surface and applies
 * the options, run() or runInteractive() passes commands to the session's script driver, and
 * close() takes the run down. m_device marks the loop as open, so a second close() does nothing.
 */
#include "desktop/HeadlessLoop.h"

#include "desktop/Session.h"
#include "engine/scene/Director.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderDevice.h"

namespace desktop {

HeadlessLoop::HeadlessLoop(Session& session) : m_session(session) {}

HeadlessLoop::~HeadlessLoop()
{
    close();
}

bool HeadlessLoop::open(std::string& error)
{
    const Options& options = m_session.options();
    m_device = engine::RenderDevice::createSoftware(options.width, options.height);
    if (!m_device) {
        error = "cannot make a software drawing surface of " + std::to_string(options.width) + "x" +
                std::to_string(options.height);
        return false;
    }
    // The core gets a plain pointer while m_device keeps ownership, so the device is released last
    // in close().
    m_session.core().setSurface(m_device.get());
    m_session.core().focus().setScanInterval(options.scanSeconds);
    // Drawing only the changes still needs drawing enabled, so either option turns it on.
    engine::Director::instance()->setDrawingEnabled(options.drawFrames || options.drawChanges);
    engine::Director::instance()->setDrawChangesOnly(options.drawChanges);
    m_session.surfaceCreated(options.width, options.height);
    return true;
}

void HeadlessLoop::close()
{
    if (!m_device)
        return;
    m_session.close();
    // Scenes, textures, fonts and sounds go now, while the render device is
    // here and before the runner quits the font library and SDL; then the
    // run's context itself.
    engine::Engine::shutdown();
    m_session.endRun();
    m_device.reset();
}

int HeadlessLoop::run(const std::vector<runner::ScriptCommand>& commands, const std::string& scriptName)
{
    for (const runner::ScriptCommand& command : commands) {
        runner::ScriptDriver::Outcome outcome = m_session.core().driver().execute(command, false);
        if (!outcome.ok) {
            std::fprintf(stderr, "dressup: %s line %d: '%s': %s\n", scriptName.c_str(), command.line,
                         command.text.c_str(), outcome.error.c_str());
            // The first failing command ends the run with 1; a quit command ends it early with 0.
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
        // Input that ends without a newline still has its last line answered; only an empty
        // remainder is dropped.
        if (c == EOF && line.empty())
            break;
        bool quit = false;
        // Blank lines are passed on and counted too, so numbers match the input, starting at 1.
        std::string answer = m_session.core().driver().answerLine(line, ++number, quit);
        if (!answer.empty())
            std::fprintf(out, "%s\n", answer.c_str());
        if (quit)
            break;
        // Flushed after each line so that a program on the other end of a pipe can read the answer
        // before it sends more.
        std::fflush(out);
        if (c == EOF)
            break;
    }
    std::fflush(out);
    return 0;
}

} // namespace desktop
