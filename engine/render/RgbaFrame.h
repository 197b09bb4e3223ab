// The software output's picture as RGBA bytes, kept up to date where frames change.
#pragma once

#include "engine/render/PixelKernels.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class RenderDevice;

// A copy of a software device's output (RenderDevice::outputSurface) in
// the byte order a canvas's image data takes (red first) with every alpha
// 255. update() copies only the rectangles the last frame redrew, or the
// whole picture when it is new or its size changed; rects() then names
// what changed in the copy, the part to hand on. Owns its bytes.
// The device's own copy (RenderDevice::rgbaFrame) is also written while a
// frame is drawn, each band of rows as soon as it is finished and still in
// the cache; update() then copies only the rectangles that were not.
class RgbaFrame {
public:
    // Takes in the device's last frame. False (and nothing changed) when
    // the device has no output surface.
    bool update(const RenderDevice& device);

    // For the painter of a width x height frame about to be drawn: the
    // buffer its rows go to (made that size, forgetting what was written).
    pixels::PixelRect rowsFor(int width, int height);
    // The frame's rectangle `rect` is written with its final pixels.
    void markWritten(const SDL_Rect& rect) { m_written.push_back(rect); }
    // The output was drawn on after the frame: the next update copies every
    // rectangle of it again.
    void forgetWritten() { m_written.clear(); }

    const std::uint8_t* data() const { return reinterpret_cast<const std::uint8_t*>(m_pixels.data()); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // What the last update changed (pixels, not overlapping).
    const std::vector<SDL_Rect>& rects() const { return m_rects; }

private:
    // Made width x height (all new when the size changes).
    void resize(int width, int height);
    bool written(const SDL_Rect& rect) const;
    void copy(const SDL_Surface& from, const SDL_Rect& rect);

    std::vector<std::uint32_t> m_pixels; // m_width x m_height, rows packed
    std::vector<SDL_Rect> m_rects;
    std::vector<SDL_Rect> m_written; // the frame's rectangles written while drawn
    bool m_fresh = false;            // new bytes: the next update copies them all
    int m_width = 0;
    int m_height = 0;
};

} // namespace engine
