#include "dressup/DressUpScene.h"

#include "app/MaterialObj.h"
#include "dressup/PartSprite.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "engine/Transition.h"
#include "uikit/QKPopLayer.h"
#include "uikit/QKUtilities.h"

namespace {

// The modal pop-up's path, in the host's 480 x 320 design coordinates.
constexpr engine::Vec2 kPopUpStart{480 * 0.65f, 320 / 2 + 400};
constexpr engine::Vec2 kPopUpLow{480 * 0.65f, 320 * 0.7f - 60};
constexpr engine::Vec2 kPopUpRest{480 * 0.65f, 320 * 0.7f - 20};
constexpr float kFallSeconds = 0.3f;
constexpr float kJumpSeconds = 0.3f;
constexpr float kJumpHeight = -30;
constexpr int kPopLayerZOrder = 100;

} // namespace

PopupSprite* DressUpScene::showPopUpLayer(PopupSpriteDelegate* delegate, engine::Node* host, const std::string& frameFile)
{
    auto* popLayer = QKUI::QKPopLayer::create();
    PopupSprite* popup = PopupSprite::spriteWithFile(frameFile);
    if (!popLayer || !popup) return nullptr;
    popLayer->setIsSelfDismiss(false);
    popup->setDelegate(delegate);
    popup->setPosition(kPopUpStart);

    popLayer->addChild(popup);
    host->addChild(popLayer, kPopLayerZOrder);

    popup->runAction(engine::Sequence::create({
        engine::MoveTo::create(kFallSeconds, kPopUpLow),
        engine::JumpTo::create(kJumpSeconds, kPopUpRest, kJumpHeight, 1),
    }));
    return popup;
}

PartArray* DressUpScene::createSubPartArrayWithPrefixAndCount(const std::string& bigPrefix, const std::string& smallPrefix,
                                                              int count, int partType)
{
    PartArray* parts = PartArray::create();
    for (int i = 0; i < count; ++i) {
        const std::string number = QKUtilities::convertIntToString(i + 1);
        DecoratePartsDO* part = DecoratePartsDO::create();
        part->setPartType(partType);
        part->setPartIndex(i);
        part->setSmallImageName(smallPrefix + number + ".png");
        part->setBigImageName(bigPrefix + number + ".png");
        parts->addObject(part);
    }
    return parts;
}

DecoratePartsDO* DressUpScene::partAt(CategoryArray* categories, int category, int index)
{
    if (!categories || category < 0 || index < 0) return nullptr;
    PartArray* parts = categories->objectAtIndex(static_cast<std::size_t>(category));
    return parts ? parts->objectAtIndex(static_cast<std::size_t>(index)) : nullptr;
}

int DressUpScene::partCount(CategoryArray* categories, int category)
{
    if (!categories || category < 0) return 0;
    PartArray* parts = categories->objectAtIndex(static_cast<std::size_t>(category));
    return parts ? static_cast<int>(parts->count()) : 0;
}

engine::Vec2 DressUpScene::designPoint(double fx, double fy)
{
    return {static_cast<float>(kDesignSize.width * fx), static_cast<float>(kDesignSize.height * fy)};
}

void DressUpScene::playEffect(const char* file)
{
    engine::AudioPlayer::shared()->playEffect(file);
}

void DressUpScene::createRetainedLayers(std::initializer_list<engine::Layer**> layers)
{
    for (engine::Layer** layer : layers) {
        *layer = engine::Layer::create();
        (*layer)->retain();
    }
}

void DressUpScene::createCornerLayers(engine::Layer*& ui, engine::Layer*& leftTop, engine::Layer*& leftBottom,
                                      engine::Layer*& rightBottom)
{
    createRetainedLayers({&ui, &leftTop, &leftBottom, &rightBottom});
    QKUtilities::scaleLayerToLeftbottom(leftBottom, kDesignSize);
    QKUtilities::scaleLayerToLeftbottom(this, kDesignSize);
    QKUtilities::scaleLayerToRightbottom(ui, kDesignSize);
    QKUtilities::scaleLayerToLeftTop(leftTop, kDesignSize);
    QKUtilities::scaleLayerToRightbottom(rightBottom, kDesignSize);
}

engine::MenuItemImage* DressUpScene::addButton(engine::Node* parent, int z, const char* normal, const char* pressed,
                                               engine::Object* target, engine::MenuHandler handler,
                                               engine::Vec2 position)
{
    auto* item = engine::MenuItemImage::create(normal, pressed, target, handler);
    item->setPosition(position);
    auto* menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
    return item;
}

void DressUpScene::createAnimal(const BodyTypeRow& type, engine::Sprite*& body, engine::Sprite*& head,
                                engine::Sprite*& eye)
{
    auto* record = MaterialObj::getInstance();
    body = engine::Sprite::create(type.body);
    record->setAnim(type.body);
    head = engine::Sprite::create(type.head);
    record->setHead(type.head);
    eye = engine::Sprite::create(type.eye);
    record->setEye(type.eye);
}

engine::Scene* DressUpScene::newSceneWithoutUnusedTextures()
{
    auto* scene = engine::Scene::create();
    engine::TextureCache::shared()->removeUnusedTextures();
    return scene;
}

QKBgLayer* DressUpScene::createBackgroundLayer(const char* file, bool recordIt)
{
    QKBgLayer* background = QKBgLayer::layerWithFile(file);
    if (recordIt) MaterialObj::getInstance()->setBackground(file);
    return background;
}

void DressUpScene::addCornerLayers(engine::Scene* scene, std::initializer_list<engine::Layer*> corners)
{
    for (engine::Layer* corner : corners) {
        scene->addChild(corner, 0);
        corner->release();
    }
}

void DressUpScene::addLayersToScene(engine::Scene* scene, QKBgLayer* background, engine::Layer* main,
                                    std::initializer_list<engine::Layer*> corners)
{
    scene->addChild(background, 0);
    scene->addChild(main, 0);
    addCornerLayers(scene, corners);
}

std::string DressUpScene::smallImageAt(CategoryArray* categories, int category, int index)
{
    DecoratePartsDO* part = partAt(categories, category, index);
    return part ? part->getSmallImageName() : std::string();
}

DecoratePartsDO* DressUpScene::beginChoice(CategoryArray* categories, int category, int index)
{
    playEffect("sub_button.wav");
    MaterialObj::getInstance()->setEnterIndex(index);
    return partAt(categories, category, index);
}

void DressUpScene::chooseBodyAndHead(engine::Sprite* body, engine::Sprite* head, const std::string& big,
                                     const char* headPrefix, int index)
{
    auto* record = MaterialObj::getInstance();
    PartSprite::showPicture(body, big);
    record->setAnim(big);
    const std::string headPicture = std::string(headPrefix) + QKUtilities::convertIntToString(index + 1) + ".png";
    PartSprite::showPicture(head, headPicture);
    record->setHead(headPicture);
}

void DressUpScene::chooseBackground(QKBgLayer* background, const std::string& big)
{
    if (background) background->setBackground(engine::TextureCache::shared()->addImage(big));
    MaterialObj::getInstance()->setBackground(big);
}

void DressUpScene::addDockedPopup(PopupSpriteDelegate* delegate, engine::Layer* ui, const char* frame,
                                  engine::Vec2 position)
{
    auto* popup = PopupSprite::spriteWithFile(frame);
    if (!popup) return;
    popup->setDelegate(delegate);
    popup->setPosition(position);
    ui->addChild(popup, 1, kDockedPopupTag);
}

void DressUpScene::replaceDockedPopup(PopupSpriteDelegate* delegate, engine::Layer* ui, const char* frame,
                                      engine::Vec2 position)
{
    ui->removeChildByTag(kDockedPopupTag, true);
    addDockedPopup(delegate, ui, frame, position);
}

PopupSprite* DressUpScene::dockedPopupIn(engine::Layer* ui)
{
    return ui ? dynamic_cast<PopupSprite*>(ui->getChildByTag(kDockedPopupTag)) : nullptr;
}

void DressUpScene::slideTo(engine::Scene* next)
{
    engine::Director::instance()->replaceScene(engine::TransitionSlideInR::create(0.5f, next));
}
