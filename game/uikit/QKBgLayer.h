// A full-window layer showing one background picture, scaled to cover.
//
// The picture's sprite is a child of the layer (owned by the scene graph);
// the layer keeps a plain pointer to it. Engine thread only.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <string>

class QKBgLayer : public engine::Layer {
public:
    ~QKBgLayer() override = default;
    // The layer for the picture `file` of the texture cache (null on failure).
    static QKBgLayer* layerWithFile(const std::string& file);
    // Two-phase factory: autoreleased, or null after the failed set-up.
    static QKBgLayer* layerWithTexture(engine::Texture* texture);

    // Set-up with the cached texture of `file`.
    virtual bool initWithFile(const std::string& file);
    // Set-up: the sprite centred on the window at the fill scale of 480 x 320.
    virtual bool initWithTexture(engine::Texture* texture);

    // Swaps the picture; the sprite keeps its position and scale. No sprite: nothing.
    void setBackground(const std::string& file);
    void setBackground(engine::Texture* texture);
    // The picture shown now; null without a sprite.
    engine::Texture* getBackgroundTexture() const;
    // The sprite showing the picture; null before a picture was given.
    engine::Sprite* getBackgroundSprite() const { return backgroundSprite; }

private:
    engine::Sprite* backgroundSprite = nullptr;
};
