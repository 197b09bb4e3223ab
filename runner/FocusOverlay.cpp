/*
 * Draws the focus ring as nested one-pixel outlines and remembers what was drawn last. update()
 * reads the new place and compares it with that memory, then draw() renders it and brings the
 * memory up to date, so update() comes first in each frame.
 */
#include "runner/FocusOverlay.h"

#include "runner/FocusInput.h"

#include <cmath>

namespace runner {

namespace {

// Pixels between the button's box and the ring, and the ring's bands.
constexpr int kGap = 3;
constexpr int kDark = 2;
constexpr int kBright = 6;

// `count` nested outlines, the first `out` pixels outside `box`.
void outline(SDL_Renderer* renderer, const SDL_Rect& box, int out, int count)
{
    for (int i = 0; i < count; ++i) {
        const int d = out + i;
        // Moving the corner out by d takes 2 * d more in size: at d = 3 a box 100 wide gives an
        // outline 106 wide.
        const SDL_Rect r{box.x - d, box.y - d, box.w + 2 * d, box.h + 2 * d};
        SDL_RenderDrawRect(renderer, &r);
    }
}

} // namespace

bool FocusOverlay::update(FocusInput& focus)
{
    m_shown = focus.ringBox(m_box);
    if (m_shown != m_drawnShown)
        return true;
    return m_shown && !(m_box == m_drawnBox);
}

void FocusOverlay::draw(SDL_Renderer* renderer)
{
    // Recorded even when nothing is shown, or update() would report a change on every frame after
    // the ring was hidden.
    m_drawnShown = m_shown;
    m_drawnBox = m_box;
    if (!m_shown)
        return;
    const SDL_Rect box{static_cast<int>(std::lround(m_box.origin.x)), static_cast<int>(std::lround(m_box.origin.y)),
                       static_cast<int>(std::lround(m_box.size.width)),
                       static_cast<int>(std::lround(m_box.size.height))};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 40, 30, 20, 255);
    // Outline offsets from the box: dark at 3 and 4, bright from 5 to 10, dark at 11 and 12.
    outline(renderer, box, kGap, kDark);
    outline(renderer, box, kGap + kDark + kBright, kDark);
    SDL_SetRenderDrawColor(renderer, 255, 214, 0, 255);
    outline(renderer, box, kGap + kDark, kBright);
}

} // namespace runner
