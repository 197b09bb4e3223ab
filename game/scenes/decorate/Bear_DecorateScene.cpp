// The bear's dress-up scene.
//
// Contents:
//   tables          body types, categories (buttons and lists), part placements
//   scene, create   factories
//   init            set-up: corner layers, category and done buttons, the bear
//   buttons         menuCallBack, showDecoratePartsMenu (modal pop-up), doneCallBack
//   delegate        the pop-up's data source and the reaction to a chosen item
#include "scenes/decorate/Bear_DecorateScene.h"

#include "app/MaterialObj.h"
#include "bridge/ZVAD.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/TextureCache.h"
#include "engine/Transition.h"
#include "scenes/display/Bear_DisplayScene.h"
#include "uikit/QKUtilities.h"

#include <array>

using engine::Vec2;

namespace {

constexpr const char* kFramePicture = "bear_ui_kbg.png";
constexpr const char* kStartBackground = "bear_xzt_bgt_bgt_1.png";
constexpr const char* kMainButtonSound = "main_button.wav";
constexpr const char* kSubButtonSound = "sub_button.wav";
constexpr int kNoCategory = -100;

// Start pictures and the body-and-head prefixes of one body type.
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
    {BodyType1, "bear_xzt_msh_msh1_1.png", "bear_xzt_msq_msq1_1.png", "bear_xzt_tkt_tkt_1.png", "bear_xzt_msh_msh1_", "bear_sl_mst_mst1_", "bear_xzt_msq_msq1_"},
    {BodyType2, "bear_xzt_msh_msh2_1.png", "bear_xzt_msq_msq2_1.png", "bear_xzt_tkt_tkt_4.png", "bear_xzt_msh_msh2_", "bear_sl_mst_mst2_", "bear_xzt_msq_msq2_"},
    {BodyType3, "bear_xzt_msh_msh3_1.png", "bear_xzt_msq_msq3_1.png", "bear_xzt_tkt_tkt_8.png", "bear_xzt_msh_msh3_", "bear_sl_mst_mst3_", "bear_xzt_msq_msq3_"},
    {BodyType4, "bear_xzt_msh_msh4_1.png", "bear_xzt_msq_msq4_1.png", "bear_xzt_tkt_tkt_10.png", "bear_xzt_msh_msh4_", "bear_sl_mst_mst4_", "bear_xzt_msq_msq4_"},
}};

// The first three body types by value; any other value takes the last row.
const BodyTypeRow& bodyTypeFor(int eachType)
{
    for (std::size_t i = 0; i + 1 < kBodyTypes.size(); ++i)
        if (kBodyTypes[i].eachType == eachType) return kBodyTypes[i];
    return kBodyTypes.back();
}

enum Category { BodyAndHead = 0, Eyes, Coat, Headwear, Accessories, Background };

// One category: its button and its list; null prefixes mean "by body type".
struct CategoryRow {
    const char* normal;
    const char* pressed;
    double fx;
    double fy;
    const char* bigPrefix;
    const char* smallPrefix;
    int count;
};

constexpr std::array<CategoryRow, Bear_DecorateScene::kCategoryCount> kCategories{{
    {"bear_ui_button_mst.png", "bear_ui_button_mst1.png", 0.48, 0.77, nullptr, nullptr, 3},
    {"bear_ui_button_tkt.png", "bear_ui_button_tkt1.png", 0.665, 0.81, "bear_xzt_tkt_tkt_", "bear_sl_tkt_tkt_", 10},
    {"bear_ui_button_yst.png", "bear_ui_button_yst1.png", 0.845, 0.77, "bear_xzt_yst_yst_", "bear_sl_yst_yst_", 10},
    {"bear_ui_button_tst.png", "bear_ui_button_tst1.png", 0.49, 0.5, "bear_xzt_tst_tst_", "bear_sl_tst_tst_", 10},
    {"bear_ui_button_ylt.png", "bear_ui_button_ylt1.png", 0.675, 0.47, "bear_xzt_ylt_ylt_", "bear_sl_ylt_ylt_", 10},
    {"bear_ui_button_bgt.png", "bear_ui_button_bgt1.png", 0.85, 0.5, "bear_xzt_bgt_bgt_", "bear_sl_bgt_bgt_", 3},
}};

// A part hung from the body by its top-left corner (anchor (0, 1)).
struct PartPlacement {
    float x;
    float y;
    int z;
};

constexpr PartPlacement kHead{22, 299, 6};
constexpr PartPlacement kEyes{54, 229, 7};

engine::Sprite* attachPart(engine::Sprite* body, engine::Sprite* part, const PartPlacement& place)
{
    part->setAnchorPoint({0, 1});
    part->setPosition(place.x, place.y);
    body->addChild(part, place.z);
    return part;
}

void showPicture(engine::Sprite* sprite, const std::string& file)
{
    sprite->setTexture(engine::TextureCache::shared()->addImage(file));
}

void playEffect(const char* file)
{
    engine::AudioPlayer::shared()->playEffect(file);
}

} // namespace

Bear_DecorateScene::~Bear_DecorateScene()
{
    if (categoryArray) categoryArray->release();
}

engine::Scene* Bear_DecorateScene::scene()
{
    auto* scene = engine::Scene::create();
    engine::TextureCache::shared()->removeUnusedTextures();
    auto* layer = Bear_DecorateScene::create();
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

Bear_DecorateScene* Bear_DecorateScene::create()
{
    return engine::createAutoreleased<Bear_DecorateScene>();
}

Vec2 Bear_DecorateScene::designPoint(double fx, double fy) const
{
    return {static_cast<float>(designSize.width * fx), static_cast<float>(designSize.height * fy)};
}

bool Bear_DecorateScene::init()
{
    if (!DressUpScene::init()) return false;
    ZVAD::showAD(true);

    designSize = engine::Size(480, 320);
    categoryIndex = kNoCategory;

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

    auto* items = engine::Array<engine::MenuItem>::create();
    for (int c = 0; c < kCategoryCount; ++c) {
        const CategoryRow& row = kCategories[static_cast<std::size_t>(c)];
        auto* item = engine::MenuItemImage::create(row.normal, row.pressed, this,
                                                   menu_selector(Bear_DecorateScene::menuCallBack));
        item->setTag(kCategoryTagBase + c);
        items->addObject(item);
        categoryItems[static_cast<std::size_t>(c)] = item;
    }
    auto* categoryMenu = engine::Menu::createWithArray(items);
    uiLayer->addChild(categoryMenu, 0);
    categoryMenu->setPosition(0, 0);
    for (int c = 0; c < kCategoryCount; ++c) {
        const CategoryRow& row = kCategories[static_cast<std::size_t>(c)];
        categoryItems[static_cast<std::size_t>(c)]->setPosition(designPoint(row.fx, row.fy));
    }

    doneItem = engine::MenuItemImage::create("bear_ui_button_done.png", "bear_ui_button_done1.png", this,
                                             menu_selector(Bear_DecorateScene::doneCallBack));
    doneItem->setPosition(designPoint(0.63, 0.28));
    auto* doneMenu = engine::Menu::create({doneItem});
    doneMenu->setPosition(0, 0);
    uiLayer->addChild(doneMenu, -2);

    auto* record = MaterialObj::getInstance();
    const BodyTypeRow& type = bodyTypeFor(record->getEachType());
    bodySprite = engine::Sprite::create(type.body);
    record->setAnim(type.body);
    headSprite = engine::Sprite::create(type.head);
    record->setHead(type.head);
    eyeSprite = engine::Sprite::create(type.eye);
    record->setEye(type.eye);

    bodySprite->setPosition(designPoint(0.28, 0.5));
    addChild(bodySprite, 1);
    attachPart(bodySprite, headSprite, kHead);
    attachPart(bodySprite, eyeSprite, kEyes);

    auto* shadow = engine::Sprite::create("bear_ui_yyt.png");
    shadow->setPosition(designPoint(0.25, 0.14));
    addChild(shadow, 0);

    createDecoratesPartsArray();
    return true;
}

void Bear_DecorateScene::createDecoratesPartsArray()
{
    if (categoryArray) categoryArray->release();
    categoryArray = CategoryArray::createRetained();
    const BodyTypeRow& type = bodyTypeFor(MaterialObj::getInstance()->getEachType());
    for (int c = 0; c < kCategoryCount; ++c) {
        const CategoryRow& row = kCategories[static_cast<std::size_t>(c)];
        const char* big = row.bigPrefix ? row.bigPrefix : type.bigPrefix;
        const char* small = row.smallPrefix ? row.smallPrefix : type.smallPrefix;
        categoryArray->addObject(createSubPartArrayWithPrefixAndCount(big, small, row.count, c));
    }
}

PartArray* Bear_DecorateScene::createSubPartArrayWithPrefixAndCount(const std::string& bigPrefix,
                                                                    const std::string& smallPrefix, int count,
                                                                    int partType)
{
    return DressUpScene::createSubPartArrayWithPrefixAndCount(bigPrefix, smallPrefix, count, partType);
}

void Bear_DecorateScene::menuCallBack(engine::Object* sender)
{
    playEffect(kMainButtonSound);
    categoryIndex = static_cast<engine::Node*>(sender)->getTag() - kCategoryTagBase;
    showDecoratePartsMenu();
}

void Bear_DecorateScene::showDecoratePartsMenu()
{
    showPopUpLayer(this, uiLayer, kFramePicture);
}

void Bear_DecorateScene::doneCallBack(engine::Object*)
{
    playEffect(kMainButtonSound);
    engine::Director::instance()->replaceScene(
        engine::TransitionSlideInR::create(0.5f, Bear_DisplayScene::scene(bodySprite)));
}

int Bear_DecorateScene::totalNumberOfMenuItems(PopupSprite*)
{
    return partCount(categoryArray, categoryIndex);
}

int Bear_DecorateScene::numbersOfMenuItemsInOnePage(PopupSprite*)
{
    return 4;
}

std::string Bear_DecorateScene::imageNameOfItemAtIndex(PopupSprite*, PopupSpriteImageType, int index)
{
    DecoratePartsDO* part = partAt(categoryArray, categoryIndex, index);
    return part ? part->getSmallImageName() : std::string();
}

void Bear_DecorateScene::imageItemWillBeDisplayedAtIndex(PopupSprite*, engine::MenuItemImage*, int, int) {}

void Bear_DecorateScene::didSelectOperationItem(PopupSprite*, PopupSpriteOperationItemType) {}

void Bear_DecorateScene::didSelectMenuItemAtIndex(PopupSprite*, int index)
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
        engine::Sprite* Bear_DecorateScene::*sprite;
        void (MaterialObj::*record)(std::string);
        PartPlacement place;
    };
    static constexpr std::array<OptionalPart, 3> kOptionalParts{{
        {Coat, &Bear_DecorateScene::coatSprite, &MaterialObj::setCoat, {5, 305, 4}},
        {Headwear, &Bear_DecorateScene::headwearSprite, &MaterialObj::setHeadwear, {33, 320, 8}},
        {Accessories, &Bear_DecorateScene::accessoriesSprite, &MaterialObj::setAccessories, {0, 144, 5}},
    }};
    for (const OptionalPart& slot : kOptionalParts) {
        if (slot.category != categoryIndex) continue;
        engine::Sprite*& sprite = this->*slot.sprite;
        // The sprite decides: on the scene's own road the record field is
        // empty exactly while the sprite is missing, and a filled field
        // without a sprite is still a first choice.
        if (!sprite)
            sprite = attachPart(bodySprite, engine::Sprite::create(big), slot.place);
        else
            showPicture(sprite, big);
        (record->*slot.record)(big);
        return;
    }

    switch (categoryIndex) {
    case BodyAndHead: {
        showPicture(bodySprite, big);
        record->setAnim(big);
        // Body picture n always comes with head picture n.
        const std::string head = std::string(bodyTypeFor(record->getEachType()).headPrefix) +
                                 QKUtilities::convertIntToString(index + 1) + ".png";
        showPicture(headSprite, head);
        record->setHead(head);
        break;
    }
    case Eyes:
        showPicture(eyeSprite, big);
        record->setEye(big);
        break;
    case Background:
        if (bgLayer) bgLayer->setBackground(engine::TextureCache::shared()->addImage(big));
        record->setBackground(big);
        break;
    default:
        break;
    }
}
