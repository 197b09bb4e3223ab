#include "scenes/decorate/Cat_DecorateScene.h"

#include "app/MaterialObj.h"
#include "bridge/ZVAD.h"
#include "dressup/CatMouth.h"
#include "dressup/PartSprite.h"
#include "engine/Menu.h"
#include "engine/TextureCache.h"
#include "scenes/decorate/Cat_ChangeBackgroundScene.h"
#include "uikit/QKUtilities.h"

#include <array>
#include <iterator>

using engine::Vec2;

namespace {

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

// Where the part sprites sit on the body.
constexpr PartPlacement kHeadPlace{3, 313, 6};
constexpr PartPlacement kEyePlace{38, 235, 7};
constexpr PartPlacement kMouthPlace{73, 192, 10};

constexpr const char* kBackground = "cat_xzt_bgt_bgt_1.png";
constexpr const char* kFrame = "cat_ui_kbg.png";
constexpr int kNoCategory = -100;

} // namespace

const Cat_DecorateScene::BodyTypeLook& Cat_DecorateScene::bodyTypeLook(int eachType)
{
    return bodyTypeFor(design::kCatParts.bodyTypes, eachType);
}

Cat_DecorateScene::~Cat_DecorateScene()
{
    if (categoryArray) categoryArray->release();
}

engine::Scene* Cat_DecorateScene::scene()
{
    engine::Scene* scene = newSceneWithoutUnusedTextures();
    Cat_DecorateScene* layer = create();
    if (!scene || !layer) return nullptr;
    // The background is stored only by the cat background scene.
    layer->bgLayer = createBackgroundLayer(kBackground, false);

    addLayersToScene(scene, layer->bgLayer, layer,
                     {layer->uiLayer, layer->leftTopLayer, layer->leftBottomLayer, layer->rightBottomLayer});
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
    designSize = kDesignSize;
    categoryIndex = kNoCategory;
    createCornerLayers(uiLayer, leftTopLayer, leftBottomLayer, rightBottomLayer);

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
        // Float products, not designPoint(): 480 x 0.645f is not the float
        // nearest to 480 x 0.645.
        item->setPosition(designSize.width * category.buttonFactor.x, designSize.height * category.buttonFactor.y);
        categoryItems[position++] = item;
        items->addObject(item);
    }
    engine::Menu* categoryMenu = engine::Menu::createWithArray(items);
    uiLayer->addChild(categoryMenu);
    categoryMenu->setPosition(0, 0);

    doneItem = addButton(uiLayer, -2, "cat_ui_button_done.png", "cat_ui_button_done1.png", this,
                         menu_selector(Cat_DecorateScene::doneCallBack), designPoint(0.63, 0.28));
}

void Cat_DecorateScene::buildCat()
{
    MaterialObj* record = MaterialObj::getInstance();
    if (record->getAnim().empty()) {
        createAnimal(bodyTypeLook(record->getEachType()), bodySprite, headSprite, eyeSprite);
    } else {
        bodySprite = engine::Sprite::create(record->getAnim());
        headSprite = engine::Sprite::create(record->getHead());
        eyeSprite = engine::Sprite::create(record->getEye());
    }

    bodySprite->setPosition(designPoint(0.2, 0.5));
    addChild(bodySprite, 1);
    PartSprite::attach(bodySprite, headSprite, kHeadPlace);
    PartSprite::attach(bodySprite, eyeSprite, kEyePlace);

    engine::Sprite* shadow = engine::Sprite::create("cat_ui_yyt.png");
    shadow->setPosition(designPoint(0.2, 0.14));
    addChild(shadow, 0);

    mouthSprite = engine::Sprite::create("cat_xzt_zbt_zbt_1.png");
    mouthSprite->setAnchorPoint(Vec2(0, 1));
    mouthSprite->setPosition(kMouthPlace.x, kMouthPlace.y);
    bodySprite->addChild(mouthSprite, kMouthPlace.z, CatMouth::kMouthTag);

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
    const BodyTypeLook& look = bodyTypeLook(MaterialObj::getInstance()->getEachType());
    buildCategoryArray(categoryArray, kCategories, look.bigPrefix, look.smallPrefix);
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
    slideTo(next);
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
    return smallImageAt(categoryArray, categoryIndex, index);
}

void Cat_DecorateScene::imageItemWillBeDisplayedAtIndex(PopupSprite*, engine::MenuItemImage*, int, int) {}

void Cat_DecorateScene::didSelectOperationItem(PopupSprite*, PopupSpriteOperationItemType) {}

void Cat_DecorateScene::didSelectMenuItemAtIndex(PopupSprite*, int index)
{
    DecoratePartsDO* part = beginChoice(categoryArray, categoryIndex, index);
    if (!part) return;
    MaterialObj* record = MaterialObj::getInstance();
    const std::string& big = part->getBigImageName();

    if (categoryIndex == kBodyCategory) {
        chooseBodyAndHead(bodySprite, headSprite, big, bodyTypeLook(record->getEachType()).headPrefix, index);
        return;
    }
    if (categoryIndex == kEyeCategory) {
        PartSprite::showPicture(eyeSprite, big);
        record->setEye(big);
        return;
    }
    // The parts that appear on their first choice and are swapped after it.
    static constexpr std::array<OptionalPart<Cat_DecorateScene>, 3> kOptionalParts{{
        {kCoatCategory, &Cat_DecorateScene::coatSprite, &MaterialObj::setCoat, {3, 179, 4}},
        {kAccessoriesCategory, &Cat_DecorateScene::accessoriesSprite, &MaterialObj::setAccessories, {55, 198, 5}},
        {kHeadwearCategory, &Cat_DecorateScene::headwearSprite, &MaterialObj::setHeadwear, {21, 320, 8}},
    }};
    chooseOptionalPart(this, kOptionalParts, categoryIndex, bodySprite, big);
}
