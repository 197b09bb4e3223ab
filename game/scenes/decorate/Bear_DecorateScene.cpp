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
#include "dressup/PartSprite.h"
#include "engine/Action.h"
#include "engine/Menu.h"
#include "engine/TextureCache.h"
#include "scenes/display/Bear_DisplayScene.h"
#include "uikit/QKUtilities.h"

#include <array>

using engine::Vec2;

namespace {

constexpr const char* kFramePicture = "bear_ui_kbg.png";
constexpr const char* kStartBackground = "bear_xzt_bgt_bgt_1.png";
constexpr const char* kMainButtonSound = "main_button.wav";
constexpr int kNoCategory = -100;

const BodyTypeRow& bearBodyType()
{
    return bodyTypeFor(design::kBearParts.bodyTypes, MaterialObj::getInstance()->getEachType());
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

constexpr PartPlacement kHead{22, 299, 6};
constexpr PartPlacement kEyes{54, 229, 7};

} // namespace

Bear_DecorateScene::~Bear_DecorateScene()
{
    if (categoryArray) categoryArray->release();
}

engine::Scene* Bear_DecorateScene::scene()
{
    auto* scene = newSceneWithoutUnusedTextures();
    auto* layer = Bear_DecorateScene::create();
    if (!layer) return scene;
    layer->bgLayer = createBackgroundLayer(kStartBackground, true);
    addLayersToScene(scene, layer->bgLayer, layer,
                     {layer->uiLayer, layer->leftTopLayer, layer->leftBottomLayer, layer->rightBottomLayer});
    return scene;
}

Bear_DecorateScene* Bear_DecorateScene::create()
{
    return engine::createAutoreleased<Bear_DecorateScene>();
}

bool Bear_DecorateScene::init()
{
    if (!DressUpScene::init()) return false;
    ZVAD::showAD(true);

    designSize = kDesignSize;
    categoryIndex = kNoCategory;
    createCornerLayers(uiLayer, leftTopLayer, leftBottomLayer, rightBottomLayer);

    addCategoryButtons(uiLayer, kCategories, kCategoryTagBase, menu_selector(Bear_DecorateScene::menuCallBack),
                       categoryItems);
    doneItem = addButton(uiLayer, -2, "bear_ui_button_done.png", "bear_ui_button_done1.png", this,
                         menu_selector(Bear_DecorateScene::doneCallBack), designPoint(0.63, 0.28));

    createAnimal(bearBodyType(), bodySprite, headSprite, eyeSprite);
    bodySprite->setPosition(designPoint(0.28, 0.5));
    addChild(bodySprite, 1);
    PartSprite::attach(bodySprite, headSprite, kHead);
    PartSprite::attach(bodySprite, eyeSprite, kEyes);

    auto* shadow = engine::Sprite::create("bear_ui_yyt.png");
    shadow->setPosition(designPoint(0.25, 0.14));
    addChild(shadow, 0);

    createDecoratesPartsArray();
    return true;
}

void Bear_DecorateScene::createDecoratesPartsArray()
{
    const BodyTypeRow& type = bearBodyType();
    buildCategoryArray(categoryArray, kCategories, type.bigPrefix, type.smallPrefix);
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
    slideTo(Bear_DisplayScene::scene(bodySprite));
}

int Bear_DecorateScene::totalNumberOfMenuItems(PopupSprite*)
{
    return partCount(categoryArray, categoryIndex);
}

int Bear_DecorateScene::numbersOfMenuItemsInOnePage(PopupSprite*)
{
    return kItemsPerPage;
}

std::string Bear_DecorateScene::imageNameOfItemAtIndex(PopupSprite*, PopupSpriteImageType, int index)
{
    return smallImageAt(categoryArray, categoryIndex, index);
}

void Bear_DecorateScene::imageItemWillBeDisplayedAtIndex(PopupSprite*, engine::MenuItemImage*, int, int) {}

void Bear_DecorateScene::didSelectOperationItem(PopupSprite*, PopupSpriteOperationItemType) {}

void Bear_DecorateScene::didSelectMenuItemAtIndex(PopupSprite*, int index)
{
    DecoratePartsDO* part = beginChoice(categoryArray, categoryIndex, index);
    if (!part) return;
    auto* record = MaterialObj::getInstance();
    const std::string big = part->getBigImageName();

    // The parts that appear on their first choice and are swapped after it.
    static constexpr std::array<OptionalPart<Bear_DecorateScene>, 3> kOptionalParts{{
        {Coat, &Bear_DecorateScene::coatSprite, &MaterialObj::setCoat, {5, 305, 4}},
        {Headwear, &Bear_DecorateScene::headwearSprite, &MaterialObj::setHeadwear, {33, 320, 8}},
        {Accessories, &Bear_DecorateScene::accessoriesSprite, &MaterialObj::setAccessories, {0, 144, 5}},
    }};
    if (chooseOptionalPart(this, kOptionalParts, categoryIndex, bodySprite, big)) return;

    switch (categoryIndex) {
    case BodyAndHead:
        chooseBodyAndHead(bodySprite, headSprite, big, bearBodyType().headPrefix, index);
        break;
    case Eyes:
        PartSprite::showPicture(eyeSprite, big);
        record->setEye(big);
        break;
    case Background:
        chooseBackground(bgLayer, big);
        break;
    default:
        break;
    }
}
