// Holds the release of a tap on an animal's title button until that
// animal's pictures are in the page's file system.
#pragma once

#include "engine/core/Geometry.h"

#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace web {

// The director's touch-end gate for the page, whose animals' pictures come
// after the title (web/packs.js): while the title's button of an animal is
// pressed and that animal's pack is not mounted, the touch's end waits (the
// button keeps its pressed look, the selection scene is not made, so no
// picture is ever missing from it) and the pack is fetched first. The
// game is not told: its trace is the same whenever the pack came.
class PackGate {
public:
    // True when the named pack ("cat") is mounted; otherwise it is asked
    // for ahead of the others.
    using PackReady = std::function<bool(const std::string& pack)>;

    explicit PackGate(PackReady ready) : m_ready(std::move(ready)) {}

    // Sets the gate on the current director.
    void install();
    // True when the touch's end must wait.
    bool holds() const;
    // The animal whose title button is pressed under `node` (its pack's
    // name), or "" for none.
    static std::string pressedAnimal(const engine::Node& node);

private:
    PackReady m_ready;
};

} // namespace web
