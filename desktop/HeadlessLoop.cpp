#include "desktop/HeadlessLoop.h"

#include "desktop/Session.h"
#include "engine/Director.h"
#include "engine/RenderDevice.h"
#include "engine/View.h"

namespace desktop {

HeadlessLoop::HeadlessLoop(Session& session) : m_session(session), m_driver(*this, session.game()) {}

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
    m_session.endRun();
    engine::View::shared()->setRenderDevice(nullptr);
    m_device.reset();
}

void HeadlessLoop::beginFrame()
{
    m_session.beginFrame();
}

void HeadlessLoop::endFrame()
{
    m_session.drainHostCalls();
    // No one here answers the exit question; its host call is in the trace.
    m_session.takeExitRequest();
}

void HeadlessLoop::enterBackground()
{
    m_session.enterBackground();
}

void HeadlessLoop::enterForeground()
{
    m_session.enterForeground();
}

void HeadlessLoop::recreateSurface()
{
    // As when a phone's GL context is lost: every device texture goes,
    // then the host calls the start-up entry again with the same size.
    m_device->resetDeviceTextures();
    m_device->invalidateState();
    m_session.surfaceCreated(m_width, m_height);
}

engine::Image HeadlessLoop::captureFrame()
{
    engine::Director::instance()->drawScene();
    return m_device->readPixels();
}

bool HeadlessLoop::logsInput() const
{
    return m_session.options().logInput;
}

int HeadlessLoop::run(const std::vector<runner::ScriptCommand>& commands, const std::string& scriptName)
{
    for (const runner::ScriptCommand& command : commands) {
        runner::ScriptDriver::Outcome outcome = m_driver.execute(command, false);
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
        bool quit = false;
        std::string answer = m_driver.answerLine(line, ++number, quit);
        if (!answer.empty())
            std::fprintf(out, "%s\n", answer.c_str());
        if (quit)
            break;
        std::fflush(out);
        if (c == EOF)
            break;
    }
    std::fflush(out);
    return 0;
}

} // namespace desktop
