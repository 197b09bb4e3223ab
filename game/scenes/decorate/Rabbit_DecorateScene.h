// The rabbit's dress-up scene.
//
// Six category buttons in an arc at the top right and a docked pop-up that
// is always on screen. A category tap draws that button pressed (until
// another is tapped) and rebuilds the pop-up for the category; a chosen item
// changes the rabbit or the background at once.
#pragma once

#include "dressup/DressUpScene.h"

class Rabbit_DecorateScene : public DressUpScene {
public:
    // Buttons tagged kCategoryTagBase + c open category c.
    static constexpr int kCategoryTagBase = 70001;
    static constexpr int kCategoryCount = 6;

    Rabbit_DecorateScene();
    ~Rabbit_DecorateScene() override = default;
    // The whole scene: background "rabbit_xzt_bjt_bjt_0.png" (stored in the
    // play record), the main layer and its corner layers; null when it
    // cannot be made.
    static engine::Scene* scene();
    // The main layer (two-phase: null when the set-up fails).
    static Rabbit_DecorateScene* create();
    bool init() override;

    // A category button: it becomes the pressed one and the docked pop-up is
    // rebuilt at page 0 of its category.
    void menuCallBack(engine::Object* sender) override;

    // The category button drawn pressed, or null before the first tap.
    engine::MenuItem* getSelectedCategoryItem() const { return selectedCategoryItem; }

private:
    // The rabbit's result scene, with the composed rabbit.
    engine::Scene* nextScene() override;

    engine::MenuItem* selectedCategoryItem = nullptr;
};
