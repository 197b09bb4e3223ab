// The dog's body-type selection scene.
//
// Four body-type buttons on the right-bottom corner layer and no animal picture; a tap
// stores the button's tag (BodyType 10003 to 10006) in the play record's
// eachType and slides in the dog's decorate scene.
#pragma once

#include "scenes/select/SelectScene.h"

class Dog_SelectDogScene : public SelectScene {
public:
    Dog_SelectDogScene();
    ~Dog_SelectDogScene() override = default;
    // The whole scene: background, main layer and the four corner layers;
    // null when it cannot be made.
    static engine::Scene* scene();
    // The main layer (two-phase: null when the set-up fails).
    static Dog_SelectDogScene* create();

    // Menu call-back of the body-type buttons (sender: the tapped button).
    void selectDogType(engine::Object* sender);
};
