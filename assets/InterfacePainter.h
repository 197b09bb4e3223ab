// Painters of the interface: buttons, thumbnail tiles, pop-up frames,
// shadows and the scenes' background pictures.
#pragma once

#include "Painter.h"

#include <string>
#include <vector>

namespace assetgen {

// What a button shows on its face.
enum class Icon { Word, Left, Right, Cross };

// A small drawing of what a button does or a category holds, shown above
// its word, or beside it on a button much wider than high.
enum class Glyph { None, Body, Eyes, Shirt, Scarf, Hat, Ball, Landscape, Belt, Check, Balloon, Camera, Envelope, BackArrow };

// A button's face: its icon, the word for Icon::Word, its colour, the drawing
// above the word, and the word's type size (0: the largest that fits).
struct ButtonLook {
    Icon icon;
    const char* word;
    Colour colour;
    Glyph glyph = Glyph::None;
    double wordSize = 0;
};

// The largest type size at which every word fits a w x h button with a drawing above it.
double commonWordSize(const std::vector<const char*>& words, int w, int h, bool withGlyph);
// The drawing of `glyph` centred at (cx, cy), s points across.
void paintGlyph(cairo_t* cr, Glyph glyph, double cx, double cy, double s);

// A 480 x 320 scene; the variant picks the setting, the hue its colours.
void paintBackground(cairo_t* cr, double hue, int variant);
// A w x h button, raised or pressed in.
void paintButton(cairo_t* cr, int w, int h, const ButtonLook& look, bool pressed);
// A t x t thumbnail tile showing the drawn part of the w x h item picture, enlarged to fit.
void paintThumb(cairo_t* cr, int t, double hue, int w, int h, const Paint& item);
// A pop-up frame whose panel is (px, py, pw, ph) from the picture's top left.
void paintFrame(cairo_t* cr, double hue, double px, double py, double pw, double ph);
// A soft oval shadow filling a w x h picture.
void paintShadow(cairo_t* cr, int w, int h);

}  // namespace assetgen
