// The focus ring, drawn over the game's frame (the desktop's window, the page's canvas).
#pragma once

#include "engine/core/Geometry.h"

#include <SDL.h>

namespace runner {

class FocusInput;

// Draws the ring the runner's focus input shows, in the game's pixels, after
// the game's frame and before it is presented: a thick band of bright
// yellow between two dark lines, clear on light and dark artwork alike, a
// few pixels outside the button. The game's own pictures never hold it.
class FocusOverlay {
public:
    // Takes where the ring is now; true when that differs from the ring
    // last drawn (the frame under the old place must be drawn again).
    bool update(FocusInput& focus);
    // Draws the ring, if one is shown, with `renderer` in the game's pixels.
    void draw(SDL_Renderer* renderer);
    // True while a ring is shown.
    bool shown() const { return m_shown; }

private:
    engine::Rect m_box;
    bool m_shown = false;
    engine::Rect m_drawnBox;
    bool m_drawnShown = false;
};

} // namespace runner
