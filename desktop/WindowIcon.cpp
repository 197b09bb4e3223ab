#include "desktop/WindowIcon.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace desktop {

SurfacePtr WindowIcon::fromArtwork(const std::string& path, int size)
{
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded || size < 1)
        return nullptr;
    SurfacePtr source(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    SurfacePtr icon(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!source || !icon)
        return nullptr;
    SDL_FillRect(icon.get(), nullptr, SDL_MapRGBA(icon->format, 0, 0, 0, 0));
    // Fit, not fill: the whole logo shows, centred, with clear margins.
    const double scale = std::min(double(size) / source->w, double(size) / source->h);
    SDL_Rect to;
    to.w = std::max(1, int(std::lround(source->w * scale)));
    to.h = std::max(1, int(std::lround(source->h * scale)));
    to.x = (size - to.w) / 2;
    to.y = (size - to.h) / 2;
    if (SDL_SoftStretchLinear(source.get(), nullptr, icon.get(), &to) != 0)
        return nullptr;
    return icon;
}

} // namespace desktop
