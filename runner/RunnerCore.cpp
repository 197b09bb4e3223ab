/*
 * Holds one run of the game together: the engine context, the trace, the surface size and the
 * calls to the back end's host. A run goes from construction through setSurface() and
 * surfaceCreated() to frames, then close() and endRun(). Host calls pile up in the host until
 * drainHostCalls() moves them into the trace, so the life cycle steps and the frame end drain them
 * before telling the host to go on.
 */
#include "runner/RunnerCore.h"

#include "engine/core/Context.h"
#include "engine/scene/Director.h"
#include "engine/render/RenderDevice.h"
#include "engine/services/Settings.h"
#include "engine/render/View.h"
#include "game/shell/StartupEntry.h"
#include "runner/PictureSetChoice.h"

namespace runner {

RunnerCore::RunnerCore(Host& host, const game::GameInspector& game)
    : m_host(host), m_context(std::make_unique<engine::Context>()), m_trace(game), m_driver(*this, game, m_focus)
{
    engine::Context::makeCurrent(m_context.get());
}

RunnerCore::~RunnerCore()
{
    // close() flushes settings through the engine, so it must come while the context endRun()
    // destroys is still there.
    close();
    endRun();
}

bool RunnerCore::openTrace(const std::string& path, std::string& error)
{
    if (!m_trace.open(path, error))
        return false;
    // Host calls already waiting are traced ahead of the next line, which keeps the trace in the
    // order things happened.
    m_trace.setBeforeLine([this] { drainHostCalls(); });
    m_trace.attach();
    return true;
}

void RunnerCore::setSurface(engine::RenderDevice* device)
{
    m_device = device;
    engine::View::shared()->setRenderDevice(device);
}

void RunnerCore::surfaceCreated(int width, int height)
{
    m_width = width;
    m_height = height;
    m_started = true;
    // The picture set is settled before the start-up entry runs, so what that loads comes from the
    // right set at once.
    PictureSetChoice::apply(m_width, m_height);
    if (!m_host.startSurface(m_width, m_height))
        game::startup(m_width, m_height);
    drainHostCalls();
}

void RunnerCore::recreateSurface(bool deviceLost)
{
    // Uses the device given to setSurface() and the size kept from the last surfaceCreated() or
    // windowResized().
    if (deviceLost)
        m_device->resetDeviceTextures();
    m_device->invalidateState();
    surfaceCreated(m_width, m_height);
}

void RunnerCore::windowResized(int width, int height)
{
    m_width = width;
    m_height = height;
    PictureSetChoice::apply(m_width, m_height);
    engine::Director::instance()->setWinSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
}

bool RunnerCore::resizeSurface(int width, int height, std::string& error)
{
    if (!m_device || !m_device->isOffscreen()) {
        error = "the window has its own size here; resize it instead";
        return false;
    }
    if (!m_device->resizeSurface(width, height)) {
        error = "cannot make a drawing surface of " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    windowResized(width, height);
    return true;
}

void RunnerCore::beginFrame()
{
    m_host.pump();
}

void RunnerCore::endFrame()
{
    drainHostCalls();
    m_host.afterFrame();
}

void RunnerCore::drainHostCalls()
{
    for (const std::string& record : m_host.drainRecords())
        m_trace.hostCall(record);
}

void RunnerCore::enterBackground()
{
    // False means the state did not change, so a repeated request neither drains nor tells the
    // host again.
    if (!m_lifecycle.enterBackground())
        return;
    drainHostCalls();
    m_host.wentToBackground();
}

void RunnerCore::enterForeground()
{
    if (m_lifecycle.enterForeground())
        drainHostCalls();
}

engine::Image RunnerCore::captureFrame()
{
    engine::Director::instance()->drawScene();
    return m_device->readPixels();
}

void RunnerCore::close()
{
    if (m_closed || !m_context)
        return;
    m_closed = true;
    if (m_started) {
        engine::Settings::shared()->flush();
        drainHostCalls();
        m_host.flushStorage();
    }
    // Detached only after the last host calls are drained, and before the file is closed.
    m_trace.detach();
    m_trace.close();
}

void RunnerCore::endRun()
{
    if (!m_context)
        return;
    m_trace.detach();
    m_context.reset();
    m_device = nullptr;
}

} // namespace runner
