#include "scenes/display/Cat_DisplayScene.h"

#include "dressup/CatMouth.h"
#include "uikit/SceneComposer.h"

namespace {

constexpr DisplaySceneDesign kDesign{GameTypeCat, 0.5, 0.5, "cat_ui_yyt.png", 0.5, 0.14};

} // namespace

Cat_DisplayScene::Cat_DisplayScene() : DisplayScene(kDesign) {}

engine::Scene* Cat_DisplayScene::scene(engine::Sprite* sprite)
{
    return SceneComposer::compose<Cat_DisplayScene>(sprite);
}

Cat_DisplayScene* Cat_DisplayScene::create()
{
    return engine::createAutoreleased<Cat_DisplayScene>();
}

void Cat_DisplayScene::showMouthAnimation()
{
    engine::Sprite* cat = body();
    CatMouth::run(cat ? cat->getChildByTag(CatMouth::kMouthTag) : nullptr, this,
                  callfunc_selector(Cat_DisplayScene::updateStatus), mouthAnimation, mouthAnimate);
}

void Cat_DisplayScene::updateStatus()
{
    showMouthAnimation();
}
