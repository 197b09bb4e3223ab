// Pixel loops of the software renderer (the blends' SIMD forms are in
// PixelBlend.cpp).
#include "engine/PixelKernels.h"

#include "engine/PixelBlend.h"

#include <SDL.h>

#include <algorithm>

namespace engine::pixels {

// The result points into the surface's own pixels, so it must not outlive them; the cast requires
// a 32-bit format, and the pitch is passed on in bytes.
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
            // Adding 127 rounds to nearest: 200 scaled by 128 gives 25727 / 255 = 100, and a
            // factor of 255 leaves the alpha unchanged.
            const std::uint32_t a = ((row[x] >> 24) * alpha + 127) / 255;
            row[x] = (row[x] & 0x00FFFFFFu) | (a << 24);
        }
    }
}

void blendColor(const PixelRect& rect, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                std::uint8_t alpha)
{
    for (int y = 0; y < rect.height; ++y)
        blendColorRow(rect.row(y), rect.width, r, g, b, alpha);
}

void mirrorRows(const PixelRect& rect)
{
    for (int y = 0; y < rect.height; ++y)
        std::reverse(rect.row(y), rect.row(y) + rect.width);
}

void mirrorColumns(const PixelRect& rect)
{
    // Stopping at half the height keeps pairs from being swapped back; with 5 rows, 0-4 and 1-3
    // swap and row 2 stays.
    for (int y = 0; y < rect.height / 2; ++y)
        std::swap_ranges(rect.row(y), rect.row(y) + rect.width, rect.row(rect.height - 1 - y));
}

void transpose(const PixelRect& source, const PixelRect& out)
{
    for (int y = 0; y < out.height; ++y) {
        std::uint32_t* row = out.row(y);
        // The loops follow `out`, so a 3x2 source needs a 2x3 `out` in separate memory, or pixels
        // would be overwritten before they are read.
        for (int x = 0; x < out.width; ++x)
            row[x] = source.row(x)[y];
    }
}

} // namespace engine::pixels
