/*
 * Runs the dog's dress-up stage with a single title plate and two arrows instead of a row of
 * category buttons. categoryIndex is the shared state: an arrow steps it, rewrites the plate's
 * label and docks a pop-up again. init builds the plate before docking the first pop-up. Chosen
 * entertainment items hang on the body sprite, which nextScene passes to the display scene.
 */
#include "scenes/decorate/Dog_DecorateScene.h"

#include "app/MaterialObj.h"
#include "design/DogDesign.h"
#include "design/texts/Languages.h"
#include "dressup/DesignSpace.h"
#include "scenes/display/Dog_DisplayScene.h"
#include "uikit/SceneComposer.h"
#include "engine/services/FileUtils.h"

#include <span>

namespace {

constexpr int kCategoryCount = static_cast<int>(design::kDogCategories.size());

// The plate's words, by what a category changes.
struct PlateTitle {
    design::PartSlot slot;
    design::texts::Text text;
};
// Looked up by slot, so the order here need not match the category table. A slot without an entry
// shows its category row's own title.
constexpr PlateTitle kPlateTitles[] = {
    {design::PartSlot::Eyes, design::texts::Text::Eyes},
    {design::PartSlot::BodyAndHead, design::texts::Text::DyeHair},
    {design::PartSlot::Accessories, design::texts::Text::Scarf},
    {design::PartSlot::Headwear, design::texts::Text::Jewelry},
    {design::PartSlot::Entertainment, design::texts::Text::Entertainment},
    {design::PartSlot::Coat, design::texts::Text::Clothing},
    {design::PartSlot::Background, design::texts::Text::Background},
};

// The row of the item at `index`; the last row stands for any later index.
const design::EntertainmentRow& entertainmentFor(std::span<const design::EntertainmentRow> rows, int index)
{
    // The first row whose lastIndex reaches the index wins, so rows must be in rising order and
    // there must be at least one. With lastIndex 3 and 7, index 4 takes the second row, and so
    // does index 9 through the fallback.
    for (const auto& row : rows)
        if (index <= row.lastIndex) return row;
    return rows.back();
}

} // namespace

Dog_DecorateScene::Dog_DecorateScene() : DressUpScene(design::kDog, 0) {}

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
    addDoneButton(uiLayer.get());
    createAnimal(designPoint(design.animalAt));
    addDesignShadow(this);
    createDecoratesPartsArray();
    // Docks a pop-up at once, so the player can choose before touching an arrow. Later ones go to
    // redockAt instead.
    dockPopup(designPoint(design.dockAt));
    return true;
}

void Dog_DecorateScene::addTitlePlate()
{
    const design::TitleRing& ring = design::kDogRing;
    auto* plate = engine::Sprite::create(ring.plate);
    plate->setPosition(designPoint(ring.plateAt));
    uiLayer->addChild(plate, 1);

    leftArrow = addButton(uiLayer.get(), 1, ring.leftNormal, ring.leftPressed,
                          engine::bind<&Dog_DecorateScene::ClickLeft>(this), designPoint(0.5, 0.93));
    rightArrow = addButton(uiLayer.get(), 1, ring.rightNormal, ring.rightPressed,
                           engine::bind<&Dog_DecorateScene::ClickRight>(this), designPoint(0.86, 0.93));

    // The label's font is the platform's default one.
    titleLabel = engine::Label::create(categoryTitle(categoryIndex), "", ring.fontSize);
    // The label is a child of the plate, so its centre is worked out in the plate's own
    // coordinates, not the layer's.
    const engine::Size plateSize = plate->getContentSize();
    titleLabel->setPosition(plateSize.width / 2, plateSize.height / 2);
    plate->addChild(titleLabel, 2);
    titleLabel->setColor({ring.red, ring.green, ring.blue});
}

const char* Dog_DecorateScene::categoryTitle(int index)
{
    if (index < 0 || index >= kCategoryCount)
        return "";
    const design::CategoryRow& row = design::kDogCategories[static_cast<std::size_t>(index)];
    // In the language whose pictures the game shows.
    const auto& language = design::texts::languageOr(engine::FileUtils::shared()->language());
    for (const PlateTitle& title : kPlateTitles)
        if (title.slot == row.slot)
            return language[title.text];
    return row.title;
}

void Dog_DecorateScene::stepCategory(int delta)
{
    playEffect("main_button.wav");
    // Adding the count first keeps the sum from going negative, as % in C++ keeps the sign. With 7
    // categories, left from 0 gives 6 % 7 = 6, and right from 6 gives 14 % 7 = 0.
    categoryIndex = (categoryIndex + delta + kCategoryCount) % kCategoryCount;
    titleLabel->setString(categoryTitle(categoryIndex));
    // The new index must be stored before this call, which passes on nothing about the category.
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
    dockPopup(designPoint(design.redockAt));
}

void Dog_DecorateScene::chooseEntertainment(const std::string& big, int index)
{
    // Only an item that is there is removed.
    if (engine::Sprite* previous = entertainmentSprite.get()) previous->removeFromParentAndCleanup(true);
    const design::EntertainmentRow& place = entertainmentFor(design.entertainment, index);
    engine::Sprite* item = engine::Sprite::create(big);
    item->setPosition(0, 0);
    // With the position fixed at the body's origin, the anchor alone places the picture: for one
    // 100 wide, anchorX -0.5 starts it 50 to the right.
    item->setAnchorPoint(engine::Vec2(place.anchorX, place.anchorY));
    bodySprite->addChild(item, place.z);
    // Held weakly because the body owns the item; the check above then finds null once the item is
    // gone.
    entertainmentSprite = engine::WeakRef<engine::Sprite>(item);
    MaterialObj::getInstance()->setEntertainment(big);
}

engine::Scene* Dog_DecorateScene::nextScene()
{
    return Dog_DisplayScene::scene(bodySprite);
}
