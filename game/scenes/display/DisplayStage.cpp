/*
 * Holds the parts of a display scene and carries out its steps for the given animal, with
 * positions and shadow taken from one table. setUp must run first: it creates the layers, each
 * with a reference of its own, and sets designSize. addBodyAndAnimalLayer and then addCornerLayers
 * put those layers into the scene and give the references up, so each runs once per setUp. From
 * then on the layer pointers keep nothing alive and are valid only while the scene graph holds the
 * layers. Saving and sharing render the background and animal layers, so they need the composed
 * scene.
 */
#include "scenes/display/DisplayStage.h"

#include "app/PictureCount.h"
#include "bridge/ZVAD.h"
#include "bridge/ZVSpread.h"
#include "engine/Array.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/TextureCache.h"
#include "engine/Transition.h"
#include "scenes/start/StartScene.h"
#include "uikit/QKUtilities.h"

#include <iterator>

using engine::Vec2;

namespace {

// Where each animal stands in the animal layer, as fractions of 480 x 320.
struct DisplayAnimal {
    // Multiplied by the design size to give the position: the bear's {0.54, 0.5} becomes (259.2,
    // 160).
    Vec2 bodyFactor;
    const char* shadow;
    Vec2 shadowFactor;
};

// Indexed by GameType.
constexpr DisplayAnimal kAnimals[] = {
    {{0.5f, 0.5f}, "cat_ui_yyt.png", {0.5f, 0.14f}},
    {{0.52f, 0.52f}, "dog_ui_yy.png", {0.52f, 0.15f}},
    {{0.54f, 0.5f}, "bear_ui_yyt.png", {0.5f, 0.15f}},
    {{0.5f, 0.5f}, "rabbit_ui_yyt_1.png", {0.51f, 0.16f}},
};

const DisplayAnimal& animalRow(GameType animal)
{
    // The four rows take values 0 to 3. A larger value, or a negative one, which turns into a huge
    // unsigned number, falls back to row 0, the cat.
    const auto row = static_cast<std::size_t>(animal);
    return kAnimals[row < std::size(kAnimals) ? row : 0];
}

// Above the shadow, which setUp adds at z-order 0.
constexpr int kBodyZOrder = 3;

void playButtonSound()
{
    engine::AudioPlayer::shared()->playEffect("main_button.wav");
}

// A button alone in a menu at (0, 0) of `layer`, centred at `factor` of the design.
engine::MenuItemImage* addButton(engine::Layer* layer, int menuZ, engine::Size design, Vec2 factor,
                                 const char* normal, const char* selected, QKKeyPadScence* owner,
                                 engine::MenuHandler handler)
{
    auto* item = engine::MenuItemImage::create(normal, selected, owner, handler);
    // A factor of {0.82, 0.86} on 480 x 320 gives (393.6, 275.2). The menu is put at the layer's
    // origin below, so this is also the point in the layer.
    item->setPosition(design.width * factor.x, design.height * factor.y);
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    layer->addChild(menu, menuZ);
    return item;
}

} // namespace

void DisplayStage::setUp(QKKeyPadScence* owner, GameType animal, const DisplayHandlers& handlers)
{
    ZVAD::showAD(false);
    ZVSpread::loadChartBoost();

    // The loop runs over the addresses of the members, so assigning through `*layer` fills them
    // in. The extra reference keeps each layer alive until a factory step adds it to the scene.
    for (engine::Layer** layer : {&animalLayer, &rightTopLayer, &rightBottomLayer, &leftBottomLayer}) {
        *layer = engine::Layer::create();
        (*layer)->retain();
    }
    // Set before the fitting and placing below, which read it; addBodyAndAnimalLayer uses it again
    // for the body.
    designSize = engine::Size(480, 320);

    QKUtilities::scaleLayerToRightTop(rightTopLayer, designSize);
    QKUtilities::scaleLayerToRightbottom(rightBottomLayer, designSize);
    QKUtilities::scaleLayerToLeftbottom(leftBottomLayer, designSize);
    QKUtilities::scaleLayerToLeftTop(owner, designSize);
    QKUtilities::scaleLayerToRightbottom(animalLayer, designSize);

    backItem = addButton(rightTopLayer, 0, designSize, {0.82f, 0.86f}, "ui_button_back.png", "ui_button_back1.png",
                         owner, handlers.replay);
    saveItem = addButton(rightTopLayer, 2, designSize, {0.18f, 0.86f}, "ui_button_save.png", "ui_button_save1.png",
                         owner, handlers.screenshots);

    emailItem = engine::MenuItemImage::create("ui_fxt2.png", "ui_fxt3.png", owner, handlers.email);
    facebookItem = engine::MenuItemImage::create("ui_fxt4.png", "ui_fxt5.png", owner, handlers.facebook);
    engine::Menu* shareMenu = engine::Menu::create({emailItem, facebookItem});
    shareMenu->setPosition(0, 0);
    rightBottomLayer->addChild(shareMenu, 2);
    emailItem->setPosition(designSize.width * 0.75f, designSize.height * 0.1f);
    facebookItem->setPosition(designSize.width * 0.9f, designSize.height * 0.1f);

    // Save and e-mail depend on this check; the Facebook item is hidden whatever it returns.
    const bool canShare = QKUtilities::isGlVersionCorrect();
    emailItem->setVisible(canShare);
    facebookItem->setVisible(false);
    saveItem->setVisible(canShare);

    const DisplayAnimal& row = animalRow(animal);
    engine::Sprite* shadow = engine::Sprite::create(row.shadow);
    shadow->setPosition(designSize.width * row.shadowFactor.x, designSize.height * row.shadowFactor.y);
    animalLayer->addChild(shadow, 0);
}

void DisplayStage::addBodyAndAnimalLayer(engine::Scene* scene, QKKeyPadScence* owner, engine::Sprite* sprite,
                                         GameType animal)
{
    bgLayer = QKBgLayer::layerWithFile(MaterialObj::getInstance()->getBackground());
    scene->addChild(bgLayer);
    scene->addChild(owner);

    // The old scene runs until the transition ends: the body leaves it
    // cleanly (every action on it and its parts stops) before it moves here.
    if (sprite) {
        // Leaving the old parent could drop the sprite's last reference, so one is held until the
        // animal layer has its own.
        sprite->retain();
        sprite->removeFromParentAndCleanup(true);
    }
    scene->addChild(animalLayer);
    // The scene holds the layer now, so the reference from setUp can go; the pointer is still used
    // below.
    animalLayer->release();
    if (sprite) {
        const Vec2 factor = animalRow(animal).bodyFactor;
        sprite->setPosition(designSize.width * factor.x, designSize.height * factor.y);
        animalLayer->addChild(sprite, kBodyZOrder, kBodyTag);
        sprite->release();
    }
}

void DisplayStage::addCornerLayers(engine::Scene* scene)
{
    // Each layer is released only after the scene holds it. A second call would drop references
    // that are no longer this object's to give up.
    for (engine::Layer* layer : {rightTopLayer, rightBottomLayer, leftBottomLayer}) {
        scene->addChild(layer);
        layer->release();
    }
}

engine::Sprite* DisplayStage::body() const
{
    // Null before setUp, before a body has been moved in, or when the tagged node is not a sprite.
    return animalLayer ? dynamic_cast<engine::Sprite*>(animalLayer->getChildByTag(kBodyTag)) : nullptr;
}

void DisplayStage::replay()
{
    playButtonSound();
    engine::Scene* start = StartScene::scene();
    // Without a start scene the current one stays, but the play record is reset all the same.
    if (start) engine::Director::instance()->replaceScene(engine::TransitionFade::create(1.0f, start, {0, 0, 0}));
    MaterialObj::getInstance()->reset();
}

namespace {

// The layers a saved or shared picture shows, in drawing order.
engine::Array<engine::Node>* pictureLayers(const DisplayStage& stage)
{
    // The caller owns the returned list and must release it. The corner layers are left out, which
    // keeps the buttons out of the picture.
    auto* list = engine::Array<engine::Node>::createRetained();
    list->addObject(stage.bgLayer);
    list->addObject(stage.animalLayer);
    return list;
}

} // namespace

void DisplayStage::saveToAlbum() const
{
    playButtonSound();
    engine::Array<engine::Node>* list = pictureLayers(*this);
    // The count names the file: 7 gives "7.png".
    const int number = PictureCount::current();
    QKUtilities::saveScreenToFile(QKUtilities::convertIntToString(number) + ".png", list);
    QKUtilities::save(nullptr);
    list->release();
}

void DisplayStage::email() const
{
    playButtonSound();
    engine::Array<engine::Node>* list = pictureLayers(*this);
    // Written before the hand-over below; facebook() uses the same file name.
    QKUtilities::saveScreenToFile("screen.png", list);
    QKUtilities::mail(nullptr);
    list->release();
}

void DisplayStage::facebook() const
{
    playButtonSound();
    engine::Array<engine::Node>* list = pictureLayers(*this);
    QKUtilities::saveScreenToFile("screen.png", list);
    QKUtilities::facebook(nullptr);
    list->release();
}
