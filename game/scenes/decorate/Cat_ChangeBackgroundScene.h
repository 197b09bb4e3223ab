// The cat's second dress-up stage: entertainment item and background.
#pragma once

#include "dressup/DressUpScene.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class Cat_ChangeBackgroundScene : public DressUpScene, public PopupSpriteDelegate {
public:
    ~Cat_ChangeBackgroundScene() override = default;
    static engine::Scene* scene(engine::Sprite* sprite);
    static Cat_ChangeBackgroundScene* create();
    bool init() override;
};
