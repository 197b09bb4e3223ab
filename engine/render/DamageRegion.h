// The part of the window to redraw: a few rectangles that do not overlap.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// Rectangles in window pixels. Rectangles that overlap or touch are merged
// into their bounding box, so each pixel lies in at most one; past
// kMaxRects the whole set becomes its bounding box.
class DamageRegion {
public:
    static constexpr std::size_t kMaxRects = 16;

    // Adds `rect` (empty rectangles are ignored).
    void add(const SDL_Rect& rect);
    void clear() { m_rects.clear(); }
    // Cuts every rectangle to `bounds`.
    void clipTo(const SDL_Rect& bounds);
    // Becomes `bounds` whole when it covers more than `fraction` of it:
    // past that, one pass over the window is cheaper than several clipped ones.
    void growToWholeAbove(const SDL_Rect& bounds, double fraction);

    bool empty() const { return m_rects.empty(); }
    const std::vector<SDL_Rect>& rects() const { return m_rects; }
    // Pixels covered.
    std::int64_t area() const;
    // True when `rect` meets one of the rectangles.
    bool intersects(const SDL_Rect& rect) const;
    // True when `rect` lies inside a single rectangle.
    bool containsWhole(const SDL_Rect& rect) const;

private:
    std::vector<SDL_Rect> m_rects;
};

} // namespace engine
