#include "scenes/decorate/Rabbit_DecorateScene.h"

#include "design/RabbitDesign.h"
#include "dressup/DesignSpace.h"
#include "scenes/display/Rabbit_DisplayScene.h"
#include "uikit/SceneComposer.h"

static_assert(design::kRabbitDressUp[0].categoryTagBase == Rabbit_DecorateScene::kCategoryTagBase &&
              design::kRabbitCategories.size() == Rabbit_DecorateScene::kCategoryCount);

Rabbit_DecorateScene::Rabbit_DecorateScene() : DressUpScene(design::kRabbit, 0) {}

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
    addDoneButton(uiLayer.get());
    createAnimal(designPoint(design.animalAt));
    addDesignShadow(this);
    createDecoratesPartsArray();
    dockPopup(designPoint(design.dockAt));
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
    dockPopup(designPoint(design.redockAt));
}

engine::Scene* Rabbit_DecorateScene::nextScene()
{
    return Rabbit_DisplayScene::scene(bodySprite);
}
