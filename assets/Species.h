// The four animals' geometry, in the coordinates of each body picture, and
// the fur of their body items. Part boxes follow the game's part positions:
// the game places a part picture's top-left corner at its part position.
#pragma once

#include "Painter.h"

#include <string>

namespace assetgen {

struct Box {
    double x, top, w, h;
};

enum class AccStyle { Neck, Belt, Held };
enum class Animal { Cat, Dog, Bear, Rabbit };

// Geometry of one animal, in the coordinates of its body picture (origin at the
// bottom left, y up). Part boxes follow the game's part positions.
struct Species {
    Animal animal;
    const char* name;
    const char* title;
    int bodyW, bodyH;
    double axis;
    Box head, eyes, coat, acc, hat;
    double torsoY, torsoRx, torsoRy, feetY;
    double faceY, faceRx, faceRy;
    double eyeY, eyeDx, eyeR;
    AccStyle accStyle;
    int thumb;      // thumbnail edge
    double hue;     // theme hue of the animal's UI
};

constexpr Species kCat{Animal::Cat, "cat", "Cat", 192, 320, 96,
                       {3, 313, 186, 150}, {38, 235, 116, 40}, {3, 179, 186, 120}, {55, 198, 82, 60}, {21, 320, 150, 70},
                       118, 56, 58, 36, 228, 74, 60, 215, 30, 14, AccStyle::Neck, 60, 30};
constexpr Species kDog{Animal::Dog, "dog", "Dog", 230, 280, 115,
                       {30, 252, 170, 140}, {75, 198, 80, 34}, {11, 172, 208, 130}, {50, 180, 130, 70}, {30, 270, 170, 50},
                       100, 68, 55, 14, 200, 62, 52, 181, 20, 12, AccStyle::Neck, 48, 200};
constexpr Species kBear{Animal::Bear, "bear", "Bear", 200, 320, 100,
                        {22, 299, 156, 160}, {54, 229, 92, 40}, {5, 305, 190, 240}, {0, 144, 200, 60}, {33, 320, 134, 70},
                        120, 64, 72, 35, 215, 66, 66, 209, 24, 12, AccStyle::Belt, 60, 120};
constexpr Species kRabbit{Animal::Rabbit, "rabbit", "Rabbit", 230, 320, 115,
                          {0, 309, 230, 190}, {66, 225, 98, 36}, {33, 170, 164, 120}, {-50, 120, 100, 100}, {27, 288, 176, 70},
                          105, 58, 62, 40, 190, 64, 58, 207, 25, 13, AccStyle::Held, 52, 320};

constexpr const Species* kSpecies[] = {&kCat, &kDog, &kBear, &kRabbit};

// Fur colours of the body items; the body type picks the pattern.
constexpr Colour kFur[] = {{0.93, 0.60, 0.25, 1}, {0.62, 0.64, 0.70, 1}, {0.55, 0.38, 0.25, 1}, {0.96, 0.88, 0.70, 1},
                           {0.30, 0.30, 0.34, 1}, {0.97, 0.97, 0.97, 1}, {0.95, 0.78, 0.35, 1}, {0.95, 0.70, 0.75, 1}};
constexpr int kFurPattern[] = {0, 1, 2, 4};  // body types 1 to 4: plain, stripes, spots, two-tone

struct Fur {
    Colour colour;
    int pattern;
};

// The fur of body item `item` (from 1) of body type `bodyType` (1 to 4).
inline Fur furOf(int bodyType, int item) {
    return {kFur[(item - 1 + 2 * (bodyType - 1)) % 8], kFurPattern[(bodyType - 1) % 4]};
}

// n in decimal, as file names and labels write it.
inline std::string num(int n) { return std::to_string(n); }
}  // namespace assetgen
