/*
 * Builds a body-type selection screen from a design table. init makes and scales the corner
 * layers, then fills them with the picture and the buttons; composeScene makes the background and
 * adds the layers to the scene in drawing order, so init must have run first. The member class
 * must set its call-back before init, because addButtons passes it to the buttons as it makes
 * them.
 */
#include "scenes/select/SelectScene.h"

#include "app/MaterialObj.h"
#include "bridge/ZVAD.h"
#include "design/Animals.h"
#include "dressup/DressUpScene.h"
#include "dressup/DesignSpace.h"
#include "engine/services/Audio.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "uikit/QKUtilities.h"
#include "uikit/SceneComposer.h"

#include <utility>

bool SelectScene::init()
{
    if (!QKKeyPadScence::init()) return false;
    ZVAD::showAD(design.showBanner);
    designSize = kDesignSize;

    SceneComposer::createLayers({&rightBottomLayer, &leftTopLayer, &leftBottomLayer, &rightTopLayer});
    QKUtilities::scaleLayerToLeftTop(leftTopLayer.get(), designSize);
    QKUtilities::scaleLayerToLeftbottom(leftBottomLayer.get(), designSize);
    QKUtilities::scaleLayerToRightbottom(this, designSize);
    QKUtilities::scaleLayerToRightbottom(rightBottomLayer.get(), designSize);
    QKUtilities::scaleLayerToRightTop(rightTopLayer.get(), designSize);

    addPicture();
    addButtons();
    return true;
}

void SelectScene::addPicture()
{
    // A design without a picture, or a sprite that cannot be made, leaves the left-top layer empty
    // and the scene still comes up.
    if (!design.picture) return;
    engine::Sprite* picture = engine::Sprite::create(design.picture);
    if (!picture) return;
    leftTopLayer->addChild(picture, 1);
    picture->setAnchorPoint(engine::Vec2(design.pictureAnchorX, design.pictureAnchorY));
    picture->setPosition(designPoint(design.pictureFx, design.pictureFy));
}

void SelectScene::addButtons()
{
    for (std::size_t i = 0; i < typeButtons.size(); ++i) {
        const BodyTypeButton& row = design.buttons[i];
        typeButtons[i] = engine::MenuItemImage::create(row.normal, row.selected, choice);
        typeButtons[i]->setTag(row.tag);
    }
    engine::Menu* menu = engine::Menu::create({typeButtons[0], typeButtons[1], typeButtons[2], typeButtons[3]});
    menu->setPosition(0, 0);
    for (std::size_t i = 0; i < typeButtons.size(); ++i)
        typeButtons[i]->setPosition(designPoint(design.buttons[i].fx, design.buttons[i].fy));
    rightBottomLayer->addChild(menu, 1);
}

bool SelectScene::composeScene(engine::Scene* scene)
{
    bgLayer = QKBgLayer::layerWithFile(design.background);
    if (!bgLayer) return false;
    engine::Layer* pictureLayer = leftTopLayer.get();
    engine::Layer* buttonLayer = rightBottomLayer.get();
    // Layers added later draw on top, so by default the picture covers the buttons; swapping the
    // two pointers puts the buttons above the picture without changing which layer holds what.
    if (design.pictureBelowButtons) std::swap(pictureLayer, buttonLayer);
    SceneComposer::addLayers(scene, {bgLayer, this, buttonLayer, pictureLayer, leftBottomLayer.get(),
                                     rightTopLayer.get()});
    return true;
}

std::vector<std::string> SelectScene::picturesOf(const SelectSceneDesign& design)
{
    std::vector<std::string> files{design.background};
    if (design.picture) files.emplace_back(design.picture);
    for (const BodyTypeButton& row : design.buttons) files.insert(files.end(), {row.normal, row.selected});
    return files;
}

std::vector<std::string> SelectScene::picturesAhead() const
{
    // The animal comes from the play record's game type, not from this scene's own design, so the
    // result follows what the record holds at the time of the call.
    return DressUpScene::picturesOf(design::animalDesign(MaterialObj::getInstance()->getGameType()), 0);
}

void SelectScene::recordChoice(engine::Object* sender)
{
    engine::AudioPlayer::shared()->playEffect("main_button.wav");
    chosenTag = static_cast<engine::Node*>(sender)->getTag();
    // Tag 10003 gives index 0 and tag 10006 gives 3. The result is not range-checked here, so a
    // member class should bound it before using it as a subscript.
    chosenIndex = chosenTag - BodyType1;
    MaterialObj::getInstance()->setEachType(chosenTag);
}
