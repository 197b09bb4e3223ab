/*
 * Gives a test its own engine context and temporary folder and drives the game by hand, a sixtieth
 * of a second per frame. The constructor makes the context current before it asks for the shared
 * engine objects, and endRun() drops it and brings the previous one back. Touches go to the view
 * and are followed by a frame, and time passes through step(). Log lines and audio calls are
 * collected on the way for the tests to search.
 */
#include "EngineHarness.h"

#include "engine/core/Context.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/scene/Node.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Scene.h"
#include "engine/render/View.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace testsupport {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string makeTemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "dressup-test-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's in place, so it needs the string's own
    // buffer.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    // The slash is part of the path because users append a file name directly.
    return pattern + "/";
}

} // namespace

EngineHarness::EngineHarness(int width, int height, bool withRenderer)
{
    using namespace engine;
    m_context = std::make_unique<Context>();
    m_previous = Context::makeCurrent(m_context.get());
    // Set before the rest of the setup, so lines logged during it are kept too. It captures this,
    // so the destructor has to remove it.
    m_logObserver = addLogObserver([this](const std::string& line) { logLines.push_back(line); });

    Director* director = Director::instance();
    View* view = View::shared();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    if (withRenderer) {
        m_ownedDevice = RenderDevice::createSoftware(width, height);
        m_device = m_ownedDevice.get();
    }
    view->setRenderDevice(m_device);
    director->setView(view);
    director->setDrawingEnabled(false);

    AudioPlayer::shared()->open(true);
    AudioPlayer::shared()->setObserver([this](const AudioCall& call) { audioCalls.push_back(call); });

    m_writable = makeTemporaryFolder();
    FileUtils* files = FileUtils::shared();
    files->setWritablePath(m_writable);
    const char* assets = std::getenv("DRESSUP_ASSET_DIR");
    // An unset variable and an empty one both give no search path.
    files->setSearchPaths(assets && *assets ? std::vector<std::string>{assets} : std::vector<std::string>{});
}

EngineHarness::~EngineHarness()
{
    // The context goes before the device, because its view was given a plain pointer to that
    // device.
    endRun();
    m_ownedDevice.reset();
    engine::removeLogObserver(m_logObserver);
    std::error_code ignored;
    // The error code takes a failed removal, which would otherwise throw out of a destructor.
    std::filesystem::remove_all(m_writable, ignored);
}

void EngineHarness::endRun()
{
    // A test may end the run itself; the destructor's call then finds no context and returns.
    if (!m_context) return;
    // Destroyed while still current, so whatever is torn down with it does not run against the
    // previous context.
    m_context.reset();
    engine::Context::makeCurrent(m_previous);
}

void EngineHarness::step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        engine::Director::instance()->mainLoop(kFrame);
        if (afterEachFrame) afterEachFrame();
    }
}

// Rounds up, so a part of a frame counts as a whole one: 0.51 s is 30.6 frames and runs 31.
void EngineHarness::advance(float seconds)
{
    // The small bias keeps 0.5 s at 30 frames, not 31.
    step(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f)));
}

// Takes two frames, one with the touch down and one after it lifts, so the game gets a frame in
// the pressed state.
void EngineHarness::tap(float x, float y)
{
    touchDown(x, y);
    touchUp(x, y);
}

void EngineHarness::touchDown(float x, float y, int id)
{
    engine::View::shared()->handleTouchBegan(id, x, y);
    step();
}

void EngineHarness::touchMove(float x, float y, int id)
{
    engine::View::shared()->handleTouchMoved(id, x, y);
    step();
}

void EngineHarness::touchUp(float x, float y, int id)
{
    engine::View::shared()->handleTouchEnded(id, x, y);
    step();
}

void EngineHarness::tapNode(engine::Node* node)
{
    const engine::Vec2 p = windowPointOf(node);
    tap(p.x, p.y);
}

// Takes the middle of the node's content in its own coordinates, then goes through the world to
// window pixels, so a moved or scaled parent is accounted for.
engine::Vec2 EngineHarness::windowPointOf(engine::Node* node) const
{
    const engine::Size size = node->getContentSize();
    const engine::Vec2 world = node->convertToWorldSpace({size.width / 2, size.height / 2});
    return engine::Director::instance()->sceneToView(world);
}

void EngineHarness::resize(int width, int height)
{
    // Without a renderer there is no surface to resize, and the director alone learns the new
    // size.
    if (m_device) m_device->resizeSurface(width, height);
    engine::Director::instance()->setWinSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
}

void EngineHarness::runScene(engine::Scene* scene)
{
    engine::Director* director = engine::Director::instance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    // Runs one frame so the director can take up the scene before the test goes on.
    step();
}

// The file has to match exactly, while logged() accepts a part of a line.
int EngineHarness::effectCount(const std::string& file) const
{
    int count = 0;
    for (const auto& call : audioCalls)
        if (call.call == "playEffect" && call.file == file) ++count;
    return count;
}

bool EngineHarness::logged(const std::string& fragment) const
{
    for (const auto& line : logLines)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace testsupport
