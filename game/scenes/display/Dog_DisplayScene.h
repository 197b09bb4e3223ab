// The dog's result scene: save, e-mail, back to the start.
#pragma once

#include "scenes/display/DisplayScene.h"

// The dog on the background named by the play record.
class Dog_DisplayScene : public DisplayScene {
public:
    Dog_DisplayScene();
    ~Dog_DisplayScene() override = default;
    // `sprite`: the dog's body sprite, still in the decorate scene; it is
    // moved, with all its parts, into the new scene. Null when the scene
    // cannot be made.
    static engine::Scene* scene(engine::Sprite* sprite);
    // The main layer (two-phase: null when the set-up fails).
    static Dog_DisplayScene* create();
};
