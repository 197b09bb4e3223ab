/*
 * Keeps the area to redraw as a short list of boxes with a gap between any two. Adding merges
 * boxes to set up that rule, and clipping only shrinks them, so it still holds afterwards. The
 * area sum relies on it to count no pixel twice.
 */
#include "engine/render/DamageRegion.h"

#include <algorithm>

namespace engine {

namespace {

// Overlapping or sharing an edge: merged, so that no pixel is drawn twice.
bool touches(const SDL_Rect& a, const SDL_Rect& b)
{
    // Inclusive on both axes, so corners count: 10x10 at (0,0) and 5x5 at (10,10) merge into
    // 15x15.
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

SDL_Rect bounding(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

} // namespace

void DamageRegion::add(const SDL_Rect& rect)
{
    if (rect.w <= 0 || rect.h <= 0)
        return;
    SDL_Rect merged = rect;
    // A merge can make the box touch rectangles it did not touch before.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < m_rects.size(); ++i) {
            if (touches(merged, m_rects[i])) {
                merged = bounding(merged, m_rects[i]);
                m_rects.erase(m_rects.begin() + std::ptrdiff_t(i));
                grew = true;
                // The erase shifted the indices and the larger box may reach entries already
                // passed, so the scan restarts.
                break;
            }
        }
    }
    m_rects.push_back(merged);
    if (m_rects.size() > kMaxRects) {
        SDL_Rect all = m_rects.front();
        for (const SDL_Rect& r : m_rects)
            all = bounding(all, r);
        m_rects.assign(1, all);
    }
}

void DamageRegion::clipTo(const SDL_Rect& bounds)
{
    std::vector<SDL_Rect> clipped;
    for (const SDL_Rect& r : m_rects) {
        SDL_Rect cut;
        if (SDL_IntersectRect(&r, &bounds, &cut))
            clipped.push_back(cut);
    }
    m_rects.swap(clipped);
}

void DamageRegion::growToWholeAbove(const SDL_Rect& bounds, double fraction)
{
    // Pixels outside `bounds` count too, so clip first. With 0.5 of 100x100, 5000 pixels stay as
    // they are and 5001 become the whole.
    if (!empty() && double(area()) > fraction * double(bounds.w) * double(bounds.h))
        m_rects.assign(1, bounds);
}

std::int64_t DamageRegion::area() const
{
    std::int64_t sum = 0;
    // Widened before multiplying, so a large box cannot overflow int.
    for (const SDL_Rect& r : m_rects)
        sum += std::int64_t(r.w) * r.h;
    return sum;
}

bool DamageRegion::intersects(const SDL_Rect& rect) const
{
    // Unlike touches(), a shared edge alone does not count.
    return std::any_of(m_rects.begin(), m_rects.end(),
                       [&rect](const SDL_Rect& r) { return SDL_HasIntersection(&r, &rect); });
}

bool DamageRegion::containsWhole(const SDL_Rect& rect) const
{
    return std::any_of(m_rects.begin(), m_rects.end(), [&rect](const SDL_Rect& r) {
        return rect.x >= r.x && rect.y >= r.y && rect.x + rect.w <= r.x + r.w
               && rect.y + rect.h <= r.y + r.h;
    });
}

} // namespace engine
