// The kiosk's way out for a grown-up: Escape held down for a while.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace desktop {

// Times a held key and shows it as a ring that fills, clockwise from the
// top, in kHoldMs; drawn by the window loop after the game's frame, in the
// game's pixels, outside the game's node tree. Letting go empties it.
class HoldRing {
public:
    static constexpr std::uint32_t kHoldMs = 3000;

    // The key went down at `nowMs` (SDL_GetTicks time); a repeat changes nothing.
    void press(std::uint32_t nowMs);
    // The key went up, or the window lost the keyboard.
    void release() { m_held = false; }
    bool isHeld() const { return m_held; }
    // How full the ring is at `nowMs`: 0 to 1 while held, 0 when not.
    float progress(std::uint32_t nowMs) const;
    // True once the key has been held for kHoldMs.
    bool isFull(std::uint32_t nowMs) const { return m_held && nowMs - m_pressedAt >= kHoldMs; }
    // Draws the ring, if held, in the middle of a game of width x height pixels.
    void draw(SDL_Renderer* renderer, int width, int height, std::uint32_t nowMs) const;

private:
    bool m_held = false;
    std::uint32_t m_pressedAt = 0;
};

} // namespace desktop
