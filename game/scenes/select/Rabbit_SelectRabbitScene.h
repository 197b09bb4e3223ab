// The rabbit's body-type selection scene.
#pragma once

#include "app/QKKeyPadScence.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class Rabbit_SelectRabbitScene : public QKKeyPadScence {
public:
    ~Rabbit_SelectRabbitScene() override = default;
    static engine::Scene* scene();
    static Rabbit_SelectRabbitScene* create();
    bool init() override;
};
