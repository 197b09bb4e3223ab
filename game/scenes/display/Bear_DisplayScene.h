// The bear's result scene: save, e-mail, back to the start.
#pragma once

#include "app/QKKeyPadScence.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class Bear_DisplayScene : public QKKeyPadScence {
public:
    ~Bear_DisplayScene() override = default;
    static engine::Scene* scene(engine::Sprite* sprite);
    static Bear_DisplayScene* create();
    bool init() override;
};
