// WindowPicture: a software device's frames copied into the window's surface.
#include "desktop/WindowPicture.h"

#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cstring>

namespace desktop {

namespace {

// True when a pixel of `format` has the bytes of ARGB8888 (alpha may be
// padding), so the device's rows are copied as they are.
bool sameBytesAsArgb(Uint32 format)
{
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

} // namespace

WindowPicture::~WindowPicture()
{
    close();
}

bool WindowPicture::open(SDL_Window* window)
{
    if (!sameBytesAsArgb(SDL_GetWindowPixelFormat(window)))
        return false;
    // Otherwise SDL keeps the window's pixels in a texture of an accelerated
    // renderer and uploads all of them on every update, however little changed.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer)
        return false;
    m_window = window;
    const SDL_Surface* pixels = surface();
    if (!pixels || !sameBytesAsArgb(pixels->format->format)) {
        close();
        return false;
    }
    return true;
}

void WindowPicture::close()
{
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
    m_window = nullptr;
    m_cleared = nullptr;
}

SDL_Surface* WindowPicture::surface() const
{
    return m_window ? SDL_GetWindowSurface(m_window) : nullptr;
}

void WindowPicture::copy(const engine::RenderDevice& device, bool whole)
{
    m_rects.clear();
    m_whole = false;
    SDL_Surface* to = surface();
    const SDL_Surface* from = device.outputSurface();
    if (!to || !from)
        return;
    SDL_RenderFlush(device.sdl()); // the device's last draws land first
    // Centred as the renderer's logical size places the overlays.
    m_origin = SDL_Point{(to->w - from->w) / 2, (to->h - from->h) / 2};
    // A new window surface (the window resized) starts undefined, and bars
    // change with the picture's size.
    if (to != m_cleared || to->w != m_clearedWidth || to->h != m_clearedHeight || from->w != m_gameWidth
        || from->h != m_gameHeight) {
        SDL_FillRect(to, nullptr, SDL_MapRGB(to->format, 0, 0, 0));
        m_cleared = to;
        m_clearedWidth = to->w;
        m_clearedHeight = to->h;
        m_gameWidth = from->w;
        m_gameHeight = from->h;
        whole = true;
    }
    m_whole = whole;
    if (whole) {
        copyRect(*from, *to, SDL_Rect{0, 0, from->w, from->h});
        return;
    }
    for (const SDL_Rect& rect : device.lastFrameRects())
        copyRect(*from, *to, rect);
}

void WindowPicture::copyRect(const SDL_Surface& from, SDL_Surface& to, const SDL_Rect& rect)
{
    // The part of `rect` (picture pixels) on both the picture and the window.
    const int left = std::max({rect.x, 0, -m_origin.x});
    const int top = std::max({rect.y, 0, -m_origin.y});
    const int right = std::min({rect.x + rect.w, from.w, to.w - m_origin.x});
    const int bottom = std::min({rect.y + rect.h, from.h, to.h - m_origin.y});
    if (right <= left || bottom <= top)
        return;
    const std::size_t bytes = std::size_t(right - left) * 4;
    for (int y = top; y < bottom; ++y)
        std::memcpy(static_cast<std::uint8_t*>(to.pixels) + (y + m_origin.y) * to.pitch + (left + m_origin.x) * 4,
                    static_cast<const std::uint8_t*>(from.pixels) + y * from.pitch + left * 4, bytes);
    m_rects.push_back(SDL_Rect{left + m_origin.x, top + m_origin.y, right - left, bottom - top});
}

void WindowPicture::show()
{
    // The overlays drawn since the copy land before the pixels are sent.
    SDL_RenderFlush(m_renderer);
    if (m_whole)
        SDL_UpdateWindowSurface(m_window);
    else if (!m_rects.empty())
        SDL_UpdateWindowSurfaceRects(m_window, m_rects.data(), int(m_rects.size()));
}

} // namespace desktop
