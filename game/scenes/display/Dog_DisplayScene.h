// The dog's result scene: save, e-mail, back to the start.
#pragma once

#include "app/QKKeyPadScence.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class Dog_DisplayScene : public QKKeyPadScence {
public:
    ~Dog_DisplayScene() override = default;
    static engine::Scene* scene(engine::Sprite* sprite);
    static Dog_DisplayScene* create();
    bool init() override;
};
