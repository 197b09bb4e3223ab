// RgbaFrame: the output's changed rectangles copied out as opaque RGBA.
#include "engine/render/RgbaFrame.h"

#include "engine/render/PixelBlend.h"
#include "engine/render/RenderDevice.h"

#include <algorithm>

namespace engine {

// Keeps a packed RGBA copy of the software output in step with it by converting only what changed.
// A frame painter may call rowsFor() first and mark the rectangles it writes itself; update() then
// reports every changed rectangle but converts only the unmarked ones. A change of size zeroes the
// buffer and sets m_fresh, which makes the next update() take the whole picture whatever was
// marked.
bool RgbaFrame::update(const RenderDevice& device)
{
    SDL_Surface* surface = device.outputSurface();
    if (!surface)
        return false;
    // The software renderer may still hold draws it has not made.
    SDL_RenderFlush(device.sdl());
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    resize(surface->w, surface->h);
    m_rects.clear();
    std::vector<SDL_Rect> toCopy;
    if (m_fresh) {
        m_rects.push_back(whole);
        toCopy.push_back(whole);
    } else {
        for (const SDL_Rect& rect : device.lastFrameRects()) {
            SDL_Rect inside;
            if (!SDL_IntersectRect(&rect, &whole, &inside))
                continue;
            m_rects.push_back(inside);
            // Marks are compared with the frame's rectangle before clipping, so the painter has to
            // mark exactly the rectangle that lastFrameRects() gives.
            if (!written(rect))
                toCopy.push_back(inside);
        }
    }
    // Marks hold for one frame only; kept longer, they would hide a later change to the same
    // rectangle.
    m_written.clear();
    if (toCopy.empty()) {
        m_fresh = false;
        return true;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return false;
    for (const SDL_Rect& rect : toCopy)
        copy(*surface, rect);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    m_fresh = false;
    return true;
}

pixels::PixelRect RgbaFrame::rowsFor(int width, int height)
{
    resize(width, height);
    m_written.clear();
    // The stride is in bytes: 100 pixels wide gives 400. The pointer holds until the next change
    // of size.
    return pixels::PixelRect{m_pixels.data(), width, height, std::size_t(width) * sizeof(std::uint32_t)};
}

void RgbaFrame::resize(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    m_pixels.assign(std::size_t(m_width) * std::size_t(m_height), 0);
    m_fresh = true;
}

bool RgbaFrame::written(const SDL_Rect& rect) const
{
    return std::any_of(m_written.begin(), m_written.end(), [&](const SDL_Rect& w) {
        return w.x == rect.x && w.y == rect.y && w.w == rect.w && w.h == rect.h;
    });
}

void RgbaFrame::copy(const SDL_Surface& from, const SDL_Rect& rect)
{
    const auto* base = static_cast<const std::uint8_t*>(from.pixels);
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        // The surface's pitch may be wider than its pixels, so source rows are stepped in bytes,
        // while the destination rows follow each other without gaps.
        const auto* row = reinterpret_cast<const std::uint32_t*>(base + std::size_t(y) * std::size_t(from.pitch));
        pixels::toOpaqueRgba(m_pixels.data() + std::size_t(y) * std::size_t(m_width) + rect.x, row + rect.x, rect.w);
    }
}

} // namespace engine
