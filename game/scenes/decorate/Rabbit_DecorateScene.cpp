// The rabbit's dress-up scene.
//
// Contents:
//   tables          body types, categories (buttons and lists), part placements
//   scene, create   factories
//   init            set-up: corner layers, category and done buttons, the rabbit, pop-up
//   buttons         menuCallBack (pressed look, docked pop-up rebuilt), doneCallBack
//   delegate        the pop-up's data source and the reaction to a chosen item
#include "scenes/decorate/Rabbit_DecorateScene.h"

#include "app/MaterialObj.h"
#include "bridge/ZVAD.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/TextureCache.h"
#include "engine/Transition.h"
#include "scenes/display/Rabbit_DisplayScene.h"
#include "uikit/QKUtilities.h"

#include <array>

using engine::Vec2;

namespace {

constexpr int kDockedPopupTag = 10000;
constexpr const char* kFramePicture = "rabbit_ui_kbg.png";
constexpr const char* kStartBackground = "rabbit_xzt_bjt_bjt_0.png";
constexpr const char* kMainButtonSound = "main_button.wav";
constexpr const char* kSubButtonSound = "sub_button.wav";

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
    {BodyType1, "rabbit_xzt_msh_msh1_1.png", "rabbit_xzt_msq_msq1_1.png", "rabbit_xzt_tkt_tkt_1.png", "rabbit_xzt_msh_msh1_", "rabbit_sl_mst_mst1_", "rabbit_xzt_msq_msq1_"},
    {BodyType2, "rabbit_xzt_msh_msh2_1.png", "rabbit_xzt_msq_msq2_1.png", "rabbit_xzt_tkt_tkt_4.png", "rabbit_xzt_msh_msh2_", "rabbit_sl_mst_mst2_", "rabbit_xzt_msq_msq2_"},
    {BodyType3, "rabbit_xzt_msh_msh3_1.png", "rabbit_xzt_msq_msq3_1.png", "rabbit_xzt_tkt_tkt_8.png", "rabbit_xzt_msh_msh3_", "rabbit_sl_mst_mst3_", "rabbit_xzt_msq_msq3_"},
    {BodyType4, "rabbit_xzt_msh_msh4_1.png", "rabbit_xzt_msq_msq4_1.png", "rabbit_xzt_tkt_tkt_10.png", "rabbit_xzt_msh_msh4_", "rabbit_sl_mst_mst4_", "rabbit_xzt_msq_msq4_"},
}};

// The first three body types by value; any other value takes the last row.
const BodyTypeRow& bodyTypeFor(int eachType)
{
    for (std::size_t i = 0; i + 1 < kBodyTypes.size(); ++i)
        if (kBodyTypes[i].eachType == eachType) return kBodyTypes[i];
    return kBodyTypes.back();
}

enum Category { Background = 0, BodyAndHead, Eyes, Coat, Headwear, Accessories };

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

constexpr std::array<CategoryRow, Rabbit_DecorateScene::kCategoryCount> kCategories{{
    {"rabbit_ui_button_bjt.png", "rabbit_ui_button_bjt1.png", 0.5, 0.79, "rabbit_xzt_bjt_bjt_", "rabbit_sl_bjt_bjt_", 2},
    {"rabbit_ui_button_mst.png", "rabbit_ui_button_mst1.png", 0.59, 0.87, nullptr, nullptr, 2},
    {"rabbit_ui_button_tkt.png", "rabbit_ui_button_tkt1.png", 0.695, 0.885, "rabbit_xzt_tkt_tkt_", "rabbit_sl_tkt_tkt_", 12},
    {"rabbit_ui_button_yft.png", "rabbit_ui_button_yft1.png", 0.79, 0.86, "rabbit_xzt_yft_yft_", "rabbit_sl_yft_yft_", 11},
    {"rabbit_ui_button_pst.png", "rabbit_ui_button_pst1.png", 0.87, 0.76, "rabbit_xzt_pst_pst_", "rabbit_sl_pst_pst_", 11},
    {"rabbit_ui_button_ylt.png", "rabbit_ui_button_ylt1.png", 0.9, 0.63, "rabbit_xzt_ylt_ylt_", "rabbit_sl_ylt_ylt_", 11},
}};

// A part hung from the body by its top-left corner (anchor (0, 1)).
struct PartPlacement {
    float x;
    float y;
    int z;
};

constexpr PartPlacement kHead{0, 309, 6};
constexpr PartPlacement kEyes{66, 225, 7};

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

Rabbit_DecorateScene::~Rabbit_DecorateScene()
{
    if (categoryArray) categoryArray->release();
}

engine::Scene* Rabbit_DecorateScene::scene()
{
    auto* scene = engine::Scene::create();
    engine::TextureCache::shared()->removeUnusedTextures();
    auto* layer = Rabbit_DecorateScene::create();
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

Rabbit_DecorateScene* Rabbit_DecorateScene::create()
{
    return engine::createAutoreleased<Rabbit_DecorateScene>();
}

Vec2 Rabbit_DecorateScene::designPoint(double fx, double fy) const
{
    return {static_cast<float>(designSize.width * fx), static_cast<float>(designSize.height * fy)};
}

bool Rabbit_DecorateScene::init()
{
    if (!DressUpScene::init()) return false;
    ZVAD::showAD(true);

    designSize = engine::Size(480, 320);
    categoryIndex = Background;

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
                                                   menu_selector(Rabbit_DecorateScene::menuCallBack));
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

    selectedCategoryItem = nullptr;

    doneItem = engine::MenuItemImage::create("rabbit_ui_button_done.png", "rabbit_ui_button_done1.png", this,
                                             menu_selector(Rabbit_DecorateScene::doneCallBack));
    doneItem->setPosition(designPoint(0.83, 0.28));
    auto* doneMenu = engine::Menu::create({doneItem});
    doneMenu->setPosition(0, 0);
    uiLayer->addChild(doneMenu, 2);

    auto* record = MaterialObj::getInstance();
    const BodyTypeRow& type = bodyTypeFor(record->getEachType());
    bodySprite = engine::Sprite::create(type.body);
    record->setAnim(type.body);
    headSprite = engine::Sprite::create(type.head);
    record->setHead(type.head);
    eyeSprite = engine::Sprite::create(type.eye);
    record->setEye(type.eye);

    bodySprite->setPosition(designPoint(0.24, 0.5));
    addChild(bodySprite, 1);
    attachPart(bodySprite, headSprite, kHead);
    attachPart(bodySprite, eyeSprite, kEyes);

    auto* shadow = engine::Sprite::create("rabbit_ui_yyt_1.png");
    shadow->setPosition(designPoint(0.21, 0.15));
    addChild(shadow, 0);

    createDecoratesPartsArray();
    addDockedPopup(designPoint(0.69, 0.55));
    return true;
}

void Rabbit_DecorateScene::createDecoratesPartsArray()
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

PartArray* Rabbit_DecorateScene::createSubPartArrayWithPrefixAndCount(const std::string& bigPrefix,
                                                                      const std::string& smallPrefix, int count,
                                                                      int partType)
{
    return DressUpScene::createSubPartArrayWithPrefixAndCount(bigPrefix, smallPrefix, count, partType);
}

void Rabbit_DecorateScene::addDockedPopup(Vec2 position)
{
    auto* popup = PopupSprite::spriteWithFile(kFramePicture);
    if (!popup) return;
    popup->setDelegate(this);
    popup->setPosition(position);
    uiLayer->addChild(popup, 1, kDockedPopupTag);
}

PopupSprite* Rabbit_DecorateScene::getDockedPopup() const
{
    return uiLayer ? dynamic_cast<PopupSprite*>(uiLayer->getChildByTag(kDockedPopupTag)) : nullptr;
}

void Rabbit_DecorateScene::menuCallBack(engine::Object* sender)
{
    playEffect(kMainButtonSound);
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
    uiLayer->removeChildByTag(kDockedPopupTag, true);
    addDockedPopup(designPoint(0.685, 0.55));
}

void Rabbit_DecorateScene::showDecoratePartsMenu() {}

void Rabbit_DecorateScene::doneCallBack(engine::Object*)
{
    playEffect(kMainButtonSound);
    engine::Director::instance()->replaceScene(
        engine::TransitionSlideInR::create(0.5f, Rabbit_DisplayScene::scene(bodySprite)));
}

int Rabbit_DecorateScene::totalNumberOfMenuItems(PopupSprite*)
{
    return partCount(categoryArray, categoryIndex);
}

int Rabbit_DecorateScene::numbersOfMenuItemsInOnePage(PopupSprite*)
{
    return 4;
}

std::string Rabbit_DecorateScene::imageNameOfItemAtIndex(PopupSprite*, PopupSpriteImageType, int index)
{
    DecoratePartsDO* part = partAt(categoryArray, categoryIndex, index);
    return part ? part->getSmallImageName() : std::string();
}

void Rabbit_DecorateScene::imageItemWillBeDisplayedAtIndex(PopupSprite*, engine::MenuItemImage*, int, int) {}

void Rabbit_DecorateScene::didSelectOperationItem(PopupSprite*, PopupSpriteOperationItemType) {}

void Rabbit_DecorateScene::didSelectMenuItemAtIndex(PopupSprite*, int index)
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
        engine::Sprite* Rabbit_DecorateScene::*sprite;
        void (MaterialObj::*record)(std::string);
        PartPlacement place;
    };
    static constexpr std::array<OptionalPart, 3> kOptionalParts{{
        {Coat, &Rabbit_DecorateScene::coatSprite, &MaterialObj::setCoat, {33, 170, 4}},
        {Headwear, &Rabbit_DecorateScene::headwearSprite, &MaterialObj::setHeadwear, {27, 288, 8}},
        {Accessories, &Rabbit_DecorateScene::accessoriesSprite, &MaterialObj::setAccessories, {-50, 120, 5}},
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
    case Background:
        if (bgLayer) bgLayer->setBackground(engine::TextureCache::shared()->addImage(big));
        record->setBackground(big);
        break;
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
    default:
        break;
    }
}
