// The cat's dress-up scene.
#pragma once

#include "dressup/DressUpScene.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class Cat_DecorateScene : public DressUpScene, public PopupSpriteDelegate {
public:
    ~Cat_DecorateScene() override = default;
    static engine::Scene* scene();
    static Cat_DecorateScene* create();
    bool init() override;
};
