// Painters of the interface: buttons, thumbnail tiles, pop-up frames,
// shadows and the scenes' background pictures.
#pragma once

#include "Painter.h"

#include <string>

namespace assetgen {

// What a button shows on its face.
enum class Icon { Word, Left, Right, Cross };

// A button's face: its icon, the word for Icon::Word, and its colour.
struct ButtonLook {
    Icon icon;
    const char* word;
    Colour colour;
};

// A 480 x 320 scene; the variant picks the setting, the hue its colours.
void paintBackground(cairo_t* cr, double hue, int variant, const std::string& caption);
// A w x h button, raised or pressed in.
void paintButton(cairo_t* cr, int w, int h, const ButtonLook& look, bool pressed);
// A t x t thumbnail tile with the w x h item picture drawn to fit.
void paintThumb(cairo_t* cr, int t, double hue, int w, int h, const Paint& item, const std::string& number);
// A pop-up frame whose panel is (px, py, pw, ph) from the picture's top left.
void paintFrame(cairo_t* cr, double hue, double px, double py, double pw, double ph);
// A soft oval shadow filling a w x h picture.
void paintShadow(cairo_t* cr, int w, int h);

}  // namespace assetgen
