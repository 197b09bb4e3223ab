#include "scenes/decorate/Dog_DecorateScene.h"

#include "app/MaterialObj.h"
#include "design/Design.h"
#include "scenes/display/Dog_DisplayScene.h"
#include "uikit/SceneComposer.h"

#include <array>

namespace {

constexpr int kCategoryCount = static_cast<int>(design::kDogCategories.size());

constexpr DressUpSceneDesign kDesign{design::kDogCategories, &design::kDogParts, 0, 0, "dog_zs_bj_bj_0.png", true,
                                     "dog_ui_kbg.png", true};

// Placement of the entertainment item by its index: rows up to lastIndex.
struct EntertainmentRow {
    int lastIndex;
    engine::Vec2 anchor;
    int z;
};

constexpr std::array<EntertainmentRow, 4> kEntertainment{{
    {11, {0.4f, 0.2f}, 9},
    {13, {0.45f, 0.3f}, 9},
    {21, {0.0f, 0.4f}, -1},
    {29, {0.0f, 0.2f}, -1},
}};

const EntertainmentRow& entertainmentFor(int index)
{
    for (const auto& row : kEntertainment)
        if (index <= row.lastIndex) return row;
    return kEntertainment.back();
}

} // namespace

Dog_DecorateScene::Dog_DecorateScene() : DressUpScene(kDesign) {}

engine::Scene* Dog_DecorateScene::scene()
{
    return SceneComposer::compose<Dog_DecorateScene>();
}

Dog_DecorateScene* Dog_DecorateScene::create()
{
    return engine::createAutoreleased<Dog_DecorateScene>();
}

bool Dog_DecorateScene::init()
{
    if (!initDressUp()) return false;
    createCornerLayers();
    addTitlePlate();
    doneItem = addButton(uiLayer.get(), 2, "dog_ui_button_done.png", "dog_ui_button_done1.png",
                         menu_selector(Dog_DecorateScene::doneCallBack), designPoint(0.68, 0.26));
    createAnimal(designPoint(0.24, 0.56));
    addShadow(this, "dog_ui_yy.png", designPoint(0.225, 0.17));
    createDecoratesPartsArray();
    dockPopup(designPoint(0.69, 0.54));
    return true;
}

void Dog_DecorateScene::addTitlePlate()
{
    auto* plate = engine::Sprite::create("dog_ui_btk.png");
    plate->setPosition(designPoint(0.68, 0.93));
    uiLayer->addChild(plate, 1);

    leftArrow = addButton(uiLayer.get(), 1, "dog_ui_button_zb.png", "dog_ui_button_zb1.png",
                          menu_selector(Dog_DecorateScene::ClickLeft), designPoint(0.5, 0.93));
    rightArrow = addButton(uiLayer.get(), 1, "dog_ui_button_yb.png", "dog_ui_button_yb1.png",
                           menu_selector(Dog_DecorateScene::ClickRight), designPoint(0.86, 0.93));

    // The label's font is the platform's default one.
    titleLabel = engine::Label::create(categoryTitle(categoryIndex), "", 21);
    const engine::Size plateSize = plate->getContentSize();
    titleLabel->setPosition(plateSize.width / 2, plateSize.height / 2);
    plate->addChild(titleLabel, 2);
    titleLabel->setColor({124, 74, 74});
}

const char* Dog_DecorateScene::categoryTitle(int index)
{
    return index >= 0 && index < kCategoryCount ? design::kDogCategories[static_cast<std::size_t>(index)].title : "";
}

void Dog_DecorateScene::stepCategory(int delta)
{
    playEffect("main_button.wav");
    categoryIndex = (categoryIndex + delta + kCategoryCount) % kCategoryCount;
    titleLabel->setString(categoryTitle(categoryIndex));
    menuCallBack(nullptr);
}

void Dog_DecorateScene::ClickLeft(engine::Object*)
{
    stepCategory(-1);
}

void Dog_DecorateScene::ClickRight(engine::Object*)
{
    stepCategory(+1);
}

void Dog_DecorateScene::menuCallBack(engine::Object*)
{
    playEffect("main_button.wav");
    // The arrows call this, never the pop-up itself, so removing it here
    // cannot pull the pop-up out from under its own call-back.
    dockPopup(designPoint(0.685, 0.54));
}

void Dog_DecorateScene::chooseEntertainment(const std::string& big, int index)
{
    // Only an item that is there is removed.
    if (engine::Sprite* previous = entertainmentSprite.get()) previous->removeFromParentAndCleanup(true);
    const EntertainmentRow& place = entertainmentFor(index);
    engine::Sprite* item = engine::Sprite::create(big);
    item->setPosition(0, 0);
    item->setAnchorPoint(place.anchor);
    bodySprite->addChild(item, place.z);
    entertainmentSprite = engine::WeakRef<engine::Sprite>(item);
    MaterialObj::getInstance()->setEntertainment(big);
}

engine::Scene* Dog_DecorateScene::nextScene()
{
    return Dog_DisplayScene::scene(bodySprite);
}
