// The base layer of every scene's main layer.
#pragma once

#include "engine/scene/Layer.h"

// Enables the device keys, frees unused textures when a scene is set up, and
// turns the back key into the host's exit question. The menu key does nothing.
//
// The name misleads and is kept as given: this is a layer (a scene's main
// layer), not a scene, and "Scence" is a misspelling kept for its callers.
class QKKeyPadScence : public engine::Layer {
public:
    ~QKKeyPadScence() override = default;
    // Every scene's own set-up calls this first and gives up if it fails.
    bool init() override;
    void keyBackClicked() override;
    void keyMenuClicked() override;
    const char* kindName() const override { return "Layer"; }
};
