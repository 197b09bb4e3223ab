// The dog's dress-up scene.
#pragma once

#include "dressup/DressUpScene.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class Dog_DecorateScene : public DressUpScene, public PopupSpriteDelegate {
public:
    ~Dog_DecorateScene() override = default;
    static engine::Scene* scene();
    static Dog_DecorateScene* create();
    bool init() override;
};
