// The cat's body-type selection scene.
//
// Four body-type buttons on the right-bottom corner layer and the cat picture hanging from the top-left corner (drawn above the buttons); a tap
// stores the button's tag (BodyType 10003 to 10006) in the play record's
// eachType and slides in the cat's decorate scene.
#pragma once

#include "scenes/select/SelectScene.h"

class Cat_SelectCatScene : public SelectScene {
public:
    Cat_SelectCatScene();
    ~Cat_SelectCatScene() override = default;
    // The whole scene: background, main layer and the four corner layers;
    // null when it cannot be made.
    static engine::Scene* scene();
    // The main layer (two-phase: null when the set-up fails).
    static Cat_SelectCatScene* create();

    // Menu call-back of the body-type buttons (sender: the tapped button).
    void selectCatType(engine::Object* sender);
};
