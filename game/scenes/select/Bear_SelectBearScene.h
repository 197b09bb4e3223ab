// The bear's body-type selection scene.
#pragma once

#include "app/QKKeyPadScence.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class Bear_SelectBearScene : public QKKeyPadScence {
public:
    ~Bear_SelectBearScene() override = default;
    static engine::Scene* scene();
    static Bear_SelectBearScene* create();
    bool init() override;
};
