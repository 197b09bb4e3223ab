// The game's icon, derived from its title artwork.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace desktop {

// Frees an SDL surface.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The title logo scaled (smoothly, keeping its aspect) into a transparent
// square, for the window's icon and the desktop menu's icon alike.
class WindowIcon {
public:
    // The picture whose look the icon takes, in the artwork folder.
    static constexpr const char* kArtwork = "sy_logo.png";

    // A size x size ARGB icon of the picture at `path`; null (SDL's error
    // set) when the picture cannot be read.
    static SurfacePtr fromArtwork(const std::string& path, int size);
};

} // namespace desktop
