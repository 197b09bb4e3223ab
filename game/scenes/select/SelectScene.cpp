#include "scenes/select/SelectScene.h"

#include "app/MaterialObj.h"
#include "bridge/ZVAD.h"
#include "design/Design.h"
#include "engine/Audio.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "uikit/QKUtilities.h"
#include "uikit/SceneComposer.h"

#include <utility>

const SelectSceneDesign kCatSelectDesign{
    "cat_ui_xzbg.png", true, "cat_ui_cat.png", 0, 1, 0, 1, false,
    {{{BodyType1, "cat_ui_xmst1_1.png", "cat_ui_xmst1_2.png", 0.16, 0.28},
      {BodyType2, "cat_ui_xmst2_1.png", "cat_ui_xmst2_2.png", 0.34, 0.70},
      {BodyType3, "cat_ui_xmst3_1.png", "cat_ui_xmst3_2.png", 0.60, 0.43},
      {BodyType4, "cat_ui_xmst4_1.png", "cat_ui_xmst4_2.png", 0.85, 0.70}}}};
const SelectSceneDesign kDogSelectDesign{
    "dog_ui_kjbg.png", true, nullptr, 0, 0, 0, 0, false,
    {{{BodyType1, "dog_pzxz_pzxz_1.png", "dog_pzxz_pzxz_2.png", 0.16, 0.43},
      {BodyType2, "dog_pzxz_pzxz_3.png", "dog_pzxz_pzxz_4.png", 0.37, 0.71},
      {BodyType3, "dog_pzxz_pzxz_5.png", "dog_pzxz_pzxz_6.png", 0.60, 0.43},
      {BodyType4, "dog_pzxz_pzxz_7.png", "dog_pzxz_pzxz_8.png", 0.85, 0.71}}}};
const SelectSceneDesign kBearSelectDesign{
    "bear_ui_xzbg.png", true, nullptr, 0, 0, 0, 0, false,
    {{{BodyType1, "bear_ui_xmst1_1.png", "bear_ui_xmst1_2.png", 0.16, 0.80},
      {BodyType2, "bear_ui_xmst2_1.png", "bear_ui_xmst2_2.png", 0.60, 0.80},
      {BodyType3, "bear_ui_xmst3_1.png", "bear_ui_xmst3_2.png", 0.34, 0.46},
      {BodyType4, "bear_ui_xmst4_1.png", "bear_ui_xmst4_2.png", 0.85, 0.46}}}};
const SelectSceneDesign kRabbitSelectDesign{
    "rabbit_ui_kjbg.png", false, "rabbit_ui_kj_yw.png", 0.5f, 1, 0.5, 1, true,
    {{{BodyType1, "rabbit_ui_tz1.png", "rabbit_ui_tz1.png", 0.12, 0.36},
      {BodyType2, "rabbit_ui_tz3.png", "rabbit_ui_tz3.png", 0.34, 0.45},
      {BodyType3, "rabbit_ui_tz5.png", "rabbit_ui_tz5.png", 0.60, 0.45},
      {BodyType4, "rabbit_ui_tz7.png", "rabbit_ui_tz7.png", 0.85, 0.40}}}};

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
        typeButtons[i] = engine::MenuItemImage::create(row.normal, row.selected, this, choice);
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
    if (design.pictureBelowButtons) std::swap(pictureLayer, buttonLayer);
    SceneComposer::addLayers(scene, {bgLayer, this, buttonLayer, pictureLayer, leftBottomLayer.get(),
                                     rightTopLayer.get()});
    return true;
}

void SelectScene::recordChoice(engine::Object* sender)
{
    engine::AudioPlayer::shared()->playEffect("main_button.wav");
    chosenTag = static_cast<engine::Node*>(sender)->getTag();
    chosenIndex = chosenTag - BodyType1;
    MaterialObj::getInstance()->setEachType(chosenTag);
}
