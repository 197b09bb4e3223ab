/*
 * Turns artwork files into square icon surfaces and a colour string. Pictures pass first through
 * one loader that brings them to 32-bit ARGB, which the stretching and the raw pixel read both
 * rely on. One icon keeps the logo's transparency; the other blends it over a solid fill. That
 * fill and the colour string come from the same pixel read, so for one picture they agree.
 */
#include "desktop/WindowIcon.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace desktop {

namespace {

SurfacePtr loadArgb(const std::string& path)
{
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded)
        return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Scales `source` smoothly, keeping its aspect, into the middle `width` x
// `width` box of the square `icon`.
bool fitInto(SDL_Surface* source, SDL_Surface* icon, int width)
{
    // The smaller ratio wins, so neither side outgrows the box: 400 x 200 into 70 gives 0.175,
    // hence 70 x 35, placed at (15, 32) in a 100-pixel icon.
    const double scale = std::min(double(width) / source->w, double(width) / source->h);
    SDL_Rect to;
    // A very thin picture could round to nothing: 1000 x 2 into 32 gives a height of 0.064, raised
    // to 1.
    to.w = std::max(1, int(std::lround(source->w * scale)));
    to.h = std::max(1, int(std::lround(source->h * scale)));
    to.x = (icon->w - to.w) / 2;
    to.y = (icon->h - to.h) / 2;
    // SDL's stretcher copies the source's alpha; blending onto an opaque
    // background goes through a scaled copy first.
    SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, to.w, to.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!scaled || SDL_SoftStretchLinear(source, nullptr, scaled.get(), nullptr) != 0)
        return false;
    SDL_SetSurfaceBlendMode(scaled.get(), SDL_BLENDMODE_BLEND);
    return SDL_BlitSurface(scaled.get(), nullptr, icon, &to) == 0;
}

Uint32 topLeft(SDL_Surface* surface)
{
    SDL_LockSurface(surface);
    const Uint32 pixel = *static_cast<const Uint32*>(surface->pixels);
    SDL_UnlockSurface(surface);
    // Alpha is forced to full, so a transparent corner still gives a solid colour: 0x00123456
    // becomes 0xff123456.
    return pixel | 0xff000000u;
}

} // namespace

SurfacePtr WindowIcon::fromArtwork(const std::string& path, int size)
{
    SurfacePtr source = loadArgb(path);
    if (!source || size < 1)
        return nullptr;
    SurfacePtr icon(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!icon)
        return nullptr;
    SDL_FillRect(icon.get(), nullptr, SDL_MapRGBA(icon->format, 0, 0, 0, 0));
    // Fit, not fill: the whole logo shows, centred, with clear margins.
    const double scale = std::min(double(size) / source->w, double(size) / source->h);
    SDL_Rect to;
    to.w = std::max(1, int(std::lround(source->w * scale)));
    to.h = std::max(1, int(std::lround(source->h * scale)));
    to.x = (size - to.w) / 2;
    to.y = (size - to.h) / 2;
    // Pixels are written with their alpha, not blended, so the logo's own transparency survives in
    // the icon.
    if (SDL_SoftStretchLinear(source.get(), nullptr, icon.get(), &to) != 0)
        return nullptr;
    return icon;
}

SurfacePtr WindowIcon::onBackground(const std::string& path, const std::string& background, int size,
                                    double fraction)
{
    SurfacePtr source = loadArgb(path);
    SurfacePtr backdrop = loadArgb(background);
    if (!source || !backdrop || size < 1)
        return nullptr;
    SurfacePtr icon(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!icon)
        return nullptr;
    SDL_FillRect(icon.get(), nullptr, topLeft(backdrop.get()));
    const int width = std::max(1, int(std::lround(size * fraction)));
    // A conditional expression doesn't move a local implicitly, and the pointer can't be copied,
    // hence the explicit move.
    return fitInto(source.get(), icon.get(), width) ? std::move(icon) : nullptr;
}

std::string WindowIcon::colourOf(const std::string& path)
{
    SurfacePtr source = loadArgb(path);
    if (!source)
        return {};
    const Uint32 pixel = topLeft(source.get());
    char text[8];
    // Seven characters and the terminator exactly fill the buffer; masking off alpha keeps it to
    // six digits.
    std::snprintf(text, sizeof text, "#%06x", unsigned(pixel & 0xffffffu));
    return text;
}

} // namespace desktop
