#include "scenes/display/Dog_DisplayScene.h"

#include "uikit/SceneComposer.h"

namespace {

constexpr DisplaySceneDesign kDesign{GameTypeDog, 0.52, 0.52, "dog_ui_yy.png", 0.52, 0.15};

} // namespace

Dog_DisplayScene::Dog_DisplayScene() : DisplayScene(kDesign) {}

engine::Scene* Dog_DisplayScene::scene(engine::Sprite* sprite)
{
    return SceneComposer::compose<Dog_DisplayScene>(sprite);
}

Dog_DisplayScene* Dog_DisplayScene::create()
{
    return engine::createAutoreleased<Dog_DisplayScene>();
}
