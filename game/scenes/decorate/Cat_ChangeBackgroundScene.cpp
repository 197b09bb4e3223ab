#include "scenes/decorate/Cat_ChangeBackgroundScene.h"

#include "app/MaterialObj.h"
#include "bridge/ZVAD.h"
#include "dressup/CatMouth.h"
#include "engine/Menu.h"
#include "engine/TextureCache.h"
#include "scenes/display/Cat_DisplayScene.h"
#include "uikit/QKUtilities.h"

using engine::Vec2;

namespace {

struct Category {
    int tag;
    const char* normal;
    const char* pressed;
    Vec2 buttonFactor; // button centre as fractions of 480 x 320
    const char* bigPrefix;
    const char* smallPrefix;
    int count;
};

constexpr int kCategoryTagBase = 9000;
constexpr Category kCategories[] = {
    {9000, "cat_ui_button_ylt.png", "cat_ui_button_ylt1.png", {0.46f, 0.7f}, "cat_xzt_ylt_ylt_", "cat_sl_ylt_ylt_", 14},
    {9001, "cat_ui_button_bgt.png", "cat_ui_button_bgt1.png", {0.7f, 0.7f}, "cat_xzt_bgt_bgt_", "cat_sl_bgt_bgt_", 4},
};
enum : int { kEntertainmentCategory = 0, kBackgroundCategory = 1 };

// Entertainment items before this index go in front of the cat, the rest behind.
constexpr int kFirstItemBehind = 12;
constexpr Vec2 kInFrontPosition{0, 94};
constexpr int kInFrontZOrder = 9;
constexpr Vec2 kBehindPosition{0, 141};
constexpr int kBehindZOrder = -1;

constexpr int kCatZOrder = 3;
constexpr const char* kBackground = "cat_xzt_bgt_bgt_1.png";
constexpr const char* kFrame = "cat_ui_kbg.png";
constexpr int kNoCategory = -100;

} // namespace

Cat_ChangeBackgroundScene::~Cat_ChangeBackgroundScene()
{
    if (categoryArray) categoryArray->release();
}

engine::Scene* Cat_ChangeBackgroundScene::scene(engine::Sprite* sprite)
{
    engine::Scene* scene = newSceneWithoutUnusedTextures();
    Cat_ChangeBackgroundScene* layer = create();
    if (!scene || !layer) return nullptr;

    layer->bgLayer = createBackgroundLayer(kBackground, true);

    addLayersToScene(scene, layer->bgLayer, layer, {layer->leftBottomLayer});

    if (sprite) {
        // The decorate scene still runs until the transition ends: the cat
        // leaves it cleanly (its actions stop) before it joins this scene.
        sprite->retain();
        sprite->removeFromParentAndCleanup(true);
        layer->leftBottomLayer->addChild(sprite, kCatZOrder, kCatTag);
        layer->showMouthAnimation();
        sprite->release();
    }

    addCornerLayers(scene, {layer->uiLayer, layer->leftTopLayer});
    return scene;
}

Cat_ChangeBackgroundScene* Cat_ChangeBackgroundScene::create()
{
    return engine::createAutoreleased<Cat_ChangeBackgroundScene>();
}

bool Cat_ChangeBackgroundScene::init()
{
    if (!QKKeyPadScence::init()) return false;
    ZVAD::showAD(true);
    designSize = kDesignSize;
    categoryIndex = kNoCategory;

    createRetainedLayers({&uiLayer, &leftBottomLayer, &leftTopLayer});
    QKUtilities::scaleLayerToLeftbottom(leftBottomLayer, designSize);
    QKUtilities::scaleLayerToRightbottom(uiLayer, designSize);
    QKUtilities::scaleLayerToRightbottom(this, designSize);
    QKUtilities::scaleLayerToLeftTop(leftTopLayer, designSize);

    engine::MenuItemImage* items[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Category& category = kCategories[i];
        items[i] = engine::MenuItemImage::create(category.normal, category.pressed, this,
                                                 menu_selector(Cat_ChangeBackgroundScene::menuCallBack));
        items[i]->setTag(category.tag);
    }
    entertainmentItem = items[kEntertainmentCategory];
    backgroundItem = items[kBackgroundCategory];
    engine::Menu* categoryMenu = engine::Menu::create({entertainmentItem, backgroundItem});
    uiLayer->addChild(categoryMenu);
    categoryMenu->setPosition(0, 0);
    for (int i = 0; i < 2; ++i)
        items[i]->setPosition(designSize.width * kCategories[i].buttonFactor.x,
                              designSize.height * kCategories[i].buttonFactor.y);

    doneItem = addButton(this, -2, "cat_ui_button_done.png", "cat_ui_button_done1.png", this,
                         menu_selector(Cat_ChangeBackgroundScene::doneCallBack), designPoint(0.63, 0.28));

    engine::Sprite* shadow = engine::Sprite::create("cat_ui_yyt.png");
    shadow->setPosition(designPoint(0.2, 0.14));
    leftBottomLayer->addChild(shadow, 0);

    createDecoratesPartsArray();
    return true;
}

PartArray* Cat_ChangeBackgroundScene::createSubPartArrayWithPrefixAndCount(const std::string& bigPrefix,
                                                                           const std::string& smallPrefix, int count,
                                                                           int partType)
{
    return DressUpScene::createSubPartArrayWithPrefixAndCount(bigPrefix, smallPrefix, count, partType);
}

void Cat_ChangeBackgroundScene::createDecoratesPartsArray()
{
    // Every category names its own prefixes.
    buildCategoryArray(categoryArray, kCategories, nullptr, nullptr);
}

engine::Sprite* Cat_ChangeBackgroundScene::getCat() const
{
    return leftBottomLayer ? dynamic_cast<engine::Sprite*>(leftBottomLayer->getChildByTag(kCatTag)) : nullptr;
}

void Cat_ChangeBackgroundScene::menuCallBack(engine::Object* sender)
{
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    playEffect("main_button.wav");
    categoryIndex = item->getTag() - kCategoryTagBase;
    showDecoratePartsMenu();
}

void Cat_ChangeBackgroundScene::showDecoratePartsMenu()
{
    showPopUpLayer(this, uiLayer, kFrame);
}

void Cat_ChangeBackgroundScene::doneCallBack(engine::Object*)
{
    playEffect("main_button.wav");
    engine::Scene* next = Cat_DisplayScene::scene(getCat());
    if (!next) return;
    slideTo(next);
}

void Cat_ChangeBackgroundScene::showMouthAnimation()
{
    engine::Sprite* cat = getCat();
    CatMouth::run(cat ? cat->getChildByTag(CatMouth::kMouthTag) : nullptr, this,
                  callfunc_selector(Cat_ChangeBackgroundScene::updateStatus), mouthAnimation, mouthAnimate);
}

void Cat_ChangeBackgroundScene::updateStatus()
{
    showMouthAnimation();
}

int Cat_ChangeBackgroundScene::totalNumberOfMenuItems(PopupSprite*)
{
    return partCount(categoryArray, categoryIndex);
}

int Cat_ChangeBackgroundScene::numbersOfMenuItemsInOnePage(PopupSprite*)
{
    return kItemsPerPage;
}

std::string Cat_ChangeBackgroundScene::imageNameOfItemAtIndex(PopupSprite*, PopupSpriteImageType, int index)
{
    return smallImageAt(categoryArray, categoryIndex, index);
}

void Cat_ChangeBackgroundScene::imageItemWillBeDisplayedAtIndex(PopupSprite*, engine::MenuItemImage*, int, int) {}

void Cat_ChangeBackgroundScene::didSelectOperationItem(PopupSprite*, PopupSpriteOperationItemType) {}

void Cat_ChangeBackgroundScene::didSelectMenuItemAtIndex(PopupSprite*, int index)
{
    DecoratePartsDO* part = beginChoice(categoryArray, categoryIndex, index);
    if (!part) return;
    const std::string& big = part->getBigImageName();

    if (categoryIndex == kEntertainmentCategory)
        chooseEntertainment(big, index);
    else if (categoryIndex == kBackgroundCategory)
        chooseBackground(bgLayer, big);
}

void Cat_ChangeBackgroundScene::chooseEntertainment(const std::string& big, int index)
{
    MaterialObj* record = MaterialObj::getInstance();
    engine::Sprite* cat = getCat();
    if (!cat) return;
    // Only an item that is really there is taken off: a filled record with
    // no sprite is handled as a first choice.
    if (engine::Sprite* previous = entertainmentSprite.get()) previous->removeFromParentAndCleanup(true);
    engine::Sprite* item = engine::Sprite::create(big);
    item->setAnchorPoint(Vec2(0, 1));
    if (index < kFirstItemBehind) {
        item->setPosition(kInFrontPosition);
        cat->addChild(item, kInFrontZOrder);
    } else {
        item->setPosition(kBehindPosition);
        cat->addChild(item, kBehindZOrder);
    }
    entertainmentSprite = engine::WeakRef<engine::Sprite>(item);
    record->setEntertainment(big);
}
