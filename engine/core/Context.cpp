/*
 * Builds the engine's parts for one run, tears them down, and switches which context current()
 * answers with. The destructor and endRun() both make their own context current while they work,
 * so that objects being destroyed reach this run's parts and not another's.
 */
#include "engine/core/Context.h"

#include "engine/services/Audio.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "engine/core/Object.h"
#include "engine/services/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/render/View.h"

namespace engine {

namespace {

Context* g_current = nullptr;

Context& defaultContext()
{
    // Never destroyed: nodes may still reach the engine from static destructors.
    static Context* context = new Context();
    return *context;
}

} // namespace

Context::Context()
    : m_files(std::make_unique<FileUtils>()),
      m_settings(std::make_unique<Settings>()),
      m_notifications(std::make_unique<NotificationCenter>()),
      m_view(std::make_unique<View>()),
      m_audio(new AudioPlayer()),
      m_textures(std::make_unique<TextureCache>()),
      m_director(new Director())
{
}

Context::~Context()
{
    Context* before = makeCurrent(this);
    // endRun() puts back the context it found, which is this one, so the resets below still run
    // with it current.
    endRun();
    m_director.reset();
    m_textures.reset();
    m_audio.reset();
    m_view.reset();
    m_notifications.reset();
    m_settings.reset();
    m_files.reset();
    // Restoring this context when it was already current would leave a dangling pointer; null
    // selects the default one.
    makeCurrent(before == this ? nullptr : before);
}

void Context::endRun()
{
    Context* before = makeCurrent(this);
    // Scenes and nodes first: their destructors still reach the textures,
    // the audio and the director.
    m_director->endRun();
    while (AutoreleasePool::pending() > 0) AutoreleasePool::drain();
    // Draining after each entry releases what its destructor autoreleased while older state still
    // exists. The inner loop repeats because a drain can itself add objects.
    while (!m_state.empty()) {
        m_state.pop_back();
        while (AutoreleasePool::pending() > 0) AutoreleasePool::drain();
    }
    m_textures->removeAllTextures();
    m_audio->close();
    makeCurrent(before);
}

Context& Context::current()
{
    return g_current ? *g_current : defaultContext();
}

Context* Context::makeCurrent(Context* context)
{
    Context* before = g_current;
    g_current = context;
    return before;
}

} // namespace engine
