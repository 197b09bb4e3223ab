#include "scenes/display/Rabbit_DisplayScene.h"

#include "uikit/SceneComposer.h"

namespace {

constexpr DisplaySceneDesign kDesign{GameTypeRabbit, 0.5, 0.5, "rabbit_ui_yyt_1.png", 0.51, 0.16};

} // namespace

Rabbit_DisplayScene::Rabbit_DisplayScene() : DisplayScene(kDesign) {}

engine::Scene* Rabbit_DisplayScene::scene(engine::Sprite* sprite)
{
    return SceneComposer::compose<Rabbit_DisplayScene>(sprite);
}

Rabbit_DisplayScene* Rabbit_DisplayScene::create()
{
    return engine::createAutoreleased<Rabbit_DisplayScene>();
}
