// The native start-up entry: launch on the first surface, reload on later ones.
#include "shell/StartupEntry.h"

#include "engine/core/Application.h"
#include "engine/scene/Director.h"
#include "engine/render/Graphics.h"
#include "engine/services/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/render/View.h"
#include "shell/AppDelegate.h"

namespace game {

namespace {

// The one delegate of the process; never deleted.
AppDelegate* g_delegate = nullptr;

// The host re-created its drawing surface: rebuild what lived on the old one.
void reloadDrawingResources()
{
    engine::graphics::initPrimitives();
    engine::graphics::invalidateStateCache();
    engine::graphics::reloadDeviceTextures();
    engine::TextureCache::shared()->reloadAllTextures();
    engine::NotificationCenter::shared()->postNotification("event_come_to_foreground", nullptr);
    engine::Director::instance()->restoreDrawingDefaults();
}

} // namespace

void startup(int width, int height)
{
    if (engine::Director::instance()->getView() != nullptr) {
        reloadDrawingResources();
        return;
    }
    engine::View::shared()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    if (!g_delegate) g_delegate = new AppDelegate();
    engine::Application::shared()->run();
}

} // namespace game

extern "C" JNIEXPORT void JNICALL Java_org_scenegraph_engine_EngineRenderer_nativeInit(JNIEnv* env, jobject thiz,
                                                                                      jint w, jint h)
{
    game::startup(w, h);
}
