// Pixel loops of the software renderer (the blends' SIMD forms are in
// PixelBlend.cpp).
#include "engine/render/PixelKernels.h"

#include "engine/render/PixelBlend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>
#if !defined(__EMSCRIPTEN__)
#include <thread>
#endif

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

std::vector<RowSpan> rowSpans(const PixelRect& rect)
{
    std::vector<RowSpan> spans(std::size_t(std::max(0, rect.height)));
    for (int y = 0; y < rect.height; ++y) {
        const std::uint32_t* row = rect.row(y);
        RowSpan& s = spans[std::size_t(y)];
        int left = 0;
        while (left < rect.width && (row[left] >> 24) == 0)
            ++left;
        int right = rect.width;
        while (right > left && (row[right - 1] >> 24) == 0)
            --right;
        s = RowSpan{left, right, left, left};
        for (int x = left; x < right;) {
            if ((row[x] >> 24) != 255) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < right && (row[x] >> 24) == 255)
                ++x;
            if (x - start > s.solidRight - s.solidLeft)
                s.solidLeft = start, s.solidRight = x;
        }
    }
    return spans;
}

void blendSpan(std::uint32_t* dst, const std::uint32_t* src, const RowSpan& span, int from, int to)
{
    // Each part clipped to [from, to), in the row's own coordinates.
    auto part = [&](int a, int b, bool copy) {
        a = std::max(a, from);
        b = std::min(b, to);
        if (a >= b)
            return;
        if (copy)
            std::memcpy(dst + (a - from), src + (a - from), std::size_t(b - a) * 4);
        else
            blendOver(dst + (a - from), src + (a - from), b - a);
    };
    part(span.left, span.solidLeft, false);
    part(span.solidLeft, span.solidRight, true);
    part(span.solidRight, span.right, false);
}

namespace {

// Where an output column (or row) samples the source: two neighbouring
// source indices and the weight of the second, 0 to 127 (of 128).
struct Tap {
    int first = 0;
    int second = 0;
    std::uint32_t weight = 0;
};

// The positions in 16.16 fixed point, the first output pixel's centre
// mapped into the source and rounded, then a fixed step, as SDL's linear
// stretch walks them; outside the source's first and last pixel centres
// the edge pixel alone.
std::vector<Tap> tapsFor(int from, int to)
{
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    const std::int64_t step = (std::int64_t(from) << 16) / to;
    std::int64_t at = ((step + 1) >> 1) - (1 << 15);
    for (Tap& t : taps) {
        if (at >= 0 && (at >> 16) <= from - 2) {
            t.first = int(at >> 16);
            t.second = t.first + 1;
            t.weight = std::uint32_t(at >> 9) & 127;
        } else {
            t.first = t.second = at < 0 ? 0 : from - 1;
        }
        at += step;
    }
    return taps;
}

// One source row resampled along x, each channel kept as its weighted sum
// (up to 255 x 128, in byte order): the rounding comes once, after the
// second pass, as in SDL's SIMD stretch.
void stretchRow(const std::uint32_t* row, const std::vector<Tap>& xs, std::uint16_t* out)
{
    // Two channels a multiply, 16 bits apart: (blue, red) and (green,
    // alpha); a sum fits its 16 bits.
    for (const Tap& t : xs) {
        const std::uint32_t p = row[t.first];
        const std::uint32_t q = row[t.second];
        const std::uint32_t w = t.weight;
        const std::uint32_t v = 128 - w;
        const std::uint32_t br = (p & 0x00FF00FFu) * v + (q & 0x00FF00FFu) * w;
        const std::uint32_t ga = ((p >> 8) & 0x00FF00FFu) * v + ((q >> 8) & 0x00FF00FFu) * w;
        out[0] = std::uint16_t(br);
        out[1] = std::uint16_t(ga);
        out[2] = std::uint16_t(br >> 16);
        out[3] = std::uint16_t(ga >> 16);
        out += 4;
    }
}

} // namespace

namespace {

// Output rows [first, last) of a stretch.
void stretchBand(const PixelRect& source, const PixelRect& out, const std::vector<Tap>& xs,
                 const std::vector<Tap>& ys, int first, int last)
{
    const std::size_t lanes = 4 * std::size_t(out.width);
    // The two source rows last resampled along x, kept while output rows
    // fall between them (an enlargement reuses each several times).
    std::vector<std::uint16_t> rows[2] = {std::vector<std::uint16_t>(lanes), std::vector<std::uint16_t>(lanes)};
    int rowOf[2] = {-1, -1};
    auto resampled = [&](int sourceRow, int keep) -> const std::uint16_t* {
        for (int i = 0; i < 2; ++i)
            if (rowOf[i] == sourceRow)
                return rows[i].data();
        const int slot = rowOf[0] == keep ? 1 : 0;
        stretchRow(source.row(sourceRow), xs, rows[slot].data());
        rowOf[slot] = sourceRow;
        return rows[slot].data();
    };
    for (int y = first; y < last; ++y) {
        const Tap& t = ys[std::size_t(y)];
        const std::uint16_t* top = resampled(t.first, -1);
        const std::uint16_t* bottom = t.weight ? resampled(t.second, t.first) : top;
        mixRows(top, bottom, t.weight, reinterpret_cast<std::uint8_t*>(out.row(y)), 4 * out.width);
    }
}

#if !defined(__EMSCRIPTEN__)
// Bands a stretch of `pixels` output pixels is cut into: one per core for
// a window-sized picture (a scene change's backgrounds), at most four. (The
// browser build has no threads: one band.)
int bandsFor(std::size_t pixels)
{
    constexpr std::size_t kPixelsPerBand = std::size_t(1) << 20;
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return int(std::clamp<std::size_t>(pixels / kPixelsPerBand, 1, std::size_t(std::min(cores, 4))));
}
#endif

} // namespace

void stretchLinear(const PixelRect& source, const PixelRect& out)
{
    const std::vector<Tap> xs = tapsFor(source.width, out.width);
    const std::vector<Tap> ys = tapsFor(source.height, out.height);
#if !defined(__EMSCRIPTEN__)
    const int bands = bandsFor(std::size_t(out.width) * std::size_t(out.height));
    if (bands > 1) {
        // Each band writes its own rows; this thread takes the last.
        std::vector<std::thread> helpers;
        for (int b = 0; b + 1 < bands; ++b)
            helpers.emplace_back(stretchBand, std::cref(source), std::cref(out), std::cref(xs), std::cref(ys),
                                 out.height * b / bands, out.height * (b + 1) / bands);
        stretchBand(source, out, xs, ys, out.height * (bands - 1) / bands, out.height);
        for (std::thread& t : helpers)
            t.join();
        return;
    }
#endif
    stretchBand(source, out, xs, ys, 0, out.height);
}

} // namespace engine::pixels
