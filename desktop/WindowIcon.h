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

    // A size x size opaque icon: the colour at the top left of the picture
    // at `background`, with the logo at `path` fitted into the middle
    // `fraction` of its width (0.7 keeps it inside the circle a home screen
    // may cut a maskable icon to). Null when either picture cannot be read.
    static SurfacePtr onBackground(const std::string& path, const std::string& background, int size,
                                   double fraction);

    // The colour at the top left of the picture at `path`, as "#rrggbb";
    // empty when the picture cannot be read.
    static std::string colourOf(const std::string& path);
};

} // namespace desktop
