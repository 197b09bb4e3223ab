// The cat's second dress-up stage: entertainment items and the background.
//
// It takes the composed cat from the cat decorate scene (the cat is the
// left-bottom layer's child tagged 90000, its mouth animating again) and
// offers two categories through modal pop-ups: an entertainment item on the
// cat (one at a time) and the background picture, which the play record's
// background follows. Done hands the cat to the cat display scene.
#pragma once

#include "dressup/DressUpScene.h"
#include "engine/scene/Action.h"
#include "engine/scene/Animation.h"

class Cat_ChangeBackgroundScene : public DressUpScene {
public:
    // Tag of the cat in the left-bottom layer.
    static constexpr int kCatTag = 90000;

    Cat_ChangeBackgroundScene();
    ~Cat_ChangeBackgroundScene() override = default;
    // `sprite`: the cat's body sprite, still in the decorate scene; it is
    // moved, with all its parts, into the new scene. Null when the scene
    // cannot be made.
    static engine::Scene* scene(engine::Sprite* sprite);
    // The main layer (two-phase: null when the set-up fails).
    static Cat_ChangeBackgroundScene* create();
    bool init() override;
    // Scene factory step: background (stored in the play record), this
    // layer, the left-bottom layer with the cat moved into it, then the UI
    // and left-top layers. False when the background cannot be made.
    bool composeScene(engine::Scene* scene, engine::Sprite* sprite);

    // Plays the mouth's frames, rests 0 to 4 s, then updateStatus().
    void showMouthAnimation();
    void updateStatus();

    engine::Layer* getLeftBottomLayer() const { return leftBottomLayer.get(); }
    // The cat (the left-bottom layer's child tagged 90000), or null.
    engine::Sprite* getCat() const;
    engine::Sprite* getEntertainmentSprite() const { return entertainmentSprite.get(); }
    engine::MenuItemImage* getEntertainmentItem() const { return categoryItems[0]; }
    engine::MenuItemImage* getBackgroundItem() const { return categoryItems[1]; }

private:
    // The cat display scene, with the cat.
    engine::Scene* nextScene() override;
    // Index < 12 in front of the cat at (0, 94), later ones behind at (0, 141).
    void chooseEntertainment(const std::string& big, int index) override;

    engine::WeakRef<engine::Sprite> entertainmentSprite;
    // The latest run's animation and action; owned by the running action.
    engine::Animation* mouthAnimation = nullptr;
    engine::Animate* mouthAnimate = nullptr;
};
