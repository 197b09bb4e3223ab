// A frame as the list of SDL draws it is made of, and what changed between
// two such lists.
#pragma once

#include "engine/render/DamageRegion.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

namespace pixels {
struct RowSpan;
}

// One draw, fully planned: which device texture, where, how blended. Two
// ops that compare same() put the same pixels on the window.
struct DrawOp {
    enum class Kind : std::uint8_t {
        Copy,         // source copied to dst (flipped by `flip`)
        Geometry,     // source on two triangles
        Fill,         // colour over dst
        FillGeometry, // colour on two triangles
    };
    Kind kind = Kind::Copy;
    SDL_Texture* source = nullptr; // valid only in the frame it was planned in
    std::uint64_t sourceId = 0;    // names the source's pixels across frames
    // The source's own pixels, when the device copies or blends them into
    // its surface itself (then `source` may be null).
    const SDL_Surface* pixels = nullptr;
    // With `pixels`, where each of their rows shows (null: not known).
    const pixels::RowSpan* spans = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::uint8_t modulation = 255;
    int flip = 0;
    SDL_Rect dst{0, 0, 0, 0};
    // The part of `source` drawn (an atlas page's picture); empty: all of it.
    SDL_Rect src{0, 0, 0, 0};
    SDL_Color color{0, 0, 0, 0};
    std::array<SDL_Vertex, 4> vertices{};
    // The window pixels the op may touch.
    SDL_Rect bounds{0, 0, 0, 0};
    // False when clipping may move what the op draws inside the clip
    // (SDL's software scaling and triangles): then it is only ever drawn
    // whole or not at all.
    bool exactWhenClipped = true;

    // True when both put the same pixels in the same places.
    bool same(const DrawOp& other) const;
    std::uint64_t hash() const;
};

// The draws of one frame, in order.
class DrawList {
public:
    void clear() { m_ops.clear(); }
    void add(const DrawOp& op) { m_ops.push_back(op); }
    const std::vector<DrawOp>& ops() const { return m_ops; }
    std::size_t size() const { return m_ops.size(); }

    // Adds to `damage` every window pixel whose colour may differ between
    // `before` drawn and this list drawn: the bounds of each op in one list
    // without its twin in the other, or whose order against the others
    // changed. Pixels outside `damage` are the same in both pictures.
    void addChangesSince(const DrawList& before, DamageRegion& damage) const;
    // Grows `damage` until every op that cannot be clipped exactly lies
    // either inside one of its rectangles or outside all of them.
    void wholeInexactOps(DamageRegion& damage) const;

private:
    std::vector<DrawOp> m_ops;
};

} // namespace engine
