// The bear's dress-up scene.
#pragma once

#include "dressup/DressUpScene.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class Bear_DecorateScene : public DressUpScene, public PopupSpriteDelegate {
public:
    ~Bear_DecorateScene() override = default;
    static engine::Scene* scene();
    static Bear_DecorateScene* create();
    bool init() override;
};
