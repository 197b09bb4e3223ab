#include "scenes/decorate/Rabbit_DecorateScene.h"

#include "design/Design.h"
#include "scenes/display/Rabbit_DisplayScene.h"
#include "uikit/SceneComposer.h"

namespace {

constexpr DressUpSceneDesign kDesign{design::kRabbitCategories, &design::kRabbitParts,
                                     Rabbit_DecorateScene::kCategoryTagBase, 0, "rabbit_xzt_bjt_bjt_0.png", true,
                                     "rabbit_ui_kbg.png", true};

} // namespace

Rabbit_DecorateScene::Rabbit_DecorateScene() : DressUpScene(kDesign) {}

engine::Scene* Rabbit_DecorateScene::scene()
{
    return SceneComposer::compose<Rabbit_DecorateScene>();
}

Rabbit_DecorateScene* Rabbit_DecorateScene::create()
{
    return engine::createAutoreleased<Rabbit_DecorateScene>();
}

bool Rabbit_DecorateScene::init()
{
    if (!initDressUp()) return false;
    createCornerLayers();
    addCategoryButtons();
    selectedCategoryItem = nullptr;
    doneItem = addButton(uiLayer.get(), 2, "rabbit_ui_button_done.png", "rabbit_ui_button_done1.png",
                         menu_selector(Rabbit_DecorateScene::doneCallBack), designPoint(0.83, 0.28));
    createAnimal(designPoint(0.24, 0.5));
    addShadow(this, "rabbit_ui_yyt_1.png", designPoint(0.21, 0.15));
    createDecoratesPartsArray();
    dockPopup(designPoint(0.69, 0.55));
    return true;
}

void Rabbit_DecorateScene::menuCallBack(engine::Object* sender)
{
    playEffect("main_button.wav");
    auto* button = dynamic_cast<engine::MenuItem*>(sender);
    if (!button) return;
    categoryIndex = button->getTag() - kCategoryTagBase;

    // The menu has just drawn the button unpressed again as the tap ended;
    // draw it pressed until another category button is tapped.
    if (selectedCategoryItem) selectedCategoryItem->unselected();
    selectedCategoryItem = button;
    selectedCategoryItem->selected();

    // A category button, never the pop-up itself, calls this, so removing
    // the pop-up cannot pull it out from under its own call-back.
    dockPopup(designPoint(0.685, 0.55));
}

engine::Scene* Rabbit_DecorateScene::nextScene()
{
    return Rabbit_DisplayScene::scene(bodySprite);
}
