// The cat's result scene: save, e-mail, back to the start.
#pragma once

#include "engine/scene/Action.h"
#include "engine/scene/Animation.h"
#include "scenes/display/DisplayScene.h"

// The cat on the background named by the play record, its mouth moving at random intervals.
class Cat_DisplayScene : public DisplayScene {
public:
    Cat_DisplayScene();
    ~Cat_DisplayScene() override = default;
    // `sprite`: the cat's body sprite, still in the cat background scene; it is
    // moved, with all its parts, into the new scene. Null when the scene
    // cannot be made.
    static engine::Scene* scene(engine::Sprite* sprite);
    // The main layer (two-phase: null when the set-up fails).
    static Cat_DisplayScene* create();

    // Plays the mouth's frames, rests 0 to 4 s, then updateStatus().
    void showMouthAnimation();
    void updateStatus();

private:
    void bodyDidArrive() override { showMouthAnimation(); }

    // The latest run's animation and action; owned by the running action.
    engine::Animation* mouthAnimation = nullptr;
    engine::Animate* mouthAnimate = nullptr;
};
