#include "scenes/display/Bear_DisplayScene.h"

#include "uikit/SceneComposer.h"

namespace {

constexpr DisplaySceneDesign kDesign{GameTypeBear, 0.54, 0.5, "bear_ui_yyt.png", 0.5, 0.15};

} // namespace

Bear_DisplayScene::Bear_DisplayScene() : DisplayScene(kDesign) {}

engine::Scene* Bear_DisplayScene::scene(engine::Sprite* sprite)
{
    return SceneComposer::compose<Bear_DisplayScene>(sprite);
}

Bear_DisplayScene* Bear_DisplayScene::create()
{
    return engine::createAutoreleased<Bear_DisplayScene>();
}
