/*
 * Builds and runs the result screen shared by the animal scenes. init makes the animal layer and
 * three corner layers, fits them and fills in buttons and shadow, but attaches none of them to a
 * scene. composeScene then adds them around the main layer and moves the dressed body in, so init
 * has to succeed first. Of the button call-backs, save, e-mail and Facebook render through
 * savePicture, while back fades to the start scene and resets the play record.
 */
#include "scenes/display/DisplayScene.h"

#include "app/MaterialObj.h"
#include "bridge/PictureCount.h"
#include "bridge/ZVAD.h"
#include "bridge/ZVSpread.h"
#include "dressup/DesignSpace.h"
#include "engine/core/Array.h"
#include "engine/services/Audio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Transition.h"
#include "scenes/start/StartScene.h"
#include "uikit/QKUtilities.h"
#include "uikit/SceneComposer.h"

#include <utility>

namespace {

// Above the shadow, which init adds at z-order 0.
constexpr int kBodyZOrder = 3;

void playButtonSound()
{
    engine::AudioPlayer::shared()->playEffect("main_button.wav");
}

// A button alone in a menu at (0, 0) of `layer`.
engine::MenuItemImage* addButton(engine::Layer* layer, int menuZ, engine::Vec2 position, const char* normal,
                                 const char* selected, engine::Callback pressed)
{
    auto* item = engine::MenuItemImage::create(normal, selected, std::move(pressed));
    item->setPosition(position);
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    layer->addChild(menu, menuZ);
    return item;
}

} // namespace

bool DisplayScene::init()
{
    // When the base set-up fails, the four layers are not made and body() returns null.
    if (!QKKeyPadScence::init()) return false;
    ZVAD::showAD(false);
    ZVSpread::loadChartBoost();

    SceneComposer::createLayers({&animalLayer, &rightTopLayer, &rightBottomLayer, &leftBottomLayer});
    designSize = kDesignSize;
    QKUtilities::scaleLayerToRightTop(rightTopLayer.get(), designSize);
    QKUtilities::scaleLayerToRightbottom(rightBottomLayer.get(), designSize);
    QKUtilities::scaleLayerToLeftbottom(leftBottomLayer.get(), designSize);
    QKUtilities::scaleLayerToLeftTop(this, designSize);
    QKUtilities::scaleLayerToRightbottom(animalLayer.get(), designSize);

    addButtons();
    // A shadow picture that cannot be loaded leaves the scene without a shadow; the set-up still
    // succeeds.
    if (engine::Sprite* shadow = engine::Sprite::create(design.shadow)) {
        shadow->setPosition(designPoint(design.shadowFx, design.shadowFy));
        animalLayer->addChild(shadow, 0);
    }
    return true;
}

void DisplayScene::addButtons()
{
    backItem = addButton(rightTopLayer.get(), 0, designPoint(0.82, 0.86), "ui_button_back.png",
                         "ui_button_back1.png", engine::bind<&DisplayScene::replayClickCallBack>(this));
    saveItem = addButton(rightTopLayer.get(), 2, designPoint(0.18, 0.86), "ui_button_save.png",
                         "ui_button_save1.png", engine::bind<&DisplayScene::screenshotsClickCallBack>(this));

    emailItem = engine::MenuItemImage::create("ui_fxt2.png", "ui_fxt3.png",
                                              engine::bind<&DisplayScene::emailClickCallBack>(this));
    facebookItem = engine::MenuItemImage::create("ui_fxt4.png", "ui_fxt5.png",
                                                 engine::bind<&DisplayScene::facebookClickCallBack>(this));
    engine::Menu* shareMenu = engine::Menu::create({emailItem, facebookItem});
    shareMenu->setPosition(0, 0);
    rightBottomLayer->addChild(shareMenu, 2);
    emailItem->setPosition(designPoint(0.75, 0.1));
    facebookItem->setPosition(designPoint(0.9, 0.1));

    // Save and e-mail show only when this check passes; the Facebook item is hidden whatever it
    // returns.
    const bool canShare = QKUtilities::isGlVersionCorrect();
    emailItem->setVisible(canShare);
    facebookItem->setVisible(false);
    saveItem->setVisible(canShare);
}

std::vector<std::string> DisplayScene::picturesAhead() const
{
    return StartScene::pictures();
}

bool DisplayScene::composeScene(engine::Scene* scene, engine::Sprite* sprite)
{
    // Made before anything is moved, so a failure here leaves the body in its old scene.
    bgLayer = QKBgLayer::layerWithFile(MaterialObj::getInstance()->getBackground());
    if (!bgLayer) return false;
    SceneComposer::addLayers(scene, {bgLayer, this});

    // The old scene runs until the transition ends: the body leaves it
    // cleanly (every action on it and its parts stops) before it moves here.
    const engine::Ref<engine::Sprite> body(sprite);
    // The local handle keeps the sprite alive between the old parent letting go and the animal
    // layer taking it.
    if (body) body->removeFromParentAndCleanup(true);
    scene->addChild(animalLayer.get());
    if (body) {
        body->setPosition(designPoint(design.bodyFx, design.bodyFy));
        animalLayer->addChild(body.get(), kBodyZOrder, kBodyTag);
        // Called once the body has its tag, because an override may look it up through body(), as
        // the cat's does. Without a sprite it is not called.
        bodyDidArrive();
    }
    SceneComposer::addLayers(scene, {rightTopLayer.get(), rightBottomLayer.get(), leftBottomLayer.get()});
    return true;
}

engine::Sprite* DisplayScene::body() const
{
    // Null before init, before a body has been moved in, or when the tagged node is not a sprite.
    return animalLayer ? dynamic_cast<engine::Sprite*>(animalLayer->getChildByTag(kBodyTag)) : nullptr;
}

void DisplayScene::replayClickCallBack(engine::Object*)
{
    playButtonSound();
    engine::Scene* start = StartScene::scene();
    // Without a start scene this one stays on screen, but the play record is reset all the same.
    if (start) engine::Director::instance()->replaceScene(engine::TransitionFade::create(1.0f, start, {0, 0, 0}));
    MaterialObj::getInstance()->reset();
}

void DisplayScene::savePicture(const std::string& file) const
{
    // Only the background and the animal go in; leaving out the corner layers keeps the buttons
    // out of the picture.
    const auto list = engine::makeRef<engine::Array<engine::Node>>();
    list->addObject(bgLayer);
    list->addObject(animalLayer.get());
    QKUtilities::saveScreenToFile(file, list.get());
}

void DisplayScene::screenshotsClickCallBack(engine::Object*)
{
    playButtonSound();
    // The count names the file: 7 gives "7.png".
    const int number = PictureCount::current();
    savePicture(QKUtilities::convertIntToString(number) + ".png");
    QKUtilities::save(nullptr);
}

void DisplayScene::emailClickCallBack(engine::Object*)
{
    playButtonSound();
    savePicture("screen.png");
    QKUtilities::mail(nullptr);
}

void DisplayScene::facebookClickCallBack(engine::Object*)
{
    playButtonSound();
    savePicture("screen.png");
    QKUtilities::facebook(nullptr);
}
