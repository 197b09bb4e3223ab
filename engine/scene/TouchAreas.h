// Touch areas of buttons: larger than their art where the art is small.
#pragma once

#include "engine/core/Geometry.h"

#include <vector>

namespace engine {

class MenuItem;
class Node;

// Every visible, enabled item of a visible, enabled menu under a root gets a
// touch area: its drawn box grown about its centre to at least kMinimumSide
// points each way, kept inside the window, and cut back where it would reach
// a neighbour's area (the cut lies in the gap between the two drawn boxes,
// so no drawn box is ever cut). Items under a layer that takes their taps
// (a modal pop-up) get no area and stop no neighbour. Items whose drawn boxes overlap (one covers
// the other) are not cut against each other. Areas are worked out afresh on
// every call, so they follow any change of layout or window size.
class TouchAreas {
public:
    static constexpr float kMinimumSide = 48;

    struct Entry {
        MenuItem* item = nullptr;
        Rect drawn; // in the root's coordinates
        Rect area;
    };

    // All items under `root` with their areas, in tree order; `window` is
    // the visible rectangle in the root's coordinates.
    static std::vector<Entry> of(const Node& root, Rect window);
    // The area of `item` on its stage (its top ancestor, window of the
    // director's size); its drawn box when it takes no taps.
    static Rect areaOf(const MenuItem& item);
    // The item's drawn box in its top ancestor's coordinates.
    static Rect drawnBox(const MenuItem& item);
};

} // namespace engine
