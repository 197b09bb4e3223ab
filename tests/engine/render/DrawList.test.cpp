// What two frames' draw lists say changed: the bounds of draws added,
// removed, changed or moved in the order, and nothing else.
#include "engine/render/DamageRegion.h"
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A copy from picture `id` to the 10 x 10 square at (x, y).
DrawOp copy(std::uint64_t id, int x, int y)
{
    DrawOp op;
    op.sourceId = id;
    op.dst = SDL_Rect{x, y, 10, 10};
    op.bounds = op.dst;
    return op;
}

DrawList listOf(const std::vector<DrawOp>& ops)
{
    DrawList list;
    for (const DrawOp& op : ops) list.add(op);
    return list;
}

// The rectangles, left to right then top to bottom.
std::string text(const DamageRegion& damage)
{
    std::vector<SDL_Rect> rects = damage.rects();
    std::sort(rects.begin(), rects.end(),
              [](const SDL_Rect& l, const SDL_Rect& r) { return l.x != r.x ? l.x < r.x : l.y < r.y; });
    std::string out;
    for (const SDL_Rect& r : rects)
        out += (out.empty() ? "" : " ") + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
               std::to_string(r.w) + "x" + std::to_string(r.h);
    return out;
}

struct Change {
    const char* name;
    std::vector<DrawOp> before;
    std::vector<DrawOp> after;
    const char* damaged; // the region's rectangles
};

TEST(DrawList, DamageIsWhatChanged)
{
    const DrawOp a = copy(1, 0, 0), b = copy(2, 100, 0), c = copy(3, 200, 0), d = copy(4, 300, 0);
    const Change changes[] = {
        {"nothing", {a, b, c}, {a, b, c}, ""},
        {"one moved", {a, b, c}, {a, copy(2, 100, 40), c}, "100,0 10x10 100,40 10x10"},
        {"one picture changed", {a, b, c}, {a, copy(9, 100, 0), c}, "100,0 10x10"},
        {"one removed", {a, b, c}, {a, c}, "100,0 10x10"},
        {"one added in the middle", {a, c}, {a, b, c}, "100,0 10x10"},
        // One of the two is redrawn: where they overlap, its bounds hold every
        // pixel their order shows in.
        {"two swapped", {a, b, c, d}, {a, c, b, d}, "100,0 10x10"},
        {"two overlapping swapped", {a, b, copy(3, 105, 5)}, {a, copy(3, 105, 5), b}, "100,0 10x10"},
        {"first and last changed", {a, b, c, d}, {copy(8, 0, 0), b, c, copy(9, 300, 0)}, "0,0 10x10 300,0 10x10"},
        {"same picture twice, one moved", {a, copy(1, 50, 0)}, {a, copy(1, 60, 0)}, "50,0 20x10"},
    };
    for (const Change& change : changes) {
        DamageRegion damage;
        listOf(change.after).addChangesSince(listOf(change.before), damage);
        EXPECT_EQ(text(damage), change.damaged) << change.name;
    }
}

TEST(DrawList, DrawsThatCannotBeClippedAreRedrawnWhole)
{
    DrawOp scaled = copy(5, 0, 0);
    scaled.dst = scaled.bounds = SDL_Rect{0, 0, 100, 100};
    scaled.exactWhenClipped = false;
    DamageRegion damage;
    damage.add(SDL_Rect{90, 90, 20, 20}); // reaches into the scaled draw's corner
    listOf({scaled}).wholeInexactOps(damage);
    EXPECT_EQ(text(damage), "0,0 110x110");
}

TEST(DamageRegion, MergesTouchingRectanglesAndCapsTheirNumber)
{
    DamageRegion damage;
    damage.add(SDL_Rect{0, 0, 10, 10});
    damage.add(SDL_Rect{10, 0, 10, 10}); // shares an edge
    damage.add(SDL_Rect{50, 50, 0, 10}); // empty
    EXPECT_EQ(text(damage), "0,0 20x10");
    for (int i = 0; i < int(DamageRegion::kMaxRects); ++i) damage.add(SDL_Rect{i * 20, 100, 5, 5});
    EXPECT_EQ(text(damage), "0,0 305x105");
    damage.clipTo(SDL_Rect{0, 0, 100, 50});
    EXPECT_EQ(text(damage), "0,0 100x50");
    damage.growToWholeAbove(SDL_Rect{0, 0, 100, 100}, 0.4);
    EXPECT_EQ(text(damage), "0,0 100x100");
}

} // namespace
