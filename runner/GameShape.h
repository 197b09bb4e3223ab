// The window shapes the game's layout handles, and the game's size in a
// window of any other shape.
#pragma once

namespace runner {

// The game is laid out afresh for any window from 5:4 (a school monitor)
// to 12:5 (the longest phones and ultra-wide monitors), landscape: its
// corners keep their buttons, and the background covers the rest. Beyond
// that range the corners would drift too far from the middle (or the
// background be cut to a strip), so a window of another shape shows the
// game at the nearest shape in the range, centred, with bars beside it.
class GameShape {
public:
    // Width over height, narrowest and widest.
    static constexpr double kNarrowest = 1.25;
    static constexpr double kWidest = 2.4;

    struct Size {
        int width = 0;
        int height = 0;
    };

    // The size the game is laid out for in a window of width x height
    // pixels: the window's own when its shape is in the range, else the
    // largest of the nearest shape that fits inside it (at least 1 x 1).
    static Size fit(int width, int height);
};

} // namespace runner
