// Small helpers of the UI kit tests: solid-colour textures and a layer that
// records the touches that reach it.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <cstdint>

namespace uikittest {

// A w x h texture of one opaque colour (autoreleased).
inline engine::Texture* solidTexture(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
    return engine::Texture::createWithSurface(surface);
}

// A plain touch layer (priority 0, not swallowing) that claims and counts
// every touch that is offered to it.
class TouchRecorder : public engine::Layer {
public:
    static TouchRecorder* create()
    {
        TouchRecorder* layer = engine::createAutoreleased<TouchRecorder>();
        layer->setTouchEnabled(true);
        return layer;
    }
    bool touchBegan(engine::Touch*) override
    {
        ++began;
        return true;
    }
    int began = 0;
};

} // namespace uikittest
