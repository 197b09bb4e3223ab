#include "scenes/start/StartScene.h"

#include "app/MaterialObj.h"
#include "bridge/PictureCount.h"
#include "bridge/ZVAD.h"
#include "design/Animals.h"
#include "dressup/DesignSpace.h"
#include "engine/scene/Action.h"
#include "engine/services/Audio.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Transition.h"
#include "scenes/select/Bear_SelectBearScene.h"
#include "scenes/select/Cat_SelectCatScene.h"
#include "scenes/select/Dog_SelectDogScene.h"
#include "scenes/select/Rabbit_SelectRabbitScene.h"
#include "uikit/PictureThumbnail.h"
#include "uikit/QKPopLayer.h"
#include "uikit/QKUtilities.h"
#include "uikit/SceneComposer.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kAnimalTagBase = 20000;
constexpr int kThumbnailTagBase = 8000;
constexpr int kViewerTag = 5000;
constexpr int kMaxThumbnails = 3;

// A saved picture that is missing, unreadable or not a whole PNG shows
// nothing rather than the engine's placeholder.
bool isShowablePicture(const std::string& path)
{
    return engine::TextureCache::shared()->addImageIfReadable(path) != nullptr;
}

// The scale that fits a picture of `picture` into `place`, keeping its shape.
float fitScale(engine::Size picture, engine::Size place)
{
    if (picture.width <= 0 || picture.height <= 0) return 1.0f;
    return std::min(place.width / picture.width, place.height / picture.height);
}

// Inside the fit-scaled bottom layer a picture of the window's size shows
// at a quarter of its size. A picture saved at another window size is
// fitted into that same place, so that it never grows over the animal
// buttons; a thumbnail, of the picture's shape, fills the place the picture
// would.
void layOutGallery(engine::Node& gallery, engine::Size window)
{
    const float scale = 0.25f / QKUtilities::calculateFitScaleTimes(kDesignSize);
    for (const auto& item : gallery.getChildren())
        item->setScale(scale * fitScale(item->getContentSize(), window));
    if (gallery.getChildrenCount() > 0)
        static_cast<engine::Menu&>(gallery).alignItemsHorizontallyWithPadding(static_cast<float>(480 * 0.25 / 3));
}

// The viewer's menu at the window's centre, its one picture fitted whole
// into the window, whatever window size it was saved at.
void layOutViewer(engine::Node& menu, engine::Size window)
{
    menu.setPosition(window.width / 2, window.height / 2);
    for (const auto& picture : menu.getChildren())
        picture->setScale(fitScale(picture->getContentSize(), window));
}

// The selection scene of each animal, in GameType order (the animal buttons'
// tags are 20000 + game type; their pictures are in the animals' designs).
using SceneFactory = engine::Scene* (*)();
constexpr SceneFactory kSelectScenes[] = {
    &Cat_SelectCatScene::scene,
    &Dog_SelectDogScene::scene,
    &Bear_SelectBearScene::scene,
    &Rabbit_SelectRabbitScene::scene,
};
static_assert(std::size(kSelectScenes) == design::kAnimals.size());

} // namespace

engine::Scene* StartScene::scene()
{
    return SceneComposer::compose<StartScene>();
}

std::vector<std::string> StartScene::pictures()
{
    // Before the first opening the opening's background shows, and the
    // usual one comes when the logo has arrived (showItem).
    std::vector<std::string> files{"sy_sybg.png", "sy_stb.png", "sy_logo.png"};
    if (!MaterialObj::getInstance()->getIsChange()) files.emplace_back("sy_kjbg.png");
    for (const design::AnimalDesign& animal : design::kAnimals)
        files.insert(files.end(), {animal.start.normal, animal.start.pressed});
    return files;
}

std::vector<std::string> StartScene::picturesAhead() const
{
    // The opening ends on the usual background (showItem).
    std::vector<std::string> files{"sy_sybg.png"};
    for (const design::AnimalDesign& animal : design::kAnimals) {
        const std::vector<std::string> select = SelectScene::picturesOf(animal.select);
        files.insert(files.end(), select.begin(), select.end());
    }
    return files;
}

bool StartScene::composeScene(engine::Scene* scene)
{
    const bool opened = MaterialObj::getInstance()->getIsChange();
    bgLayer = QKBgLayer::layerWithFile(opened ? "sy_sybg.png" : "sy_kjbg.png");
    if (!bgLayer) return false;
    SceneComposer::addLayers(scene, {bgLayer, this, bottomLayer.get(), viewerLayer.get()});
    return true;
}

StartScene* StartScene::create()
{
    return engine::createAutoreleased<StartScene>(&StartScene::init);
}

bool StartScene::init()
{
    if (!QKKeyPadScence::init()) return false;
    ZVAD::showAD(false);

    bottomLayer.reset(engine::Layer::create());
    viewerLayer.reset(engine::Layer::create());
    QKUtilities::scaleLayerToMiddleBottom(bottomLayer.get(), kDesignSize);
    QKUtilities::scaleLayerToLeftTop(this, kDesignSize);

    const bool opened = MaterialObj::getInstance()->getIsChange();
    addTopStrip();
    addLogo(opened);
    addAnimalMenus();
    addGallery();
    prepareOpening(opened);
    return true;
}

void StartScene::addTopStrip()
{
    engine::log(">>>>>>>>>>>>>>>>>>>>>>>>1>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>");
    topStrip = engine::Sprite::create("sy_stb.png");
    if (topStrip) {
        topStrip->setAnchorPoint(engine::Vec2(0, 1));
        topStrip->setPosition(0, 320);
        addChild(topStrip, 50);
    }
    engine::log(">>>>>>>>>>>>>>>>>>>>>>>>2>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>");
}

void StartScene::addLogo(bool opened)
{
    logo = engine::Sprite::create("sy_logo.png");
    logo->setPosition(480, 160);
    addChild(logo, 3);
    if (opened) return;
    logo->runAction(engine::Sequence::create({
        engine::MoveTo::create(1.0f, engine::Vec2(240, 160)),
        engine::CallFunc::create(engine::bind<&StartScene::showItem>(this)),
    }));
}

void StartScene::addAnimalMenus()
{
    engine::MenuItemImage* items[4];
    for (int i = 0; i < 4; ++i) {
        const design::StartButton& button = design::kAnimals[static_cast<std::size_t>(i)].start;
        items[i] = engine::MenuItemImage::create(button.normal, button.pressed,
                                                 engine::bind<&StartScene::selectKindGame>(this));
        items[i]->setTag(kAnimalTagBase + i);
    }
    catItem = items[0];
    dogItem = items[1];
    bearItem = items[2];
    rabbitItem = items[3];

    upperMenu = engine::Menu::create({catItem, dogItem});
    upperMenu->setPosition(240, static_cast<float>(320 * 0.67));
    addChild(upperMenu, 4);
    upperMenu->alignItemsHorizontallyWithPadding(80);
    lowerMenu = engine::Menu::create({bearItem, rabbitItem});
    lowerMenu->setPosition(240, static_cast<float>(320 * 0.36));
    addChild(lowerMenu, 5);
    lowerMenu->alignItemsHorizontallyWithPadding(80);
}

void StartScene::addGallery()
{
    pictureCount = PictureCount::current();
    const int thumbnails = pictureCount <= 2 ? pictureCount : kMaxThumbnails;
    galleryMenu = engine::Menu::create();
    for (int i = 1; i <= thumbnails; ++i) {
        const int k = pictureCount - i;
        // The thumbnail beside the picture: a sixteenth of its pixels or fewer to decode.
        const std::string shown = PictureThumbnail::forGallery(setPictureName(k));
        if (shown.empty()) continue;
        engine::MenuItemImage* item =
            engine::MenuItemImage::create(shown, shown, engine::bind<&StartScene::touchPicture>(this));
        item->setTag(kThumbnailTagBase + k);
        galleryMenu->addChild(item, 3);
    }
    layOutGallery(*galleryMenu, engine::Director::instance()->getWinSize());
    galleryMenu->setLayoutRule(&layOutGallery);
    galleryMenu->setPosition(240, static_cast<float>(320 * 0.1));
    bottomLayer->addChild(galleryMenu, 0);
}

void StartScene::prepareOpening(bool opened)
{
    if (opened) {
        logo->setVisible(false);
        galleryMenu->runAction(engine::FadeIn::create(0.2f));
        return;
    }
    // showItem, at the end of the logo's move, brings these in.
    upperMenu->setOpacity(0);
    lowerMenu->setOpacity(0);
    galleryMenu->setOpacity(0);
    for (engine::MenuItemImage* item : {catItem, dogItem, bearItem, rabbitItem}) item->setVisible(false);
}

void StartScene::showItem()
{
    MaterialObj::getInstance()->setIsChange(true);
    if (bgLayer) bgLayer->setBackground("sy_sybg.png");
    logo->setVisible(false);
    for (engine::Menu* menu : {upperMenu, lowerMenu}) {
        menu->setVisible(true);
        menu->runAction(engine::FadeIn::create(1.0f));
    }
    for (engine::MenuItemImage* item : {catItem, dogItem, bearItem, rabbitItem}) item->setVisible(true);
    galleryMenu->runAction(engine::FadeIn::create(0.2f));
}

std::string StartScene::setPictureName(int k)
{
    return engine::FileUtils::shared()->getWritablePath() + QKUtilities::convertIntToString(k) + ".png";
}

void StartScene::touchPicture(engine::Object* sender)
{
    auto* node = static_cast<engine::Node*>(sender);
    const std::string path = setPictureName(node->getTag() - kThumbnailTagBase);
    if (!isShowablePicture(path)) return;

    QKUI::QKPopLayer* popLayer = QKUI::QKPopLayer::create();
    engine::MenuItemImage* picture =
        engine::MenuItemImage::create(path, path, engine::bind<&StartScene::closeImagePicture>(this));
    // The item sits at the menu's origin.
    engine::Menu* menu = picture ? engine::Menu::create({picture}) : nullptr;
    if (!popLayer || !menu) return;
    popLayer->setIsSelfDismiss(false);
    layOutViewer(*menu, engine::Director::instance()->getWinSize());
    menu->setLayoutRule(&layOutViewer);
    picture->runAction(engine::FadeIn::create(0.3f));
    viewerLayer->addChild(popLayer, 300, kViewerTag);
    popLayer->addChild(menu);
}

void StartScene::closeImagePicture()
{
    if (engine::Node* viewer = viewerLayer->getChildByTag(kViewerTag)) viewerLayer->removeChild(viewer, true);
}

void StartScene::selectKindGame(engine::Object* sender)
{
    engine::AudioPlayer::shared()->playEffect("sub_button.wav");
    kindIndex = static_cast<engine::Node*>(sender)->getTag() - kAnimalTagBase;

    // Any other tag counts as the rabbit's.
    const int gameType = kindIndex >= GameTypeCat && kindIndex < GameTypeRabbit ? kindIndex : GameTypeRabbit;
    engine::Scene* next = kSelectScenes[gameType]();
    if (!next) return;
    engine::Director::instance()->replaceScene(engine::TransitionSlideInR::create(0.5f, next));
    MaterialObj::getInstance()->setGameType(gameType);
}
