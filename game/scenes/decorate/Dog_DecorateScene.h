// The dog's dress-up scene.
//
// No category buttons: a title plate names the current one of seven
// titled categories, two arrows step through them in a ring, and a docked
// pop-up (tag 10000 in the UI layer) lists the current category's items; it
// is rebuilt at each step and stays after a choice.
#pragma once

#include "dressup/DressUpScene.h"
#include "engine/scene/Label.h"

class Dog_DecorateScene : public DressUpScene {
public:
    Dog_DecorateScene();
    ~Dog_DecorateScene() override = default;
    // The whole scene: background "dog_zs_bj_bj_0.png" (stored in the play
    // record), the main layer and its corner layers; null when it cannot be made.
    static engine::Scene* scene();
    // The main layer (two-phase: null when the set-up fails).
    static Dog_DecorateScene* create();
    bool init() override;

    // The left arrow: the previous category of the ring (6 after 0).
    void ClickLeft(engine::Object* sender = nullptr);
    // The right arrow: the next category of the ring (0 after 6).
    void ClickRight(engine::Object* sender = nullptr);
    // "main_button.wav" and a new docked pop-up for the current category;
    // the sender is not used (the arrows pass null).
    void menuCallBack(engine::Object* sender) override;

    // The title of category `index` (0 to 6), or "" outside the ring.
    static const char* categoryTitle(int index);
    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::MenuItemImage* getLeftArrow() const { return leftArrow; }
    engine::MenuItemImage* getRightArrow() const { return rightArrow; }
    // The entertainment item on the body, or null.
    engine::Sprite* getEntertainmentSprite() const { return entertainmentSprite.get(); }

private:
    // The dog's result scene, with the composed dog.
    engine::Scene* nextScene() override;
    // A new item in place of the previous one, placed by its index.
    void chooseEntertainment(const std::string& big, int index) override;
    void addTitlePlate();
    void stepCategory(int delta);

    engine::Label* titleLabel = nullptr;
    engine::WeakRef<engine::Sprite> entertainmentSprite;
    engine::MenuItemImage* leftArrow = nullptr;
    engine::MenuItemImage* rightArrow = nullptr;
};
