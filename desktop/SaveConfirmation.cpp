/*
 * Plays a short timed animation of a picture read from a file. The start call copies the pixels
 * into a surface and notes the time; each draw call then works out size, fade and flash from the
 * time passed since, so no step depends on the frame rate. The texture is made in the first draw,
 * as only there is a renderer known. Both calls must use the same millisecond clock.
 */
#include "desktop/SaveConfirmation.h"

#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>

namespace desktop {

namespace {

constexpr std::uint32_t kFadeMs = 400;
constexpr int kBorder = 4;

// Fast at first, slowing as it lands.
float easeOut(float t)
{
    // Halfway through the time, t = 0.5 gives 1 - 0.125 = 0.875 of the way.
    return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
}

SDL_Rect between(const SDL_Rect& from, const SDL_Rect& to, float t)
{
    const auto mix = [t](int a, int b) { return a + static_cast<int>(static_cast<float>(b - a) * t); };
    return {mix(from.x, to.x), mix(from.y, to.y), mix(from.w, to.w), mix(from.h, to.h)};
}

} // namespace

SaveConfirmation::~SaveConfirmation()
{
    freePicture();
}

void SaveConfirmation::freePicture()
{
    if (m_picture)
        SDL_DestroyTexture(m_picture);
    if (m_pixels)
        SDL_FreeSurface(m_pixels);
    m_picture = nullptr;
    m_pixels = nullptr;
    m_renderer = nullptr;
}

bool SaveConfirmation::start(const std::string& file, std::uint32_t nowMs)
{
    // The old picture goes first, so a failed start shows nothing; the cleared renderer makes the
    // next draw build a new texture.
    freePicture();
    m_active = false;
    engine::Image image;
    if (!image.loadFromFile(file))
        return false;
    m_pixels = SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!m_pixels)
        return false;
    SDL_LockSurface(m_pixels);
    const auto rowBytes = static_cast<std::size_t>(image.width()) * 4;
    // Copied row by row, since the surface's pitch may be wider than the picture's row.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(static_cast<std::uint8_t*>(m_pixels->pixels) + y * m_pixels->pitch,
                    image.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    SDL_UnlockSurface(m_pixels);
    m_startedAt = nowMs;
    m_active = true;
    return true;
}

bool SaveConfirmation::isShown(std::uint32_t nowMs) const
{
    // Unsigned subtraction keeps the age right when the millisecond counter wraps past zero.
    return m_active && nowMs - m_startedAt < kShownMs;
}

SDL_Rect SaveConfirmation::cornerBeside(const SDL_Rect& notice, int width, int height)
{
    const int w = std::max(1, width / 5);
    const int h = std::max(1, w * height / std::max(1, width));
    const int gap = std::max(8, height / 40);
    // In a 480 x 320 window, a notice at y 260, 40 high, has its centre at 280, past 160; the 96 x
    // 64 picture goes above it, at 260 - 8 - 64 = 188.
    const bool above = notice.y + notice.h / 2 > height / 2;
    return {notice.x, above ? notice.y - gap - h : notice.y + notice.h + gap, w, h};
}

void SaveConfirmation::draw(SDL_Renderer* renderer, int width, int height, const SDL_Rect& corner, std::uint32_t nowMs)
{
    if (!isShown(nowMs)) {
        m_active = false;
        return;
    }
    // The surface is kept after this, so another renderer can get its own texture.
    if (renderer != m_renderer && m_pixels) {
        if (m_picture)
            SDL_DestroyTexture(m_picture);
        m_picture = SDL_CreateTextureFromSurface(renderer, m_pixels);
        m_renderer = renderer;
    }
    const std::uint32_t since = nowMs - m_startedAt;
    // Cannot wrap below zero: isShown has made sure that since is less than kShownMs.
    const std::uint32_t left = kShownMs - since;
    const float fade = left < kFadeMs ? float(left) / float(kFadeMs) : 1.0f;
    const float t = easeOut(std::min(1.0f, float(since) / float(kShrinkMs)));
    const SDL_Rect at = between(SDL_Rect{0, 0, width, height}, corner, t);

    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // A white frame round the picture, as a printed photograph has.
    const SDL_Rect frame{at.x - kBorder, at.y - kBorder, at.w + 2 * kBorder, at.h + 2 * kBorder};
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, static_cast<Uint8>(255.0f * fade));
    SDL_RenderFillRect(renderer, &frame);
    if (m_picture) {
        SDL_SetTextureAlphaMod(m_picture, static_cast<Uint8>(255.0f * fade));
        SDL_RenderCopy(renderer, m_picture, nullptr, &at);
    }
    // Drawn last to cover the picture too; at 150 ms the flash is 0.5, an alpha of 115.
    if (since < kFlashMs) {
        const float flash = 1.0f - float(since) / float(kFlashMs);
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, static_cast<Uint8>(230.0f * flash));
        const SDL_Rect all{0, 0, width, height};
        SDL_RenderFillRect(renderer, &all);
    }
}

} // namespace desktop
