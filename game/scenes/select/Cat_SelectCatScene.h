// The cat's body-type selection scene.
#pragma once

#include "app/QKKeyPadScence.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class Cat_SelectCatScene : public QKKeyPadScence {
public:
    ~Cat_SelectCatScene() override = default;
    static engine::Scene* scene();
    static Cat_SelectCatScene* create();
    bool init() override;
};
