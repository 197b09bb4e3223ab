// Pixel loops of the software renderer, on rows of 32-bit ARGB8888 pixels
// (alpha in the top byte). Each has a plain reference form in the kernel
// tests; they touch only the pixels they are given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine::pixels {

// A rectangle of pixels in memory: `pitch` bytes from one row to the next.
struct PixelRect {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t pitch = 0;
    std::uint32_t* row(int y) const
    {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels)
                                                + std::size_t(y) * pitch);
    }
};

// The whole of an ARGB8888 surface (unlocked surfaces only).
PixelRect wholeSurface(SDL_Surface* surface);

// Multiplies every pixel's alpha by alpha / 255, rounded to nearest, as
// SDL's alpha modulation does; colour channels are left alone.
void scaleAlpha(const PixelRect& rect, std::uint8_t alpha);

// Blends the colour (r, g, b) at opacity `alpha` over every pixel, in
// straight alpha as SDL's blend mode does: c' = (c (255 - a) + s a) / 255 and
// a' = (a_d (255 - a) + 255 a) / 255, each rounded down.
void blendColor(const PixelRect& rect, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                std::uint8_t alpha);

// Reverses each row (left to right), or the order of the rows (top to bottom).
void mirrorRows(const PixelRect& rect);
void mirrorColumns(const PixelRect& rect);

// Writes `source` (h x w) turned into `out` (w x h): out(x, y) = source(y, x).
void transpose(const PixelRect& source, const PixelRect& out);
// Where a row of a picture shows: its pixels outside [left, right) are
// fully transparent, and [solidLeft, solidRight) is its longest run of
// fully opaque ones (an empty run starts at `left`).
struct RowSpan {
    int left = 0;
    int right = 0;
    int solidLeft = 0;
    int solidRight = 0;
};

// The span of every row of `rect`.
std::vector<RowSpan> rowSpans(const PixelRect& rect);

// Blends pixels [from, to) of a source row over `dst` as blendOver does,
// knowing the row's span: the transparent margins are left alone and the
// opaque run is copied. `src` and `dst` point at the source row's pixel
// `from` and where it goes.
void blendSpan(std::uint32_t* dst, const std::uint32_t* src, const RowSpan& span, int from, int to);

// Resamples `source` to the size of `out` with a bilinear filter, each of
// the four channels on its own (straight alpha, as SDL's linear stretch):
// an output pixel's centre is mapped into the source, clamped to its edge
// pixels, and weighted in steps of 1/256. Both non-empty.
void stretchLinear(const PixelRect& source, const PixelRect& out);

} // namespace engine::pixels
