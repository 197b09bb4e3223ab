// Holds the release of a tap on an animal's title button until that
// animal's selection scene's pictures are in the page's file system, and of
// a tap on one of its body-type buttons until its dressing pictures are.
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
// pressed and that animal's pack ("cat") is not mounted, or one of its
// selection scene's body-type buttons and its dressing pack ("cat_dress"),
// the touch's end waits (the button keeps its pressed look, the next scene
// is not made, so no picture is ever missing from it) and the pack is
// fetched first. The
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
    // The pack the button pressed under `node` leads to: an animal's
    // ("cat") for its title button, its dressing pack ("cat_dress") for a
    // body-type button, or "" for none.
    static std::string pressedAnimal(const engine::Node& node);

private:
    PackReady m_ready;
};

} // namespace web
