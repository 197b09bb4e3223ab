// The picture sets the artwork is painted in: the same file names, each set
// at its own density (picture pixels per design point) in its own folder
// beside the 1x pictures. Plain data: the generator paints them, the
// runners choose one by the game's size on screen.
#pragma once

#include <array>

// One set: its density and the folder of the asset folder it is in ("" for 1x).
struct PictureSet {
    double density = 1;
    const char* folder = "";
};

// Densest last. 3.375 is a 1080-pixel-high screen over the 320-point design.
inline constexpr std::array<PictureSet, 3> kPictureSets{{
    {1, ""},
    {2, "2x"},
    {3.375, "3.375x"},
}};
