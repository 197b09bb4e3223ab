// The cat's result scene: save, e-mail, back to the start.
#pragma once

#include "app/QKKeyPadScence.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class Cat_DisplayScene : public QKKeyPadScence {
public:
    ~Cat_DisplayScene() override = default;
    static engine::Scene* scene(engine::Sprite* sprite);
    static Cat_DisplayScene* create();
    bool init() override;
};
