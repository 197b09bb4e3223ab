// The bear's result scene: save, e-mail, back to the start.
#pragma once

#include "scenes/display/DisplayScene.h"

// The bear on the background named by the play record.
class Bear_DisplayScene : public DisplayScene {
public:
    Bear_DisplayScene();
    ~Bear_DisplayScene() override = default;
    // `sprite`: the bear's body sprite, still in the decorate scene; it is
    // moved, with all its parts, into the new scene. Null when the scene
    // cannot be made.
    static engine::Scene* scene(engine::Sprite* sprite);
    // The main layer (two-phase: null when the set-up fails).
    static Bear_DisplayScene* create();
};
