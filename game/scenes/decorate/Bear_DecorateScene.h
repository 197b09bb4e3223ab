// The bear's dress-up scene.
//
// Six category buttons, each dropping a modal pop-up (on a pop layer in the UI
// layer) that closes itself when an item is chosen; the chosen item changes
// the bear or the background.
#pragma once

#include "dressup/DressUpScene.h"

class Bear_DecorateScene : public DressUpScene {
public:
    // Buttons tagged kCategoryTagBase + c open category c.
    static constexpr int kCategoryTagBase = 70001;
    static constexpr int kCategoryCount = 6;

    Bear_DecorateScene();
    ~Bear_DecorateScene() override = default;
    // The whole scene: background "bear_xzt_bgt_bgt_1.png" (stored in the
    // play record), the main layer and its corner layers; null when it
    // cannot be made.
    static engine::Scene* scene();
    // The main layer (two-phase: null when the set-up fails).
    static Bear_DecorateScene* create();
    bool init() override;

private:
    // The bear's result scene, with the composed bear.
    engine::Scene* nextScene() override;
};
