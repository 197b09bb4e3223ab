// The dog's body-type selection scene.
#pragma once

#include "app/QKKeyPadScence.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class Dog_SelectDogScene : public QKKeyPadScence {
public:
    ~Dog_SelectDogScene() override = default;
    static engine::Scene* scene();
    static Dog_SelectDogScene* create();
    bool init() override;
};
