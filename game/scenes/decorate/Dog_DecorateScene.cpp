// The dog's dress-up scene.
//
// Contents:
//   tables          body types, categories, part placements, entertainment placement
//   scene, create   factories
//   init            set-up: corner layers, title plate, arrows, done, the dog, pop-up
//   ring            ClickLeft, ClickRight, menuCallBack (docked pop-up rebuilt)
//   delegate        the pop-up's data source and the reaction to a chosen item
#include "scenes/decorate/Dog_DecorateScene.h"

#include "app/MaterialObj.h"
#include "bridge/ZVAD.h"
#include "dressup/PartSprite.h"
#include "engine/Action.h"
#include "engine/Menu.h"
#include "engine/TextureCache.h"
#include "scenes/display/Dog_DisplayScene.h"
#include "uikit/QKUtilities.h"

#include <array>

using engine::Vec2;

namespace {

constexpr const char* kFramePicture = "dog_ui_kbg.png";
constexpr const char* kStartBackground = "dog_zs_bj_bj_0.png";
constexpr const char* kMainButtonSound = "main_button.wav";

const BodyTypeRow& dogBodyType()
{
    return bodyTypeFor(design::kDogParts.bodyTypes, MaterialObj::getInstance()->getEachType());
}

enum Category { Eyes = 0, DyeHair, Scarf, Jewelry, Entertainment, Clothing, Background, CategoryCount };

// One category of the ring; null prefixes mean "by body type".
struct CategoryRow {
    const char* title;
    const char* bigPrefix;
    const char* smallPrefix;
    int count;
};

constexpr std::array<CategoryRow, CategoryCount> kCategories{{
    {"Eyes", "dog_zs_yj_yj_", "dog_sl_yj_yj_", 30},
    {"Dye hair", nullptr, nullptr, 4},
    {"Scarf", "dog_zs_gs_gs_", "dog_sl_gs_gs_", 30},
    {"Jewelry", "dog_zs_ss_ss_", "dog_sl_ss_ss_", 30},
    {"Entertainment", "dog_zs_yl_yl_", "dog_sl_yl_yl_", 30},
    {"Clothing", "dog_zs_ys_ys_", "dog_sl_ys_ys_", 30},
    {"Background", "dog_zs_bj_bj_", "dog_sl_bj_bj_", 3},
}};

constexpr PartPlacement kHead{30, 252, 6};
constexpr PartPlacement kEyes{75, 198, 7};

// Placement of the entertainment item by its index: rows up to lastIndex.
struct EntertainmentRow {
    int lastIndex;
    Vec2 anchor;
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

Dog_DecorateScene::~Dog_DecorateScene()
{
    if (categoryArray) categoryArray->release();
}

engine::Scene* Dog_DecorateScene::scene()
{
    auto* scene = newSceneWithoutUnusedTextures();
    auto* layer = Dog_DecorateScene::create();
    if (!layer) return scene;
    layer->bgLayer = createBackgroundLayer(kStartBackground, true);
    addLayersToScene(scene, layer->bgLayer, layer,
                     {layer->uiLayer, layer->leftTopLayer, layer->leftBottomLayer, layer->rightBottomLayer});
    return scene;
}

Dog_DecorateScene* Dog_DecorateScene::create()
{
    return engine::createAutoreleased<Dog_DecorateScene>();
}

bool Dog_DecorateScene::init()
{
    if (!DressUpScene::init()) return false;
    ZVAD::showAD(true);

    designSize = kDesignSize;
    categoryIndex = Eyes;
    createCornerLayers(uiLayer, leftTopLayer, leftBottomLayer, rightBottomLayer);

    auto* plate = engine::Sprite::create("dog_ui_btk.png");
    plate->setPosition(designPoint(0.68, 0.93));
    uiLayer->addChild(plate, 1);

    leftArrow = addButton(uiLayer, 1, "dog_ui_button_zb.png", "dog_ui_button_zb1.png", this,
                          menu_selector(Dog_DecorateScene::ClickLeft), designPoint(0.5, 0.93));
    rightArrow = addButton(uiLayer, 1, "dog_ui_button_yb.png", "dog_ui_button_yb1.png", this,
                           menu_selector(Dog_DecorateScene::ClickRight), designPoint(0.86, 0.93));

    // The label's font is the platform's default one.
    titleLabel = engine::Label::create(kCategories[Eyes].title, "", 21);
    const engine::Size plateSize = plate->getContentSize();
    titleLabel->setPosition(plateSize.width / 2, plateSize.height / 2);
    plate->addChild(titleLabel, 2);
    titleLabel->setColor({124, 74, 74});

    doneItem = addButton(uiLayer, 2, "dog_ui_button_done.png", "dog_ui_button_done1.png", this,
                         menu_selector(Dog_DecorateScene::doneCallBack), designPoint(0.68, 0.26));

    createAnimal(dogBodyType(), bodySprite, headSprite, eyeSprite);
    bodySprite->setPosition(designPoint(0.24, 0.56));
    addChild(bodySprite, 1);
    PartSprite::attach(bodySprite, headSprite, kHead);
    PartSprite::attach(bodySprite, eyeSprite, kEyes);

    auto* shadow = engine::Sprite::create("dog_ui_yy.png");
    shadow->setPosition(designPoint(0.225, 0.17));
    addChild(shadow, 0);

    createDecoratesPartsArray();
    addDockedPopup(this, uiLayer, kFramePicture, designPoint(0.69, 0.54));
    return true;
}

void Dog_DecorateScene::createDecoratesPartsArray()
{
    const BodyTypeRow& type = dogBodyType();
    buildCategoryArray(categoryArray, kCategories, type.bigPrefix, type.smallPrefix);
}

PartArray* Dog_DecorateScene::createSubPartArrayWithPrefixAndCount(const std::string& bigPrefix,
                                                                   const std::string& smallPrefix, int count,
                                                                   int partType)
{
    return DressUpScene::createSubPartArrayWithPrefixAndCount(bigPrefix, smallPrefix, count, partType);
}

const char* Dog_DecorateScene::categoryTitle(int index)
{
    return index >= 0 && index < CategoryCount ? kCategories[index].title : "";
}

PopupSprite* Dog_DecorateScene::getDockedPopup() const
{
    return dockedPopupIn(uiLayer);
}

void Dog_DecorateScene::stepCategory(int delta)
{
    playEffect(kMainButtonSound);
    categoryIndex = (categoryIndex + delta + CategoryCount) % CategoryCount;
    titleLabel->setString(kCategories[categoryIndex].title);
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
    playEffect(kMainButtonSound);
    // The arrows call this, never the pop-up itself, so removing it here
    // cannot pull the pop-up out from under its own call-back.
    replaceDockedPopup(this, uiLayer, kFramePicture, designPoint(0.685, 0.54));
}

void Dog_DecorateScene::showDecoratePartsMenu() {}

void Dog_DecorateScene::doneCallBack(engine::Object*)
{
    playEffect(kMainButtonSound);
    slideTo(Dog_DisplayScene::scene(bodySprite));
}

int Dog_DecorateScene::totalNumberOfMenuItems(PopupSprite*)
{
    return partCount(categoryArray, categoryIndex);
}

int Dog_DecorateScene::numbersOfMenuItemsInOnePage(PopupSprite*)
{
    return kItemsPerPage;
}

std::string Dog_DecorateScene::imageNameOfItemAtIndex(PopupSprite*, PopupSpriteImageType, int index)
{
    return smallImageAt(categoryArray, categoryIndex, index);
}

void Dog_DecorateScene::imageItemWillBeDisplayedAtIndex(PopupSprite*, engine::MenuItemImage*, int, int) {}

void Dog_DecorateScene::didSelectOperationItem(PopupSprite*, PopupSpriteOperationItemType) {}

void Dog_DecorateScene::didSelectMenuItemAtIndex(PopupSprite*, int index)
{
    DecoratePartsDO* part = beginChoice(categoryArray, categoryIndex, index);
    if (!part) return;
    auto* record = MaterialObj::getInstance();
    const std::string big = part->getBigImageName();

    // The parts that appear on their first choice and are swapped after it.
    static constexpr std::array<OptionalPart<Dog_DecorateScene>, 3> kOptionalParts{{
        {Scarf, &Dog_DecorateScene::accessoriesSprite, &MaterialObj::setAccessories, {50, 180, 5}},
        {Jewelry, &Dog_DecorateScene::headwearSprite, &MaterialObj::setHeadwear, {30, 270, 8}},
        {Clothing, &Dog_DecorateScene::coatSprite, &MaterialObj::setCoat, {11, 172, 4}},
    }};
    if (chooseOptionalPart(this, kOptionalParts, categoryIndex, bodySprite, big)) return;

    switch (categoryIndex) {
    case Eyes:
        PartSprite::showPicture(eyeSprite, big);
        record->setEye(big);
        break;
    case DyeHair:
        chooseBodyAndHead(bodySprite, headSprite, big, dogBodyType().headPrefix, index);
        break;
    case Entertainment: {
        // Only an item that is there is removed.
        if (entertainmentSprite)
            entertainmentSprite->removeFromParentAndCleanup(true);
        const EntertainmentRow& place = entertainmentFor(index);
        entertainmentSprite = engine::Sprite::create(big);
        entertainmentSprite->setPosition(0, 0);
        entertainmentSprite->setAnchorPoint(place.anchor);
        bodySprite->addChild(entertainmentSprite, place.z);
        record->setEntertainment(big);
        break;
    }
    case Background:
        chooseBackground(bgLayer, big);
        break;
    default:
        break;
    }
}
