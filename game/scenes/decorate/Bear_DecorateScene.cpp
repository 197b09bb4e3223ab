#include "scenes/decorate/Bear_DecorateScene.h"

#include "design/Design.h"
#include "scenes/display/Bear_DisplayScene.h"
#include "uikit/SceneComposer.h"

namespace {

constexpr DressUpSceneDesign kDesign{design::kBearCategories, &design::kBearParts,
                                     Bear_DecorateScene::kCategoryTagBase, -100, "bear_xzt_bgt_bgt_1.png", true,
                                     "bear_ui_kbg.png", false};

} // namespace

Bear_DecorateScene::Bear_DecorateScene() : DressUpScene(kDesign) {}

engine::Scene* Bear_DecorateScene::scene()
{
    return SceneComposer::compose<Bear_DecorateScene>();
}

Bear_DecorateScene* Bear_DecorateScene::create()
{
    return engine::createAutoreleased<Bear_DecorateScene>();
}

bool Bear_DecorateScene::init()
{
    if (!initDressUp()) return false;
    createCornerLayers();
    addCategoryButtons();
    doneItem = addButton(uiLayer.get(), -2, "bear_ui_button_done.png", "bear_ui_button_done1.png",
                         menu_selector(Bear_DecorateScene::doneCallBack), designPoint(0.63, 0.28));
    createAnimal(designPoint(0.28, 0.5));
    addShadow(this, "bear_ui_yyt.png", designPoint(0.25, 0.14));
    createDecoratesPartsArray();
    return true;
}

engine::Scene* Bear_DecorateScene::nextScene()
{
    return Bear_DisplayScene::scene(bodySprite);
}
