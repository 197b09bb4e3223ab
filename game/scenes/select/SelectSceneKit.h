// What the four body-type selection scenes share: their design tables and
// the factory, set-up and choice steps built from them.
//
// Each scene class keeps the members the kit fills (bgLayer, the four corner
// layers, designSize, typeButtons, chosenIndex, chosenTag) and befriends
// SelectSceneKit. Engine thread only.
#pragma once

#include "app/MaterialObj.h"
#include "bridge/ZVAD.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Transition.h"
#include "uikit/QKBgLayer.h"
#include "uikit/QKUtilities.h"

#include <new>

// One body-type button: tag (= BodyType), pictures, position as fractions of the design size.
struct BodyTypeButton {
    GameType animal;
    int tag;
    const char* normal;
    const char* selected;
    double fx;
    double fy;
};

// The sixteen body-type buttons, four an animal in tag order.
inline constexpr BodyTypeButton kBodyTypeButtons[] = {
    {GameTypeCat, BodyType1, "cat_ui_xmst1_1.png", "cat_ui_xmst1_2.png", 0.16, 0.28},
    {GameTypeCat, BodyType2, "cat_ui_xmst2_1.png", "cat_ui_xmst2_2.png", 0.34, 0.70},
    {GameTypeCat, BodyType3, "cat_ui_xmst3_1.png", "cat_ui_xmst3_2.png", 0.60, 0.43},
    {GameTypeCat, BodyType4, "cat_ui_xmst4_1.png", "cat_ui_xmst4_2.png", 0.85, 0.70},
    {GameTypeDog, BodyType1, "dog_pzxz_pzxz_1.png", "dog_pzxz_pzxz_2.png", 0.16, 0.43},
    {GameTypeDog, BodyType2, "dog_pzxz_pzxz_3.png", "dog_pzxz_pzxz_4.png", 0.37, 0.71},
    {GameTypeDog, BodyType3, "dog_pzxz_pzxz_5.png", "dog_pzxz_pzxz_6.png", 0.60, 0.43},
    {GameTypeDog, BodyType4, "dog_pzxz_pzxz_7.png", "dog_pzxz_pzxz_8.png", 0.85, 0.71},
    {GameTypeBear, BodyType1, "bear_ui_xmst1_1.png", "bear_ui_xmst1_2.png", 0.16, 0.80},
    {GameTypeBear, BodyType2, "bear_ui_xmst2_1.png", "bear_ui_xmst2_2.png", 0.60, 0.80},
    {GameTypeBear, BodyType3, "bear_ui_xmst3_1.png", "bear_ui_xmst3_2.png", 0.34, 0.46},
    {GameTypeBear, BodyType4, "bear_ui_xmst4_1.png", "bear_ui_xmst4_2.png", 0.85, 0.46},
    {GameTypeRabbit, BodyType1, "rabbit_ui_tz1.png", "rabbit_ui_tz1.png", 0.12, 0.36},
    {GameTypeRabbit, BodyType2, "rabbit_ui_tz3.png", "rabbit_ui_tz3.png", 0.34, 0.45},
    {GameTypeRabbit, BodyType3, "rabbit_ui_tz5.png", "rabbit_ui_tz5.png", 0.60, 0.45},
    {GameTypeRabbit, BodyType4, "rabbit_ui_tz7.png", "rabbit_ui_tz7.png", 0.85, 0.40},
};

// How one member of the family differs from the others.
struct SelectSceneDesign {
    GameType animal;
    const char* background;
    bool showBanner;
    // The animal picture on the left-top layer; null for none.
    const char* picture;
    float pictureAnchorX, pictureAnchorY;
    double pictureFx, pictureFy;
    // True: the left-top layer (picture) is added before the right-bottom
    // layer (buttons), so the buttons draw above the picture.
    bool pictureBelowButtons;
};

inline constexpr SelectSceneDesign kCatSelectDesign{
    GameTypeCat, "cat_ui_xzbg.png", true, "cat_ui_cat.png", 0, 1, 0, 1, false};
inline constexpr SelectSceneDesign kDogSelectDesign{
    GameTypeDog, "dog_ui_kjbg.png", true, nullptr, 0, 0, 0, 0, false};
inline constexpr SelectSceneDesign kBearSelectDesign{
    GameTypeBear, "bear_ui_xzbg.png", true, nullptr, 0, 0, 0, 0, false};
inline constexpr SelectSceneDesign kRabbitSelectDesign{
    GameTypeRabbit, "rabbit_ui_kjbg.png", false, "rabbit_ui_kj_yw.png", 0.5f, 1, 0.5, 1, true};

struct SelectSceneKit {
    // The scene: background layer, main layer and the four corner layers
    // (each added once, then its extra reference dropped). Null when the
    // main layer cannot be made.
    template <class L>
    static engine::Scene* scene(const SelectSceneDesign& design)
    {
        engine::Scene* scene = engine::Scene::create();
        engine::TextureCache::shared()->removeUnusedTextures();
        L* layer = L::create();
        if (!scene || !layer) return nullptr;
        layer->bgLayer = QKBgLayer::layerWithFile(design.background);
        scene->addChild(layer->bgLayer, 0);
        scene->addChild(layer, 0);
        engine::Layer* corners[] = {layer->rightBottomLayer, layer->leftTopLayer, layer->leftBottomLayer,
                                    layer->rightTopLayer};
        if (design.pictureBelowButtons) std::swap(corners[0], corners[1]);
        for (engine::Layer* corner : corners) {
            scene->addChild(corner, 0);
            corner->release();
        }
        return scene;
    }

    // Two-phase creation of the main layer.
    template <class L>
    static L* create()
    {
        auto* layer = new (std::nothrow) L();
        if (layer && layer->init()) {
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }

    // The set-up after the scene base's: banner, corner layers, picture, buttons.
    template <class L>
    static void setUp(L* self, const SelectSceneDesign& design, engine::MenuHandler choice)
    {
        ZVAD::showAD(design.showBanner);
        self->designSize = engine::Size(480, 320);

        self->rightBottomLayer = retainedLayer();
        self->leftTopLayer = retainedLayer();
        self->leftBottomLayer = retainedLayer();
        self->rightTopLayer = retainedLayer();
        QKUtilities::scaleLayerToLeftTop(self->leftTopLayer, self->designSize);
        QKUtilities::scaleLayerToLeftbottom(self->leftBottomLayer, self->designSize);
        QKUtilities::scaleLayerToRightbottom(self, self->designSize);
        QKUtilities::scaleLayerToRightbottom(self->rightBottomLayer, self->designSize);
        QKUtilities::scaleLayerToRightTop(self->rightTopLayer, self->designSize);

        if (design.picture) {
            engine::Sprite* picture = engine::Sprite::create(design.picture);
            self->leftTopLayer->addChild(picture, 1);
            picture->setAnchorPoint(engine::Vec2(design.pictureAnchorX, design.pictureAnchorY));
            picture->setPosition(fraction(self->designSize.width, design.pictureFx),
                                 fraction(self->designSize.height, design.pictureFy));
        }

        const BodyTypeButton* rows[4] = {};
        int count = 0;
        for (const BodyTypeButton& row : kBodyTypeButtons) {
            if (row.animal != design.animal || count == 4) continue;
            rows[count] = &row;
            self->typeButtons[count] = engine::MenuItemImage::create(row.normal, row.selected, self, choice);
            self->typeButtons[count]->setTag(row.tag);
            ++count;
        }
        engine::Menu* menu = engine::Menu::create(
            {self->typeButtons[0], self->typeButtons[1], self->typeButtons[2], self->typeButtons[3]});
        menu->setPosition(0, 0);
        for (int i = 0; i < count; ++i) {
            self->typeButtons[i]->setPosition(fraction(self->designSize.width, rows[i]->fx),
                                              fraction(self->designSize.height, rows[i]->fy));
        }
        self->rightBottomLayer->addChild(menu, 1);
    }

    // Steps shared by every choice: the effect, the chosen tag and index,
    // and eachType = the tag (not the index).
    template <class L>
    static void recordChoice(L* self, engine::Object* sender)
    {
        engine::AudioPlayer::shared()->playEffect("main_button.wav");
        self->chosenTag = static_cast<engine::Node*>(sender)->getTag();
        self->chosenIndex = self->chosenTag - BodyType1;
        MaterialObj::getInstance()->setEachType(self->chosenTag);
    }

    // Slides `next` in from the right over 0.5 s (nothing when it could not be made).
    static void slideTo(engine::Scene* next)
    {
        if (next) engine::Director::instance()->replaceScene(engine::TransitionSlideInR::create(0.5f, next));
    }

    // design length x factor, multiplied in double precision, kept as a float.
    static float fraction(float length, double factor) { return static_cast<float>(length * factor); }

private:
    static engine::Layer* retainedLayer()
    {
        engine::Layer* layer = engine::Layer::create();
        layer->retain();
        return layer;
    }
};
