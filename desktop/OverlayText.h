// What the window's overlays share for their words.
#pragma once

#include <SDL.h>

namespace desktop {

// Copies a text picture centred on (centreX, centreY); nothing without one.
inline void drawCentred(SDL_Renderer* renderer, SDL_Texture* texture, int centreX, int centreY)
{
    if (!texture)
        return;
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const SDL_Rect at{centreX - width / 2, centreY - height / 2, width, height};
    SDL_RenderCopy(renderer, texture, nullptr, &at);
}

} // namespace desktop
