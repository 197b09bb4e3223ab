/*
 * Works out where each menu item can be tapped. of() collects the items with their drawn boxes,
 * grows small boxes and cuts neighbouring areas apart; it then asks the touch dispatcher who takes
 * a tap at each item's centre, drops items whose menu is not the taker, and places the rest again.
 * That question can lead back into of(), so a per-thread record marks it as being asked and
 * supplies the first result. areaOf() looks one item up in the list.
 */
#include "engine/scene/TouchAreas.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"

#include <algorithm>

namespace engine {

namespace {

Rect fromEdges(float minX, float minY, float maxX, float maxY)
{
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

bool overlaps(const Rect& a, const Rect& b)
{
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// One axis of a box grown to `side`, kept inside [low, high] where the
// drawn extent allows.
std::pair<float, float> grownSpan(float minV, float maxV, float low, float high)
{
    // Half the shortfall goes to each side: 100 to 120 becomes 86 to 134. Near an edge the lost
    // part is not moved across, so 5 to 25 in a window from 0 becomes 0 to 39. The outer min and
    // max below keep a box drawn beyond the window whole.
    const float grow = std::max(0.0f, TouchAreas::kMinimumSide - (maxV - minV)) / 2;
    return {std::min(minV, std::max(minV - grow, low)), std::max(maxV, std::min(maxV + grow, high))};
}

Rect grown(const Rect& drawn, const Rect& window)
{
    const auto [x0, x1] = grownSpan(drawn.minX(), drawn.maxX(), window.minX(), window.maxX());
    const auto [y0, y1] = grownSpan(drawn.minY(), drawn.maxY(), window.minY(), window.maxY());
    return fromEdges(x0, y0, x1, y1);
}

// The gap between two drawn extents on one axis (negative: they overlap).
float gap(float aMin, float aMax, float bMin, float bMax)
{
    return std::max(bMin - aMax, aMin - bMax);
}

// Cuts two overlapping areas apart on one axis, within the drawn gap.
void cutAxis(float& lowMax, float& highMin, float lowDrawnMax, float highDrawnMin)
{
    // Areas ending at 134 and starting at 116 meet at 125 when the drawn edges are 120 and 130.
    // The clamp needs lowDrawnMax <= highDrawnMin, which separate() ensures by its choice of axis.
    const float cut = std::clamp((lowMax + highMin) / 2, lowDrawnMax, highDrawnMin);
    lowMax = std::min(lowMax, cut);
    highMin = std::max(highMin, cut);
}

void cutX(TouchAreas::Entry& low, TouchAreas::Entry& high)
{
    float lowMax = low.area.maxX(), highMin = high.area.minX();
    cutAxis(lowMax, highMin, low.drawn.maxX(), high.drawn.minX());
    low.area = fromEdges(low.area.minX(), low.area.minY(), lowMax, low.area.maxY());
    high.area = fromEdges(highMin, high.area.minY(), high.area.maxX(), high.area.maxY());
}

void cutY(TouchAreas::Entry& low, TouchAreas::Entry& high)
{
    float lowMax = low.area.maxY(), highMin = high.area.minY();
    cutAxis(lowMax, highMin, low.drawn.maxY(), high.drawn.minY());
    low.area = fromEdges(low.area.minX(), low.area.minY(), low.area.maxX(), lowMax);
    high.area = fromEdges(high.area.minX(), highMin, high.area.maxX(), high.area.maxY());
}

void separate(TouchAreas::Entry& a, TouchAreas::Entry& b)
{
    if (!overlaps(a.area, b.area) || overlaps(a.drawn, b.drawn)) return;
    const float gapX = gap(a.drawn.minX(), a.drawn.maxX(), b.drawn.minX(), b.drawn.maxX());
    const float gapY = gap(a.drawn.minY(), a.drawn.maxY(), b.drawn.minY(), b.drawn.maxY());
    // Drawn boxes that do not overlap have a gap of at least 0 on some axis, so the wider gap is
    // the one to cut in.
    if (gapX >= gapY) {
        if (a.drawn.maxX() <= b.drawn.minX()) cutX(a, b);
        else cutX(b, a);
    } else if (a.drawn.maxY() <= b.drawn.minY()) {
        cutY(a, b);
    } else {
        cutY(b, a);
    }
}

void collect(const Node& node, std::vector<TouchAreas::Entry>& out)
{
    if (!node.isVisible()) return;
    const auto* menu = dynamic_cast<const Menu*>(&node);
    for (const auto& child : node.getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        if (!item) {
            collect(*child, out);
            continue;
        }
        // Only a direct child of a menu counts, and an item's own children are not searched.
        if (menu && menu->isEnabled() && item->isVisible() && item->isEnabled())
            out.push_back({item, TouchAreas::drawnBox(*item), {}});
    }
}

void placeAreas(std::vector<TouchAreas::Entry>& entries, const Rect& window)
{
    // Each pass starts again from the drawn boxes, so earlier cuts do not carry over.
    for (TouchAreas::Entry& entry : entries) entry.area = grown(entry.drawn, window);
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t j = i + 1; j < entries.size(); ++j) separate(entries[i], entries[j]);
}

// Menus answer the dispatcher's question of who takes a touch from their
// items' areas, so working out who takes taps asks for areas again: while
// it is asked, those calls get the areas among every item, worked out once.
struct Asking {
    const Node* root = nullptr;
    Rect window;
    const std::vector<TouchAreas::Entry>* every = nullptr;
};

Asking& asking()
{
    static thread_local Asking current;
    return current;
}

// Items under another layer that takes their taps (a modal pop-up over the
// scene) take none: their areas stop no neighbour.
void keepTappable(const Node& root, const Rect& window, std::vector<TouchAreas::Entry>& entries)
{
    const std::vector<TouchAreas::Entry> every = entries;
    const TouchDispatcher& touches = Director::instance()->touchDispatcher();
    // While this is set, of() answers from `every` and does not ask again, which could recurse
    // without end. The copy is needed because erase_if rewrites `entries`.
    asking() = {&root, window, &every};
    std::erase_if(entries, [&](const TouchAreas::Entry& e) {
        const Vec2 centre(e.drawn.origin.x + e.drawn.size.width / 2, e.drawn.origin.y + e.drawn.size.height / 2);
        return touches.swallowerAt(centre) != e.item->getParent();
    });
    // Cleared before `every` goes out of scope, as the record points to it.
    asking() = {};
}

const Node& topOf(const Node& node)
{
    const Node* top = &node;
    while (top->getParent()) top = top->getParent();
    return *top;
}

} // namespace

Rect TouchAreas::drawnBox(const MenuItem& item)
{
    const Size size = item.getContentSize();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The first corner sets the box, or the zeros would stretch it to the origin; all four are
    // needed because an item may be rotated.
    bool first = true;
    for (const Vec2 corner : {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height), Vec2(size.width, size.height)}) {
        const Vec2 p = item.convertToWorldSpace(corner);
        x0 = first ? p.x : std::min(x0, p.x);
        y0 = first ? p.y : std::min(y0, p.y);
        x1 = first ? p.x : std::max(x1, p.x);
        y1 = first ? p.y : std::max(y1, p.y);
        first = false;
    }
    return fromEdges(x0, y0, x1, y1);
}

std::vector<TouchAreas::Entry> TouchAreas::of(const Node& root, Rect window)
{
    if (const Asking& a = asking(); a.every) {
        if (a.root == &root && a.window == window) return *a.every;
        // Another root or window: placed without the tap question, so that questions do not nest.
        std::vector<Entry> entries;
        collect(root, entries);
        placeAreas(entries, window);
        return entries;
    }
    std::vector<Entry> entries;
    collect(root, entries);
    placeAreas(entries, window);
    keepTappable(root, window, entries);
    // Placed a second time so that the items left can grow into room the dropped ones had taken.
    placeAreas(entries, window);
    return entries;
}

Rect TouchAreas::areaOf(const MenuItem& item)
{
    const Size win = Director::instance()->getWinSize();
    for (const Entry& entry : of(topOf(item), Rect(0, 0, win.width, win.height)))
        if (entry.item == &item) return entry.area;
    return drawnBox(item);
}

} // namespace engine
