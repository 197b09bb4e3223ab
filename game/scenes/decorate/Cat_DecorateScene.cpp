#include "scenes/decorate/Cat_DecorateScene.h"

#include "app/MaterialObj.h"
#include "bridge/ZVAD.h"
#include "dressup/CatMouth.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/TextureCache.h"
#include "engine/Transition.h"
#include "scenes/decorate/Cat_ChangeBackgroundScene.h"
#include "uikit/QKUtilities.h"

#include <iterator>

using engine::Vec2;

namespace {

constexpr Cat_DecorateScene::BodyTypeLook kBodyTypes[] = {
    {BodyType1, "cat_xzt_msh_msh1_1.png", "cat_xzt_msq_msq1_1.png", "cat_xzt_tkt_tkt_1.png", "cat_xzt_msh_msh1_",
     "cat_sl_mst_mst1_", "cat_xzt_msq_msq1_"},
    {BodyType2, "cat_xzt_msh_msh2_1.png", "cat_xzt_msq_msq2_1.png", "cat_xzt_tkt_tkt_9.png", "cat_xzt_msh_msh2_",
     "cat_sl_mst_mst2_", "cat_xzt_msq_msq2_"},
    {BodyType3, "cat_xzt_msh_msh3_1.png", "cat_xzt_msq_msq3_1.png", "cat_xzt_tkt_tkt_19.png", "cat_xzt_msh_msh3_",
     "cat_sl_mst_mst3_", "cat_xzt_msq_msq3_"},
    // The last row also stands for any value that is not a known body type.
    {BodyType4, "cat_xzt_msh_msh4_1.png", "cat_xzt_msq_msq4_1.png", "cat_xzt_tkt_tkt_27.png", "cat_xzt_msh_msh4_",
     "cat_sl_mst_mst4_", "cat_xzt_msq_msq4_"},
};

// One category: its button (tag 0: none) and its records. Category 0 takes
// its prefixes from the body type.
struct Category {
    int tag;
    const char* normal;
    const char* pressed;
    Vec2 buttonFactor; // button centre as fractions of 480 x 320
    const char* bigPrefix;
    const char* smallPrefix;
    int count;
};

constexpr int kCategoryTagBase = 70001;
constexpr Category kCategories[] = {
    {70001, "cat_ui_button_mst.png", "cat_ui_button_mst1.png", {0.46f, 0.79f}, nullptr, nullptr, 6},
    {70002, "cat_ui_button_tkt.png", "cat_ui_button_tkt1.png", {0.645f, 0.79f}, "cat_xzt_tkt_tkt_", "cat_sl_tkt_tkt_", 30},
    {70003, "cat_ui_button_yst.png", "cat_ui_button_yst1.png", {0.825f, 0.79f}, "cat_xzt_yst_yst_", "cat_sl_yst_yst_", 16},
    {70004, "cat_ui_button_tst.png", "cat_ui_button_tst1.png", {0.55f, 0.5f}, "cat_xzt_pst_pst_", "cat_sl_pst_pst_", 16},
    {70005, "cat_ui_button_pst.png", "cat_ui_button_pst1.png", {0.75f, 0.5f}, "cat_xzt_tst_tst_", "cat_sl_tst_tst_", 16},
    {0, nullptr, nullptr, {0, 0}, "cat_xzt_ylt_ylt_", "cat_sl_ylt_ylt_", 14},
};

enum : int { kBodyCategory = 0, kEyeCategory = 1, kCoatCategory = 2, kAccessoriesCategory = 3, kHeadwearCategory = 4 };

// Where a part sprite sits on the body (its top-left corner, anchor (0, 1)).
struct PartPlace {
    Vec2 position;
    int zOrder;
};
constexpr PartPlace kHeadPlace{{3, 313}, 6};
constexpr PartPlace kEyePlace{{38, 235}, 7};
constexpr PartPlace kMouthPlace{{73, 192}, 10};

// The parts that appear on their first choice, with their play-record field.
struct OptionalPart {
    int category;
    PartPlace place;
    void (MaterialObj::*set)(std::string);
};
constexpr OptionalPart kOptionalParts[] = {
    {kCoatCategory, {{3, 179}, 4}, &MaterialObj::setCoat},
    {kAccessoriesCategory, {{55, 198}, 5}, &MaterialObj::setAccessories},
    {kHeadwearCategory, {{21, 320}, 8}, &MaterialObj::setHeadwear},
};

constexpr const char* kBackground = "cat_xzt_bgt_bgt_1.png";
constexpr const char* kFrame = "cat_ui_kbg.png";
constexpr int kItemsPerPage = 4;
constexpr int kNoCategory = -100;

void attachPart(engine::Sprite* body, engine::Sprite* part, const PartPlace& place)
{
    part->setAnchorPoint(Vec2(0, 1));
    part->setPosition(place.position);
    body->addChild(part, place.zOrder);
}

engine::Texture* texture(const std::string& file)
{
    return engine::TextureCache::shared()->addImage(file);
}

void playEffect(const char* file)
{
    engine::AudioPlayer::shared()->playEffect(file);
}

} // namespace

const Cat_DecorateScene::BodyTypeLook& Cat_DecorateScene::bodyTypeLook(int eachType)
{
    for (const BodyTypeLook& look : kBodyTypes)
        if (look.eachType == eachType) return look;
    return kBodyTypes[std::size(kBodyTypes) - 1];
}

Cat_DecorateScene::~Cat_DecorateScene()
{
    if (categoryArray) categoryArray->release();
}

engine::Scene* Cat_DecorateScene::scene()
{
    engine::Scene* scene = engine::Scene::create();
    engine::TextureCache::shared()->removeUnusedTextures();
    Cat_DecorateScene* layer = create();
    if (!scene || !layer) return nullptr;
    layer->bgLayer = QKBgLayer::layerWithFile(kBackground);

    scene->addChild(layer->bgLayer);
    scene->addChild(layer);
    for (engine::Layer* corner : {layer->uiLayer, layer->leftTopLayer, layer->leftBottomLayer, layer->rightBottomLayer}) {
        scene->addChild(corner);
        corner->release();
    }
    return scene;
}

Cat_DecorateScene* Cat_DecorateScene::create()
{
    return engine::createAutoreleased<Cat_DecorateScene>();
}

bool Cat_DecorateScene::init()
{
    if (!QKKeyPadScence::init()) return false;
    ZVAD::showAD(true);
    designSize = engine::Size(480, 320);
    categoryIndex = kNoCategory;

    for (engine::Layer** corner : {&uiLayer, &leftTopLayer, &leftBottomLayer, &rightBottomLayer}) {
        *corner = engine::Layer::create();
        (*corner)->retain();
    }
    QKUtilities::scaleLayerToLeftbottom(leftBottomLayer, designSize);
    QKUtilities::scaleLayerToLeftbottom(this, designSize);
    QKUtilities::scaleLayerToRightbottom(uiLayer, designSize);
    QKUtilities::scaleLayerToLeftTop(leftTopLayer, designSize);
    QKUtilities::scaleLayerToRightbottom(rightBottomLayer, designSize);

    buildButtons();
    buildCat();
    createDecoratesPartsArray();
    return true;
}

void Cat_DecorateScene::buildButtons()
{
    auto* items = engine::Array<engine::MenuItem>::create();
    int position = 0;
    for (const Category& category : kCategories) {
        if (category.tag == 0) continue;
        auto* item = engine::MenuItemImage::create(category.normal, category.pressed, this,
                                                   menu_selector(Cat_DecorateScene::menuCallBack));
        item->setTag(category.tag);
        item->setPosition(designSize.width * category.buttonFactor.x, designSize.height * category.buttonFactor.y);
        categoryItems[position++] = item;
        items->addObject(item);
    }
    engine::Menu* categoryMenu = engine::Menu::createWithArray(items);
    uiLayer->addChild(categoryMenu);
    categoryMenu->setPosition(0, 0);

    doneItem = engine::MenuItemImage::create("cat_ui_button_done.png", "cat_ui_button_done1.png", this,
                                             menu_selector(Cat_DecorateScene::doneCallBack));
    engine::Menu* doneMenu = engine::Menu::create({doneItem});
    doneMenu->setPosition(0, 0);
    doneItem->setPosition(designSize.width * 0.63f, designSize.height * 0.28f);
    uiLayer->addChild(doneMenu, -2);
}

void Cat_DecorateScene::buildCat()
{
    MaterialObj* record = MaterialObj::getInstance();
    if (record->getAnim().empty()) {
        const BodyTypeLook& look = bodyTypeLook(record->getEachType());
        bodySprite = engine::Sprite::create(look.body);
        record->setAnim(look.body);
        headSprite = engine::Sprite::create(look.head);
        record->setHead(look.head);
        eyeSprite = engine::Sprite::create(look.eyes);
        record->setEye(look.eyes);
    } else {
        bodySprite = engine::Sprite::create(record->getAnim());
        headSprite = engine::Sprite::create(record->getHead());
        eyeSprite = engine::Sprite::create(record->getEye());
    }

    bodySprite->setPosition(designSize.width * 0.2f, designSize.height * 0.5f);
    addChild(bodySprite, 1);
    attachPart(bodySprite, headSprite, kHeadPlace);
    attachPart(bodySprite, eyeSprite, kEyePlace);

    engine::Sprite* shadow = engine::Sprite::create("cat_ui_yyt.png");
    shadow->setPosition(designSize.width * 0.2f, designSize.height * 0.14f);
    addChild(shadow, 0);

    mouthSprite = engine::Sprite::create("cat_xzt_zbt_zbt_1.png");
    mouthSprite->setAnchorPoint(Vec2(0, 1));
    mouthSprite->setPosition(kMouthPlace.position);
    bodySprite->addChild(mouthSprite, kMouthPlace.zOrder, CatMouth::kMouthTag);

    showMouthAnimation();
}

PartArray* Cat_DecorateScene::createSubPartArrayWithPrefixAndCount(const std::string& bigPrefix,
                                                                   const std::string& smallPrefix, int count,
                                                                   int partType)
{
    return DressUpScene::createSubPartArrayWithPrefixAndCount(bigPrefix, smallPrefix, count, partType);
}

void Cat_DecorateScene::createDecoratesPartsArray()
{
    if (categoryArray) categoryArray->release();
    categoryArray = CategoryArray::createRetained();
    const BodyTypeLook& look = bodyTypeLook(MaterialObj::getInstance()->getEachType());
    int partType = 0;
    for (const Category& category : kCategories) {
        const char* big = category.bigPrefix ? category.bigPrefix : look.bodyBigPrefix;
        const char* small = category.smallPrefix ? category.smallPrefix : look.bodySmallPrefix;
        categoryArray->addObject(createSubPartArrayWithPrefixAndCount(big, small, category.count, partType));
        ++partType;
    }
}

engine::MenuItemImage* Cat_DecorateScene::getCategoryItem(int position) const
{
    if (position < 0 || position >= static_cast<int>(std::size(categoryItems))) return nullptr;
    return categoryItems[position];
}

void Cat_DecorateScene::menuCallBack(engine::Object* sender)
{
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    playEffect("main_button.wav");
    categoryIndex = item->getTag() - kCategoryTagBase;
    showDecoratePartsMenu();
}

void Cat_DecorateScene::showDecoratePartsMenu()
{
    showPopUpLayer(this, uiLayer, kFrame);
}

void Cat_DecorateScene::doneCallBack(engine::Object*)
{
    playEffect("main_button.wav");
    engine::Scene* next = Cat_ChangeBackgroundScene::scene(bodySprite);
    if (!next) return;
    engine::Director::instance()->replaceScene(engine::TransitionSlideInR::create(0.5f, next));
}

void Cat_DecorateScene::showMouthAnimation()
{
    CatMouth::run(mouthSprite, this, callfunc_selector(Cat_DecorateScene::updateStatus), mouthAnimation, mouthAnimate);
}

void Cat_DecorateScene::updateStatus()
{
    showMouthAnimation();
}

int Cat_DecorateScene::totalNumberOfMenuItems(PopupSprite*)
{
    return partCount(categoryArray, categoryIndex);
}

int Cat_DecorateScene::numbersOfMenuItemsInOnePage(PopupSprite*)
{
    return kItemsPerPage;
}

std::string Cat_DecorateScene::imageNameOfItemAtIndex(PopupSprite*, PopupSpriteImageType, int index)
{
    DecoratePartsDO* part = partAt(categoryArray, categoryIndex, index);
    return part ? part->getSmallImageName() : std::string();
}

void Cat_DecorateScene::imageItemWillBeDisplayedAtIndex(PopupSprite*, engine::MenuItemImage*, int, int) {}

void Cat_DecorateScene::didSelectOperationItem(PopupSprite*, PopupSpriteOperationItemType) {}

engine::Sprite** Cat_DecorateScene::optionalPartSprite(int category)
{
    switch (category) {
    case kCoatCategory: return &coatSprite;
    case kAccessoriesCategory: return &accessoriesSprite;
    case kHeadwearCategory: return &headwearSprite;
    default: return nullptr;
    }
}

void Cat_DecorateScene::didSelectMenuItemAtIndex(PopupSprite*, int index)
{
    playEffect("sub_button.wav");
    MaterialObj* record = MaterialObj::getInstance();
    record->setEnterIndex(index);
    DecoratePartsDO* part = partAt(categoryArray, categoryIndex, index);
    if (!part) return;
    const std::string& big = part->getBigImageName();

    if (categoryIndex == kBodyCategory) {
        bodySprite->setTexture(texture(big));
        record->setAnim(big);
        const std::string head = std::string(bodyTypeLook(record->getEachType()).headPrefix) +
                                 QKUtilities::convertIntToString(index + 1) + ".png";
        headSprite->setTexture(texture(head));
        record->setHead(head);
        return;
    }
    if (categoryIndex == kEyeCategory) {
        eyeSprite->setTexture(texture(big));
        record->setEye(big);
        return;
    }
    for (const OptionalPart& optional : kOptionalParts) {
        if (optional.category != categoryIndex) continue;
        engine::Sprite*& sprite = *optionalPartSprite(categoryIndex);
        // The sprite decides: a filled field without a sprite (a record the
        // scene did not build from) is still a first choice.
        if (!sprite) {
            sprite = engine::Sprite::create(big);
            attachPart(bodySprite, sprite, optional.place);
        } else {
            sprite->setTexture(texture(big));
        }
        (record->*optional.set)(big);
        return;
    }
}
