// RgbaFrame: the output's changed rectangles copied out as opaque RGBA.
#include "engine/render/RgbaFrame.h"

#include "engine/render/PixelBlend.h"
#include "engine/render/RenderDevice.h"

namespace engine {

bool RgbaFrame::update(const RenderDevice& device)
{
    SDL_Surface* surface = device.outputSurface();
    if (!surface)
        return false;
    // The software renderer may still hold draws it has not made.
    SDL_RenderFlush(device.sdl());
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    m_rects.clear();
    if (surface->w != m_width || surface->h != m_height) {
        m_width = surface->w;
        m_height = surface->h;
        m_pixels.assign(std::size_t(m_width) * std::size_t(m_height), 0);
        m_rects.push_back(whole);
    } else {
        for (const SDL_Rect& rect : device.lastFrameRects()) {
            SDL_Rect inside;
            if (SDL_IntersectRect(&rect, &whole, &inside))
                m_rects.push_back(inside);
        }
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return false;
    for (const SDL_Rect& rect : m_rects)
        copy(*surface, rect);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    return true;
}

void RgbaFrame::copy(const SDL_Surface& from, const SDL_Rect& rect)
{
    const auto* base = static_cast<const std::uint8_t*>(from.pixels);
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(base + std::size_t(y) * std::size_t(from.pitch));
        pixels::toOpaqueRgba(m_pixels.data() + std::size_t(y) * std::size_t(m_width) + rect.x, row + rect.x, rect.w);
    }
}

} // namespace engine
