// The rabbit's body-type selection scene.
//
// Four body-type buttons on the right-bottom corner layer, drawn above the
// rabbit picture hanging from the top centre. A tap stores the button's tag
// (BodyType 10003 to 10006) in the play record's eachType at once; the
// tapped button nudges aside and back (0.6 s), then the rabbit's decorate
// scene slides in. Taps during the nudge are ignored.
//
// Ownership: the corner layers carry one extra reference from init() until
// scene() has added them; every pointer here is a plain reference into the
// scene graph, valid while the scene runs. Engine thread only.
#pragma once

#include "app/QKKeyPadScence.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "uikit/QKBgLayer.h"

class Rabbit_SelectRabbitScene : public QKKeyPadScence {
public:
    ~Rabbit_SelectRabbitScene() override = default;
    // The whole scene: background, main layer and the four corner layers.
    static engine::Scene* scene();
    // The main layer (two-phase: null when the set-up fails).
    static Rabbit_SelectRabbitScene* create();
    bool init() override;

    // Menu call-back of the body-type buttons (sender: the tapped button).
    void selectRabbitType(engine::Object* sender);
    // End of the nudge: slides in the rabbit's decorate scene.
    void showNextScene();

private:
    friend struct SelectSceneKit;

    QKBgLayer* bgLayer = nullptr;
    engine::Layer* rightBottomLayer = nullptr;
    engine::Size designSize;
    engine::Layer* leftBottomLayer = nullptr;
    engine::Layer* leftTopLayer = nullptr;
    engine::Layer* rightTopLayer = nullptr;
    engine::MenuItemImage* typeButtons[4] = {};
    int chosenIndex = 0;
    int chosenTag = 0;
    // True from the first tap on: later taps are ignored while the button nudges.
    bool isLeaving = false;
};
