// The title scene: opening animation, the animal buttons, the gallery.
#pragma once

#include "app/QKKeyPadScence.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class StartScene : public QKKeyPadScence {
public:
    ~StartScene() override = default;
    static engine::Scene* scene();
    static StartScene* create();
    bool init() override;
};
