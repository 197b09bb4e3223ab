// Pixel loops of the software renderer. blendColor works on two channels
// at a time in 16-bit lanes of a 32-bit word, which compilers vectorise on
// every target (the browser and ARM64 builds included), so there is one
// portable form.
#include "engine/PixelKernels.h"

#include <SDL.h>

#include <algorithm>

namespace engine::pixels {

PixelRect wholeSurface(SDL_Surface* surface)
{
    return PixelRect{static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
                     std::size_t(surface->pitch)};
}

void scaleAlpha(const PixelRect& rect, std::uint8_t alpha)
{
    for (int y = 0; y < rect.height; ++y) {
        std::uint32_t* row = rect.row(y);
        for (int x = 0; x < rect.width; ++x) {
            const std::uint32_t a = ((row[x] >> 24) * alpha + 127) / 255;
            row[x] = (row[x] & 0x00FFFFFFu) | (a << 24);
        }
    }
}

void blendColor(const PixelRect& rect, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                std::uint8_t alpha)
{
    // Two channels at a time in 16-bit lanes: (alpha, green) and (red, blue).
    const std::uint32_t keep = 255u - alpha;
    const std::uint32_t addAG = ((255u * alpha) << 16) | (std::uint32_t(g) * alpha);
    const std::uint32_t addRB = ((std::uint32_t(r) * alpha) << 16) | (std::uint32_t(b) * alpha);
    // x / 255 rounded down in each lane, exact for x up to 255 * 255: (x + 1 + (x >> 8)) >> 8.
    auto div255 = [](std::uint32_t x) {
        return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    for (int y = 0; y < rect.height; ++y) {
        std::uint32_t* row = rect.row(y);
        for (int x = 0; x < rect.width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t ag = div255(((p >> 8) & 0x00FF00FFu) * keep + addAG);
            const std::uint32_t rb = div255((p & 0x00FF00FFu) * keep + addRB);
            row[x] = (ag << 8) | rb;
        }
    }
}

void mirrorRows(const PixelRect& rect)
{
    for (int y = 0; y < rect.height; ++y)
        std::reverse(rect.row(y), rect.row(y) + rect.width);
}

void mirrorColumns(const PixelRect& rect)
{
    for (int y = 0; y < rect.height / 2; ++y)
        std::swap_ranges(rect.row(y), rect.row(y) + rect.width, rect.row(rect.height - 1 - y));
}

void transpose(const PixelRect& source, const PixelRect& out)
{
    for (int y = 0; y < out.height; ++y) {
        std::uint32_t* row = out.row(y);
        for (int x = 0; x < out.width; ++x)
            row[x] = source.row(x)[y];
    }
}

} // namespace engine::pixels
