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
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/TextureCache.h"
#include "engine/Transition.h"
#include "scenes/display/Dog_DisplayScene.h"
#include "uikit/QKUtilities.h"

#include <array>
#include <utility>

using engine::Vec2;

namespace {

constexpr int kDockedPopupTag = 10000;
constexpr const char* kFramePicture = "dog_ui_kbg.png";
constexpr const char* kStartBackground = "dog_zs_bj_bj_0.png";
constexpr const char* kMainButtonSound = "main_button.wav";
constexpr const char* kSubButtonSound = "sub_button.wav";

// Start pictures and the "Dye hair" prefixes of one body type.
struct BodyTypeRow {
    int eachType;
    const char* body;
    const char* head;
    const char* eye;
    const char* bigPrefix;
    const char* smallPrefix;
    const char* headPrefix;
};

constexpr std::array<BodyTypeRow, 4> kBodyTypes{{
    {BodyType1, "dog_zs_rm_st1_1.png", "dog_zs_rm_tb1_1.png", "dog_zs_yj_yj_1.png", "dog_zs_rm_st1_", "dog_sl_rm_td_", "dog_zs_rm_tb1_"},
    {BodyType2, "dog_zs_rm_st2_1.png", "dog_zs_rm_tb2_1.png", "dog_zs_yj_yj_4.png", "dog_zs_rm_st2_", "dog_sl_rm_lc_", "dog_zs_rm_tb2_"},
    {BodyType3, "dog_zs_rm_st3_1.png", "dog_zs_rm_tb3_1.png", "dog_zs_yj_yj_8.png", "dog_zs_rm_st3_", "dog_sl_rm_xnr_", "dog_zs_rm_tb3_"},
    {BodyType4, "dog_zs_rm_st4_1.png", "dog_zs_rm_tb4_1.png", "dog_zs_yj_yj_10.png", "dog_zs_rm_st4_", "dog_sl_rm_hsq_", "dog_zs_rm_tb4_"},
}};

// The first three body types by value; any other value takes the last row.
const BodyTypeRow& bodyTypeFor(int eachType)
{
    for (std::size_t i = 0; i + 1 < kBodyTypes.size(); ++i)
        if (kBodyTypes[i].eachType == eachType) return kBodyTypes[i];
    return kBodyTypes.back();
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

// A part hung from the body by its top-left corner (anchor (0, 1)).
struct PartPlacement {
    float x;
    float y;
    int z;
};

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

engine::Sprite* attachPart(engine::Sprite* body, const std::string& file, const PartPlacement& place)
{
    auto* part = engine::Sprite::create(file);
    part->setAnchorPoint({0, 1});
    part->setPosition(place.x, place.y);
    body->addChild(part, place.z);
    return part;
}

void showPicture(engine::Sprite* sprite, const std::string& file)
{
    sprite->setTexture(engine::TextureCache::shared()->addImage(file));
}

engine::MenuItemImage* addButton(engine::Node* parent, int z, const char* normal, const char* pressed,
                                 engine::Object* target, engine::MenuHandler handler, Vec2 position)
{
    auto* item = engine::MenuItemImage::create(normal, pressed, target, handler);
    item->setPosition(position);
    auto* menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
    return item;
}

void playEffect(const char* file)
{
    engine::AudioPlayer::shared()->playEffect(file);
}

} // namespace

Dog_DecorateScene::~Dog_DecorateScene()
{
    if (categoryArray) categoryArray->release();
}

engine::Scene* Dog_DecorateScene::scene()
{
    auto* scene = engine::Scene::create();
    engine::TextureCache::shared()->removeUnusedTextures();
    auto* layer = Dog_DecorateScene::create();
    if (!layer) return scene;
    layer->bgLayer = QKBgLayer::layerWithFile(kStartBackground);
    MaterialObj::getInstance()->setBackground(kStartBackground);

    scene->addChild(layer->bgLayer, 0);
    scene->addChild(layer, 0);
    for (engine::Layer* corner : {layer->uiLayer, layer->leftTopLayer, layer->leftBottomLayer, layer->rightBottomLayer}) {
        scene->addChild(corner, 0);
        corner->release();
    }
    return scene;
}

Dog_DecorateScene* Dog_DecorateScene::create()
{
    return engine::createAutoreleased<Dog_DecorateScene>();
}

Vec2 Dog_DecorateScene::designPoint(double fx, double fy) const
{
    return {static_cast<float>(designSize.width * fx), static_cast<float>(designSize.height * fy)};
}

bool Dog_DecorateScene::init()
{
    if (!DressUpScene::init()) return false;
    ZVAD::showAD(true);

    designSize = engine::Size(480, 320);
    categoryIndex = Eyes;

    uiLayer = engine::Layer::create();
    leftTopLayer = engine::Layer::create();
    leftBottomLayer = engine::Layer::create();
    rightBottomLayer = engine::Layer::create();
    for (engine::Layer* corner : {uiLayer, leftTopLayer, leftBottomLayer, rightBottomLayer}) corner->retain();

    QKUtilities::scaleLayerToLeftbottom(leftBottomLayer, designSize);
    QKUtilities::scaleLayerToLeftbottom(this, designSize);
    QKUtilities::scaleLayerToRightbottom(uiLayer, designSize);
    QKUtilities::scaleLayerToLeftTop(leftTopLayer, designSize);
    QKUtilities::scaleLayerToRightbottom(rightBottomLayer, designSize);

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

    auto* record = MaterialObj::getInstance();
    const BodyTypeRow& type = bodyTypeFor(record->getEachType());
    bodySprite = engine::Sprite::create(type.body);
    record->setAnim(type.body);
    headSprite = engine::Sprite::create(type.head);
    record->setHead(type.head);
    eyeSprite = engine::Sprite::create(type.eye);
    record->setEye(type.eye);

    bodySprite->setPosition(designPoint(0.24, 0.56));
    addChild(bodySprite, 1);
    for (auto [part, place] : {std::pair{headSprite, kHead}, std::pair{eyeSprite, kEyes}}) {
        part->setAnchorPoint({0, 1});
        part->setPosition(place.x, place.y);
        bodySprite->addChild(part, place.z);
    }

    auto* shadow = engine::Sprite::create("dog_ui_yy.png");
    shadow->setPosition(designPoint(0.225, 0.17));
    addChild(shadow, 0);

    createDecoratesPartsArray();
    addDockedPopup(designPoint(0.69, 0.54));
    return true;
}

void Dog_DecorateScene::createDecoratesPartsArray()
{
    if (categoryArray) categoryArray->release();
    categoryArray = CategoryArray::createRetained();
    const BodyTypeRow& type = bodyTypeFor(MaterialObj::getInstance()->getEachType());
    for (int c = 0; c < CategoryCount; ++c) {
        const CategoryRow& row = kCategories[c];
        const char* big = row.bigPrefix ? row.bigPrefix : type.bigPrefix;
        const char* small = row.smallPrefix ? row.smallPrefix : type.smallPrefix;
        categoryArray->addObject(createSubPartArrayWithPrefixAndCount(big, small, row.count, c));
    }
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

void Dog_DecorateScene::addDockedPopup(Vec2 position)
{
    auto* popup = PopupSprite::spriteWithFile(kFramePicture);
    if (!popup) return;
    popup->setDelegate(this);
    popup->setPosition(position);
    uiLayer->addChild(popup, 1, kDockedPopupTag);
}

PopupSprite* Dog_DecorateScene::getDockedPopup() const
{
    return uiLayer ? dynamic_cast<PopupSprite*>(uiLayer->getChildByTag(kDockedPopupTag)) : nullptr;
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
    uiLayer->removeChildByTag(kDockedPopupTag, true);
    addDockedPopup(designPoint(0.685, 0.54));
}

void Dog_DecorateScene::showDecoratePartsMenu() {}

void Dog_DecorateScene::doneCallBack(engine::Object*)
{
    playEffect(kMainButtonSound);
    engine::Director::instance()->replaceScene(
        engine::TransitionSlideInR::create(0.5f, Dog_DisplayScene::scene(bodySprite)));
}

int Dog_DecorateScene::totalNumberOfMenuItems(PopupSprite*)
{
    return partCount(categoryArray, categoryIndex);
}

int Dog_DecorateScene::numbersOfMenuItemsInOnePage(PopupSprite*)
{
    return 4;
}

std::string Dog_DecorateScene::imageNameOfItemAtIndex(PopupSprite*, PopupSpriteImageType, int index)
{
    DecoratePartsDO* part = partAt(categoryArray, categoryIndex, index);
    return part ? part->getSmallImageName() : std::string();
}

void Dog_DecorateScene::imageItemWillBeDisplayedAtIndex(PopupSprite*, engine::MenuItemImage*, int, int) {}

void Dog_DecorateScene::didSelectOperationItem(PopupSprite*, PopupSpriteOperationItemType) {}

void Dog_DecorateScene::didSelectMenuItemAtIndex(PopupSprite*, int index)
{
    playEffect(kSubButtonSound);
    auto* record = MaterialObj::getInstance();
    record->setEnterIndex(index);
    DecoratePartsDO* part = partAt(categoryArray, categoryIndex, index);
    if (!part) return;
    const std::string big = part->getBigImageName();

    // The parts that appear on their first choice and are swapped after it.
    struct OptionalPart {
        int category;
        engine::Sprite* Dog_DecorateScene::*sprite;
        void (MaterialObj::*record)(std::string);
        PartPlacement place;
    };
    static constexpr std::array<OptionalPart, 3> kOptionalParts{{
        {Scarf, &Dog_DecorateScene::accessoriesSprite, &MaterialObj::setAccessories, {50, 180, 5}},
        {Jewelry, &Dog_DecorateScene::headwearSprite, &MaterialObj::setHeadwear, {30, 270, 8}},
        {Clothing, &Dog_DecorateScene::coatSprite, &MaterialObj::setCoat, {11, 172, 4}},
    }};
    for (const OptionalPart& slot : kOptionalParts) {
        if (slot.category != categoryIndex) continue;
        engine::Sprite*& sprite = this->*slot.sprite;
        // The sprite decides: on the scene's own road the record field is
        // empty exactly while the sprite is missing, and a filled field
        // without a sprite is still a first choice.
        if (!sprite)
            sprite = attachPart(bodySprite, big, slot.place);
        else
            showPicture(sprite, big);
        (record->*slot.record)(big);
        return;
    }

    switch (categoryIndex) {
    case Eyes:
        showPicture(eyeSprite, big);
        record->setEye(big);
        break;
    case DyeHair: {
        showPicture(bodySprite, big);
        record->setAnim(big);
        // Body picture n always comes with head picture n.
        const std::string head = std::string(bodyTypeFor(record->getEachType()).headPrefix) +
                                 QKUtilities::convertIntToString(index + 1) + ".png";
        showPicture(headSprite, head);
        record->setHead(head);
        break;
    }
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
        if (bgLayer) bgLayer->setBackground(engine::TextureCache::shared()->addImage(big));
        record->setBackground(big);
        break;
    default:
        break;
    }
}
