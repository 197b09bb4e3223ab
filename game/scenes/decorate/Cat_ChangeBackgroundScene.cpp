#include "scenes/decorate/Cat_ChangeBackgroundScene.h"

#include "app/MaterialObj.h"
#include "bridge/ZVAD.h"
#include "dressup/CatMouth.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/TextureCache.h"
#include "engine/Transition.h"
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
constexpr int kItemsPerPage = 4;
constexpr int kNoCategory = -100;

void playEffect(const char* file)
{
    engine::AudioPlayer::shared()->playEffect(file);
}

} // namespace

Cat_ChangeBackgroundScene::~Cat_ChangeBackgroundScene()
{
    if (categoryArray) categoryArray->release();
}

engine::Scene* Cat_ChangeBackgroundScene::scene(engine::Sprite* sprite)
{
    engine::Scene* scene = engine::Scene::create();
    engine::TextureCache::shared()->removeUnusedTextures();
    Cat_ChangeBackgroundScene* layer = create();
    if (!scene || !layer) return nullptr;

    layer->bgLayer = QKBgLayer::layerWithFile(kBackground);
    MaterialObj::getInstance()->setBackground(kBackground);

    scene->addChild(layer->bgLayer);
    scene->addChild(layer);
    scene->addChild(layer->leftBottomLayer);
    layer->leftBottomLayer->release();

    if (sprite) {
        // The decorate scene still runs until the transition ends: the cat
        // leaves it cleanly (its actions stop) before it joins this scene.
        sprite->retain();
        sprite->removeFromParentAndCleanup(true);
        layer->leftBottomLayer->addChild(sprite, kCatZOrder, kCatTag);
        layer->showMouthAnimation();
        sprite->release();
    }

    for (engine::Layer* corner : {layer->uiLayer, layer->leftTopLayer}) {
        scene->addChild(corner);
        corner->release();
    }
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
    designSize = engine::Size(480, 320);
    categoryIndex = kNoCategory;

    for (engine::Layer** corner : {&uiLayer, &leftBottomLayer, &leftTopLayer}) {
        *corner = engine::Layer::create();
        (*corner)->retain();
    }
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

    doneItem = engine::MenuItemImage::create("cat_ui_button_done.png", "cat_ui_button_done1.png", this,
                                             menu_selector(Cat_ChangeBackgroundScene::doneCallBack));
    engine::Menu* doneMenu = engine::Menu::create({doneItem});
    doneMenu->setPosition(0, 0);
    doneItem->setPosition(designSize.width * 0.63f, designSize.height * 0.28f);
    addChild(doneMenu, -2);

    engine::Sprite* shadow = engine::Sprite::create("cat_ui_yyt.png");
    shadow->setPosition(designSize.width * 0.2f, designSize.height * 0.14f);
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
    if (categoryArray) categoryArray->release();
    categoryArray = CategoryArray::createRetained();
    int partType = 0;
    for (const Category& category : kCategories)
        categoryArray->addObject(
            createSubPartArrayWithPrefixAndCount(category.bigPrefix, category.smallPrefix, category.count, partType++));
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
    engine::Director::instance()->replaceScene(engine::TransitionSlideInR::create(0.5f, next));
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
    DecoratePartsDO* part = partAt(categoryArray, categoryIndex, index);
    return part ? part->getSmallImageName() : std::string();
}

void Cat_ChangeBackgroundScene::imageItemWillBeDisplayedAtIndex(PopupSprite*, engine::MenuItemImage*, int, int) {}

void Cat_ChangeBackgroundScene::didSelectOperationItem(PopupSprite*, PopupSpriteOperationItemType) {}

void Cat_ChangeBackgroundScene::didSelectMenuItemAtIndex(PopupSprite*, int index)
{
    playEffect("sub_button.wav");
    MaterialObj* record = MaterialObj::getInstance();
    record->setEnterIndex(index);
    DecoratePartsDO* part = partAt(categoryArray, categoryIndex, index);
    if (!part) return;
    const std::string& big = part->getBigImageName();

    if (categoryIndex == kEntertainmentCategory) {
        chooseEntertainment(big, index);
    } else if (categoryIndex == kBackgroundCategory) {
        bgLayer->setBackground(engine::TextureCache::shared()->addImage(big));
        record->setBackground(big);
    }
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
