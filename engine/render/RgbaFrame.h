// The software output's picture as RGBA bytes, kept up to date where frames change.
#pragma once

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
class RgbaFrame {
public:
    // Takes in the device's last frame. False (and nothing changed) when
    // the device has no output surface.
    bool update(const RenderDevice& device);

    const std::uint8_t* data() const { return reinterpret_cast<const std::uint8_t*>(m_pixels.data()); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // What the last update changed (pixels, not overlapping).
    const std::vector<SDL_Rect>& rects() const { return m_rects; }

private:
    void copy(const SDL_Surface& from, const SDL_Rect& rect);

    std::vector<std::uint32_t> m_pixels; // m_width x m_height, rows packed
    std::vector<SDL_Rect> m_rects;
    int m_width = 0;
    int m_height = 0;
};

} // namespace engine
