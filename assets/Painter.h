// Drawing helpers for the asset generator: colours, shapes, fur and cloth
// patterns, labels, and the body frame that lets a part be drawn in the
// coordinates of the body picture it is attached to.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// A colour with alpha, components from 0 to 1.
struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

// Colour from hue (degrees), saturation and value.
Colour hsv(double hue, double sat, double val, double alpha = 1.0);
// The colour scaled towards black (factor < 1) or white (factor > 1).
Colour shade(Colour c, double factor);
// Item colour n (from 1) of a bright palette; neighbours differ clearly.
Colour itemColour(int n);

void setColour(cairo_t* cr, Colour c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// Fills the current path with a colour and pattern (0 plain, 1 stripes,
// 2 dots, 3 checks, 4 two-tone), keeping the path for an outline.
void fillPattern(cairo_t* cr, Colour base, int pattern);
// Outlines the current path in a dark version of the colour and clears it.
void outline(cairo_t* cr, Colour base, double width);

enum class Align { Left, Centre, Right };
// Text in DejaVu Sans Bold (or, for Chinese, the CJK font fontconfig names) with its baseline centre/left/right at (x, y),
// drawn with a light halo so it reads on any background.
void text(cairo_t* cr, const std::string& s, double x, double y, double size, Colour c,
          Align align = Align::Centre);
// Largest font size (up to maxSize) at which s fits in width, in half points;
// never below kSmallestWord, where a word too long is left for the check to find.
double fitSize(cairo_t* cr, const std::string& s, double width, double maxSize);
constexpr double kSmallestWord = 6;

// A word laid into a room: its type size and its width there, in points.
struct PlacedWord {
    std::string word;
    double size, width, room;
};
// While a log is set on a thread, every word fitSize and noteWord place on
// that thread is added to it (the layout check reads them); null stops it.
void collectWords(std::vector<PlacedWord>* log);
// Notes a word drawn at `size` into `room` points of width, for the log.
void noteWord(cairo_t* cr, const std::string& s, double size, double room);
// The font family fontconfig gives for simplified Chinese; "" when the
// system has no font covering it.
const std::string& chineseFamily();

// Makes the drawing coordinates those of a body picture (origin at its
// bottom left, y up) for a part picture whose top-left corner sits at
// (left, top) of the body. Undo with cairo_identity_matrix.
void useBodyFrame(cairo_t* cr, double left, double top);

// A painter of one picture, given a fresh context on a clear w x h surface.
using Paint = std::function<void(cairo_t*)>;
// Pixels per design point of the pictures this thread renders (1 unless
// set): painters keep drawing in design points, the surfaces get denser.
void setPixelScale(double scale);
double pixelScale();
// The pixels one side of `points` design points takes at `scale`: rounded,
// so that rounding the pixels back over the scale gives the points again.
int pixelsFor(int points, double scale);
// A w x h ARGB surface (in design points, pixelsFor(w) x pixelsFor(h)
// pixels at this thread's scale) painted by `paint`; the caller destroys it.
cairo_surface_t* render(int w, int h, const Paint& paint);
// Paints the surface s with its top-left corner at (x, y), scaled by k.
void paintSurface(cairo_t* cr, cairo_surface_t* s, double x, double y, double k);
// Paints a w x h picture scaled to fit and centred in the box (x, y, bw, bh).
void paintFitted(cairo_t* cr, int w, int h, const Paint& paint, double x, double y, double bw, double bh);

}  // namespace assetgen
