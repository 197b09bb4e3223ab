// A full-window layer showing one background picture, scaled to cover.
#pragma once

#include "engine/Layer.h"
#include "engine/Sprite.h"

#include <string>

class QKBgLayer : public engine::Layer {
public:
    ~QKBgLayer() override = default;
    static QKBgLayer* layerWithFile(const std::string& file);
    static QKBgLayer* layerWithTexture(engine::Texture* texture);

    virtual bool initWithFile(const std::string& file);
    virtual bool initWithTexture(engine::Texture* texture);

    // Swaps the picture; the sprite keeps its position and scale. No sprite: nothing.
    void setBackground(const std::string& file);
    void setBackground(engine::Texture* texture);
    engine::Texture* getBackgroundTexture() const;
    engine::Sprite* getBackgroundSprite() const { return backgroundSprite; }

private:
    engine::Sprite* backgroundSprite = nullptr;
};
