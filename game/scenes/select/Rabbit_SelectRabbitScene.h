// The rabbit's body-type selection scene.
//
// Four body-type buttons on the right-bottom corner layer, drawn above the
// rabbit picture hanging from the top centre. A tap stores the button's tag
// (BodyType 10003 to 10006) in the play record's eachType at once; the
// tapped button nudges aside and back (0.6 s), then the rabbit's decorate
// scene slides in. Taps during the nudge are ignored.
#pragma once

#include "scenes/select/SelectScene.h"

class Rabbit_SelectRabbitScene : public SelectScene {
public:
    Rabbit_SelectRabbitScene();
    ~Rabbit_SelectRabbitScene() override = default;
    // The whole scene: background, main layer and the four corner layers;
    // null when it cannot be made.
    static engine::Scene* scene();
    // The main layer (two-phase: null when the set-up fails).
    static Rabbit_SelectRabbitScene* create();

    // Menu call-back of the body-type buttons (sender: the tapped button).
    void selectRabbitType(engine::Object* sender);
    // End of the nudge: slides in the rabbit's decorate scene.
    void showNextScene();

private:
    // True from the first tap on: later taps are ignored while the button nudges.
    bool isLeaving = false;
};
