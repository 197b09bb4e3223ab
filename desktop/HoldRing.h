// The kiosk's way out for a grown-up: Escape held down for a while.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace desktop {

// Times a held key and shows it as a ring that fills, clockwise from the
// top, in kHoldMs, and stays full until the key is let go; drawn by the window loop after the game's frame, in the
// game's pixels, outside the game's node tree. Letting go empties it; a
// press that follows a release within kGraceMs goes on with the same hold,
// since a key's repeat can arrive as a release and a press (X without
// detectable repeats, or a busy machine).
class HoldRing {
public:
    static constexpr std::uint32_t kHoldMs = 3000;
    static constexpr std::uint32_t kGraceMs = 150;

    // The key went down at `nowMs` (SDL_GetTicks time); a repeat changes nothing.
    void press(std::uint32_t nowMs);
    // The key went up at `nowMs`.
    void release(std::uint32_t nowMs);
    // The window lost the keyboard, or the hold was used: the next press starts anew.
    void reset() { m_held = m_resumable = false; }
    bool isHeld() const { return m_held; }
    // True while the ring is to be drawn: held, or let go after its time
    // and not reset yet (it shows full until the question comes).
    bool isShown() const { return m_held || (m_resumable && m_releasedAt - m_pressedAt >= kHoldMs); }
    // How full the ring is at `nowMs`: 0 to 1 while held, 1 let go full, else 0.
    float progress(std::uint32_t nowMs) const;
    // True once the key has been held for kHoldMs.
    bool isFull(std::uint32_t nowMs) const { return m_held && nowMs - m_pressedAt >= kHoldMs; }
    // True once the key, held for kHoldMs, has been let go for good (kGraceMs
    // without a press again): what comes next must not get the key's repeats.
    bool isDone(std::uint32_t nowMs) const
    {
        return !m_held && m_resumable && m_releasedAt - m_pressedAt >= kHoldMs && nowMs - m_releasedAt > kGraceMs;
    }
    // Draws the ring, if shown, in the middle of a game of width x height pixels.
    void draw(SDL_Renderer* renderer, int width, int height, std::uint32_t nowMs) const;

private:
    bool m_held = false;
    bool m_resumable = false; // released, but a press within kGraceMs goes on
    std::uint32_t m_pressedAt = 0;
    std::uint32_t m_releasedAt = 0;
};

} // namespace desktop
