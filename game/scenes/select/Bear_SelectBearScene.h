// The bear's body-type selection scene.
//
// Four body-type buttons on the right-bottom corner layer and no animal picture; a tap
// stores the button's tag (BodyType 10003 to 10006) in the play record's
// eachType and slides in the bear's decorate scene.
#pragma once

#include "scenes/select/SelectScene.h"

class Bear_SelectBearScene : public SelectScene {
public:
    Bear_SelectBearScene();
    ~Bear_SelectBearScene() override = default;
    // The whole scene: background, main layer and the four corner layers;
    // null when it cannot be made.
    static engine::Scene* scene();
    // The main layer (two-phase: null when the set-up fails).
    static Bear_SelectBearScene* create();

    // Menu call-back of the body-type buttons (sender: the tapped button).
    void selectBearType(engine::Object* sender);
};
