// The cat's body-type selection scene.
//
// Four body-type buttons on the right-bottom corner layer and the cat
// picture hanging from the top-left corner (drawn above the buttons); a tap
// stores the button's tag (BodyType 10003 to 10006) in the play record's
// eachType and slides in the cat's decorate scene.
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

class Cat_SelectCatScene : public QKKeyPadScence {
public:
    ~Cat_SelectCatScene() override = default;
    // The whole scene: background, main layer and the four corner layers.
    static engine::Scene* scene();
    // The main layer (two-phase: null when the set-up fails).
    static Cat_SelectCatScene* create();
    bool init() override;

    // Menu call-back of the body-type buttons (sender: the tapped button).
    void selectCatType(engine::Object* sender);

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
};
