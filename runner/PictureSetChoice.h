// Which picture set the game's pictures are read from: the least dense of
// the sets present whose density reaches the game's scale on screen.
#pragma once

#include "design/PictureSets.h"

#include <string>
#include <vector>

namespace runner {

// The game's scale on screen is its fit scale: the design's 480 x 320
// points fitted into the game's width x height pixels (the page's drawing
// buffer is its CSS size times the device pixel ratio, so the page passes
// those pixels too). A set at least that dense shows every point with at
// least one pixel of its own; above the densest set the densest is used.
class PictureSetChoice {
public:
    // The sets whose folders are in one of `searchFolders` (each ending in
    // '/'), densest last; the 1x set is always there.
    static std::vector<PictureSet> available(const std::vector<std::string>& searchFolders);
    // The set for a game of width x height pixels among `sets` (densest
    // last, not empty). A DRESSUP_PICTURE_DENSITY of the environment that
    // names one of `sets` ("1", "2", "3.375") is taken instead: tests pin
    // the 1x set with it.
    static PictureSet choose(int width, int height, const std::vector<PictureSet>& sets);
    // As choose(), without the environment.
    static PictureSet fitting(int width, int height, const std::vector<PictureSet>& sets);
    // The picture set the engine's texture cache reads from, chosen for a
    // game of width x height pixels. Only a denser set replaces the one in
    // use (a window made smaller keeps its sharper pictures); then every
    // loaded picture is read again. True when the set changed.
    static bool apply(int width, int height);
};

} // namespace runner
