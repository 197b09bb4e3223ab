// The cat's dress-up scene.
//
// The cat at the left, five category buttons and a done button at the
// right; each category button opens a modal pop-up whose choice changes one
// layer of the cat and records the picture in the play record. The mouth
// animates at random intervals. Done hands the body sprite, with every part
// attached, to the cat background scene.
#pragma once

#include "dressup/DressUpScene.h"
#include "engine/scene/Action.h"
#include "engine/scene/Animation.h"

class Cat_DecorateScene : public DressUpScene {
public:
    Cat_DecorateScene();
    ~Cat_DecorateScene() override = default;
    // The whole scene: background "cat_xzt_bgt_bgt_1.png" (not stored in the
    // play record), the main layer and its corner layers; null when it
    // cannot be made.
    static engine::Scene* scene();
    // The main layer (two-phase: null when the set-up fails).
    static Cat_DecorateScene* create();
    bool init() override;

    // Plays the mouth's frames, rests 0 to 4 s, then updateStatus().
    void showMouthAnimation();
    void updateStatus();

    engine::Sprite* getMouthSprite() const { return mouthSprite; }

private:
    // The cat background scene, with the composed cat.
    engine::Scene* nextScene() override;
    // Body, head and eyes from the play record when it has them (a cat that
    // comes back), else the body type's start pictures; then the shadow and
    // the mouth.
    void buildCat();

    engine::Sprite* mouthSprite = nullptr;
    // The latest run's animation and action; owned by the running action.
    engine::Animation* mouthAnimation = nullptr;
    engine::Animate* mouthAnimate = nullptr;
};
