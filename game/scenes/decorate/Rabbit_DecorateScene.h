// The rabbit's dress-up scene.
#pragma once

#include "dressup/DressUpScene.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class Rabbit_DecorateScene : public DressUpScene, public PopupSpriteDelegate {
public:
    ~Rabbit_DecorateScene() override = default;
    static engine::Scene* scene();
    static Rabbit_DecorateScene* create();
    bool init() override;
};
