// DrawList: what changed between two frames, from their lists of draws.
#include "engine/render/DrawList.h"

#include <cstring>
#include <unordered_map>

namespace engine {

namespace {

bool sameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameColor(const SDL_Color& a, const SDL_Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b)
{
    // Bit for bit: the same floats give the same pixels.
    return std::memcmp(&a.position, &b.position, sizeof a.position) == 0
           && std::memcmp(&a.tex_coord, &b.tex_coord, sizeof a.tex_coord) == 0
           && sameColor(a.color, b.color);
}

bool hasGeometry(DrawOp::Kind kind)
{
    return kind == DrawOp::Kind::Geometry || kind == DrawOp::Kind::FillGeometry;
}

std::uint64_t mix(std::uint64_t h, std::uint64_t v)
{
    return (h ^ v) * 0x100000001B3ull;
}

} // namespace

bool DrawOp::same(const DrawOp& o) const
{
    if (kind != o.kind || sourceId != o.sourceId || blend != o.blend || modulation != o.modulation
        || flip != o.flip || !sameRect(dst, o.dst) || !sameColor(color, o.color)
        || !sameRect(bounds, o.bounds))
        return false;
    if (hasGeometry(kind)) {
        for (std::size_t i = 0; i < vertices.size(); ++i)
            if (!sameVertex(vertices[i], o.vertices[i]))
                return false;
    }
    return true;
}

std::uint64_t DrawOp::hash() const
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    h = mix(h, std::uint64_t(kind));
    h = mix(h, sourceId);
    h = mix(h, std::uint64_t(modulation) | std::uint64_t(flip) << 8);
    for (int v : {bounds.x, bounds.y, bounds.w, bounds.h})
        h = mix(h, std::uint32_t(v));
    h = mix(h, std::uint64_t(color.r) | std::uint64_t(color.g) << 8 | std::uint64_t(color.b) << 16
                   | std::uint64_t(color.a) << 24);
    return h;
}

void DrawList::addChangesSince(const DrawList& before, DamageRegion& damage) const
{
    const std::vector<DrawOp>& old = before.m_ops;
    const std::vector<DrawOp>& now = m_ops;
    // The unchanged head and tail of the frame are matched in place.
    std::size_t head = 0;
    while (head < old.size() && head < now.size() && old[head].same(now[head]))
        ++head;
    std::size_t oldEnd = old.size();
    std::size_t nowEnd = now.size();
    while (oldEnd > head && nowEnd > head && old[oldEnd - 1].same(now[nowEnd - 1])) {
        --oldEnd;
        --nowEnd;
    }
    // In between, each new op takes the first unmatched old twin. Twins kept
    // undamaged must keep their order (old indices rising): any other pair
    // is damaged, as is every op without a twin.
    std::unordered_multimap<std::uint64_t, std::size_t> twins;
    for (std::size_t i = head; i < oldEnd; ++i)
        twins.emplace(old[i].hash(), i);
    std::vector<bool> matched(oldEnd, false);
    std::size_t lastKept = head;
    bool anyKept = false;
    for (std::size_t j = head; j < nowEnd; ++j) {
        std::size_t twin = oldEnd;
        auto [first, last] = twins.equal_range(now[j].hash());
        for (auto it = first; it != last; ++it) {
            if (!matched[it->second] && old[it->second].same(now[j])
                && (twin == oldEnd || it->second < twin))
                twin = it->second;
        }
        if (twin == oldEnd) {
            damage.add(now[j].bounds);
            continue;
        }
        matched[twin] = true;
        if (!anyKept || twin > lastKept) {
            lastKept = twin;
            anyKept = true;
        } else {
            damage.add(now[j].bounds);
            damage.add(old[twin].bounds);
        }
    }
    for (std::size_t i = head; i < oldEnd; ++i)
        if (!matched[i])
            damage.add(old[i].bounds);
}

void DrawList::wholeInexactOps(DamageRegion& damage) const
{
    // Each round can only grow the region; the window bounds it.
    for (bool grew = true; grew;) {
        grew = false;
        for (const DrawOp& op : m_ops) {
            if (op.exactWhenClipped || !damage.intersects(op.bounds) || damage.containsWhole(op.bounds))
                continue;
            damage.add(op.bounds);
            grew = true;
        }
    }
}

} // namespace engine
