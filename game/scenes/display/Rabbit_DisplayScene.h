// The rabbit's result scene: save, e-mail, back to the start.
#pragma once

#include "app/QKKeyPadScence.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class Rabbit_DisplayScene : public QKKeyPadScence {
public:
    ~Rabbit_DisplayScene() override = default;
    static engine::Scene* scene(engine::Sprite* sprite);
    static Rabbit_DisplayScene* create();
    bool init() override;
};
