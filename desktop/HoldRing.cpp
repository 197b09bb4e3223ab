/*
 * Turns key presses and releases, each with a time, into a fill fraction, and paints that fraction
 * as a ring of triangles. press() and release() move the two time stamps and two flags; progress()
 * and draw() only read them. Both stamps must come from one millisecond clock, since differences
 * between them decide everything.
 */
#include "desktop/HoldRing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace desktop {

namespace {

// Segments of a whole ring; a part ring takes its share of them.
constexpr int kSegments = 72;

// The triangles of a band from angle 0 (the top) to `share` of a turn, clockwise.
void addBand(std::vector<SDL_Vertex>& out, SDL_FPoint centre, float inner, float outer, float share, SDL_Color colour)
{
    // At least one segment, because at() divides by this count; a share of 0.5 gives 36, and 0.01
    // rounds up to 1.
    const int segments = std::max(1, static_cast<int>(std::ceil(share * kSegments)));
    const auto at = [&](float radius, int step) {
        const float angle = share * 2.0f * static_cast<float>(M_PI) * static_cast<float>(step) /
                            static_cast<float>(segments);
        return SDL_Vertex{{centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle)}, colour, {0, 0}};
    };
    for (int step = 0; step < segments; ++step) {
        const SDL_Vertex a = at(inner, step), b = at(outer, step), c = at(outer, step + 1), d = at(inner, step + 1);
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

} // namespace

void HoldRing::press(std::uint32_t nowMs)
{
    if (m_held)
        return;
    // Unsigned subtraction stays right when the clock wraps. After a release at 1000, a press at
    // 1150 keeps the old start, while one at 1151 begins a new hold.
    if (!m_resumable || nowMs - m_releasedAt > kGraceMs)
        m_pressedAt = nowMs;
    m_held = true;
    m_resumable = false;
}

void HoldRing::release(std::uint32_t nowMs)
{
    if (!m_held)
        return;
    m_held = false;
    m_resumable = true;
    m_releasedAt = nowMs;
}

float HoldRing::progress(std::uint32_t nowMs) const
{
    if (!m_held)
        return isShown() ? 1.0f : 0.0f;
    return std::min(1.0f, static_cast<float>(nowMs - m_pressedAt) / static_cast<float>(kHoldMs));
}

void HoldRing::draw(SDL_Renderer* renderer, int width, int height, std::uint32_t nowMs) const
{
    if (!isShown())
        return;
    const float outer = static_cast<float>(std::min(width, height)) * 0.12f;
    const float inner = outer * 0.72f;
    const SDL_FPoint centre{static_cast<float>(width) / 2, static_cast<float>(height) / 2};
    std::vector<SDL_Vertex> vertices;
    // The dark full ring goes in first so the white share covers it.
    addBand(vertices, centre, inner, outer, 1.0f, SDL_Color{30, 30, 40, 200});
    if (const float share = progress(nowMs); share > 0)
        addBand(vertices, centre, inner, outer, share, SDL_Color{255, 255, 255, 255});
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

} // namespace desktop
