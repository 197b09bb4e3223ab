// assetgen: draws every picture and synthesises every sound the game names.
//
//   assetgen --manifest             print the manifest (file, width, height, what it shows)
//   assetgen --out DIR [--loop-wav FILE] [--sheets DIR]
//                                   write the pictures and clicks into DIR, the music loop
//                                   as a WAV to FILE (the build encodes it to DIR/game.mp3)
//                                   and one contact sheet of thumbnails per animal into the
//                                   sheets folder; files in DIR that the manifest does not
//                                   name are removed (pictures and sounds only).
//
// Index: species geometry (Species), part painters (body, head, eyes, mouth, coat,
// accessory, headwear, toy, background), UI painters (buttons, frames, shadows, start and
// selection pictures), the catalogue that names every file (buildCatalogue), output.
//
// Sizes are design points, one pixel a point. Part pictures are drawn in the body
// picture's coordinates (useBodyFrame), so a part lands where it belongs when the game
// places its top-left corner at the part position of its animal.

#include "Painter.h"
#include "Sound.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace assetgen {
namespace {

namespace fs = std::filesystem;
using Paint = std::function<void(cairo_t*)>;

// One generated picture.
struct Asset {
    std::string file;
    int w = 0, h = 0;
    std::string shows;
    Paint paint;
};

// One generated sound; the music loop is encoded by the build.
struct SoundAsset {
    std::string file;
    std::string shows;
    Samples (*make)();
    bool encodedByBuild;
};

// A part picture's rectangle: top-left corner in body coordinates, and size.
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
                       118, 56, 58, 36, 228, 74, 60, 215, 30, 14, AccStyle::Neck, 72, 30};
constexpr Species kDog{Animal::Dog, "dog", "Dog", 230, 280, 115,
                       {30, 252, 170, 140}, {75, 198, 80, 34}, {11, 172, 208, 130}, {50, 180, 130, 70}, {30, 270, 170, 50},
                       100, 68, 55, 14, 200, 62, 52, 181, 20, 12, AccStyle::Neck, 60, 200};
constexpr Species kBear{Animal::Bear, "bear", "Bear", 200, 320, 100,
                        {22, 299, 156, 160}, {54, 229, 92, 40}, {5, 305, 190, 240}, {0, 144, 200, 60}, {33, 320, 134, 70},
                        120, 72, 72, 35, 215, 70, 66, 209, 24, 12, AccStyle::Belt, 72, 120};
constexpr Species kRabbit{Animal::Rabbit, "rabbit", "Rabbit", 230, 320, 115,
                          {0, 309, 230, 190}, {66, 225, 98, 36}, {33, 170, 164, 120}, {-50, 120, 100, 100}, {27, 288, 176, 70},
                          105, 58, 62, 40, 190, 64, 58, 207, 25, 13, AccStyle::Held, 58, 320};

constexpr const Species* kSpecies[] = {&kCat, &kDog, &kBear, &kRabbit};

// Fur colours of the body items; the body type picks the pattern.
constexpr Colour kFur[] = {{0.93, 0.60, 0.25, 1}, {0.62, 0.64, 0.70, 1}, {0.55, 0.38, 0.25, 1}, {0.96, 0.88, 0.70, 1},
                           {0.30, 0.30, 0.34, 1}, {0.97, 0.97, 0.97, 1}, {0.95, 0.78, 0.35, 1}, {0.95, 0.70, 0.75, 1}};
constexpr int kFurPattern[] = {0, 1, 2, 4};  // body types 1 to 4: plain, stripes, spots, two-tone

struct Fur {
    Colour colour;
    int pattern;
};

Fur furOf(int bodyType, int item) {
    return {kFur[(item - 1 + 2 * (bodyType - 1)) % 8], kFurPattern[(bodyType - 1) % 4]};
}

std::string num(int n) { return std::to_string(n); }

// ---------------------------------------------------------------- surfaces

cairo_surface_t* render(int w, int h, const Paint& paint) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    paint(cr);
    cairo_destroy(cr);
    return s;
}

// Paints a w x h picture scaled to fit and centred in the box (x, y, bw, bh).
void paintFitted(cairo_t* cr, int w, int h, const Paint& paint, double x, double y, double bw, double bh) {
    cairo_surface_t* s = render(w, h, paint);
    const double k = std::min(bw / w, bh / h);
    cairo_save(cr);
    cairo_translate(cr, x + (bw - w * k) / 2, y + (bh - h * k) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

// ---------------------------------------------------------------- animal parts

void paintEars(cairo_t* cr, const Species& sp, Fur fur) {
    const double a = sp.axis, fy = sp.faceY, rx = sp.faceRx, ry = sp.faceRy;
    switch (sp.animal) {
        case Animal::Cat:
            for (int side : {-1, 1}) {
                cairo_move_to(cr, a + side * rx * 0.95, fy + ry * 0.25);
                cairo_line_to(cr, a + side * rx * 0.80, sp.head.top - 2);
                cairo_line_to(cr, a + side * rx * 0.25, fy + ry * 0.85);
                cairo_close_path(cr);
                fillPattern(cr, fur.colour, fur.pattern);
                outline(cr, fur.colour, 2.5);
                cairo_move_to(cr, a + side * rx * 0.82, fy + ry * 0.45);
                cairo_line_to(cr, a + side * rx * 0.76, sp.head.top - 14);
                cairo_line_to(cr, a + side * rx * 0.42, fy + ry * 0.80);
                cairo_close_path(cr);
                setColour(cr, {0.98, 0.70, 0.75, 1});
                cairo_fill(cr);
            }
            break;
        case Animal::Dog:
            break;  // floppy ears hang over the face, painted after it
        case Animal::Bear:
            for (int side : {-1, 1}) {
                ellipse(cr, a + side * rx * 0.75, fy + ry * 0.8, 22, 22);
                fillPattern(cr, fur.colour, fur.pattern);
                outline(cr, fur.colour, 2.5);
                ellipse(cr, a + side * rx * 0.75, fy + ry * 0.8, 11, 11);
                setColour(cr, shade(fur.colour, 0.75));
                cairo_fill(cr);
            }
            break;
        case Animal::Rabbit:
            for (int side : {-1, 1}) {
                const double ex = a + side * 27, ey = (sp.head.top + fy + ry) / 2 + 4;
                const double ery = (sp.head.top - 3 - (fy + ry - 14)) / 2;
                ellipse(cr, ex, ey, 17, ery);
                fillPattern(cr, fur.colour, fur.pattern);
                outline(cr, fur.colour, 2.5);
                ellipse(cr, ex, ey, 8, ery - 8);
                setColour(cr, {0.98, 0.72, 0.78, 1});
                cairo_fill(cr);
            }
            break;
    }
}

// The head picture: ears, face, muzzle, nose, whiskers; the eyes and the cat's
// mouth are their own pictures.
void paintHead(cairo_t* cr, const Species& sp, int bodyType, int item) {
    const Fur fur = furOf(bodyType, item);
    useBodyFrame(cr, sp.head.x, sp.head.top);
    const double a = sp.axis, fy = sp.faceY, rx = sp.faceRx, ry = sp.faceRy;
    paintEars(cr, sp, fur);
    ellipse(cr, a, fy, rx, ry);
    fillPattern(cr, fur.colour, fur.pattern == 4 ? 0 : fur.pattern);
    outline(cr, fur.colour, 3);
    const Colour muzzle = shade(fur.colour, 1.45);
    const Colour nose = {0.35, 0.2, 0.2, 1};
    switch (sp.animal) {
        case Animal::Cat:
            ellipse(cr, a, fy - ry * 0.55, rx * 0.42, ry * 0.34);
            setColour(cr, muzzle);
            cairo_fill(cr);
            cairo_move_to(cr, a - 7, fy - ry * 0.45);
            cairo_line_to(cr, a + 7, fy - ry * 0.45);
            cairo_line_to(cr, a, fy - ry * 0.58);
            cairo_close_path(cr);
            setColour(cr, {0.95, 0.5, 0.6, 1});
            cairo_fill(cr);
            setColour(cr, {0.2, 0.2, 0.2, 1});
            cairo_set_line_width(cr, 1.6);
            for (int side : {-1, 1})
                for (int k = -1; k <= 1; ++k) {
                    cairo_move_to(cr, a + side * rx * 0.30, fy - ry * 0.55 + k * 4);
                    cairo_line_to(cr, a + side * rx * 1.05, fy - ry * 0.55 + k * 9);
                }
            cairo_stroke(cr);
            break;
        case Animal::Dog:
            ellipse(cr, a, fy - ry * 0.72, rx * 0.5, ry * 0.40);
            setColour(cr, muzzle);
            cairo_fill_preserve(cr);
            outline(cr, fur.colour, 1.5);
            ellipse(cr, a, fy - ry * 0.55, 9, 6);
            setColour(cr, nose);
            cairo_fill(cr);
            cairo_move_to(cr, a - 10, fy - ry * 0.92);
            cairo_curve_to(cr, a - 5, fy - ry * 1.0, a + 5, fy - ry * 1.0, a + 10, fy - ry * 0.92);
            setColour(cr, nose);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            for (int side : {-1, 1}) {  // floppy ears
                ellipse(cr, a + side * rx * 0.95, fy - ry * 0.1, 19, ry * 0.85);
                fillPattern(cr, shade(fur.colour, 0.7), fur.pattern);
                outline(cr, fur.colour, 2.5);
            }
            break;
        case Animal::Bear:
            ellipse(cr, a, fy - ry * 0.5, rx * 0.4, ry * 0.3);
            setColour(cr, muzzle);
            cairo_fill_preserve(cr);
            outline(cr, fur.colour, 1.5);
            ellipse(cr, a, fy - ry * 0.38, 9, 6);
            setColour(cr, nose);
            cairo_fill(cr);
            cairo_move_to(cr, a, fy - ry * 0.45);
            cairo_line_to(cr, a, fy - ry * 0.62);
            cairo_move_to(cr, a - 9, fy - ry * 0.66);
            cairo_curve_to(cr, a - 4, fy - ry * 0.72, a + 4, fy - ry * 0.72, a + 9, fy - ry * 0.66);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            break;
        case Animal::Rabbit:
            for (int side : {-1, 1}) {
                ellipse(cr, a + side * 11, fy - ry * 0.45, 14, 11);
                setColour(cr, muzzle);
                cairo_fill(cr);
            }
            ellipse(cr, a, fy - ry * 0.3, 7, 5);
            setColour(cr, {0.95, 0.5, 0.6, 1});
            cairo_fill(cr);
            cairo_rectangle(cr, a - 6, fy - ry * 0.78, 12, 11);
            setColour(cr, {1, 1, 1, 1});
            cairo_fill_preserve(cr);
            setColour(cr, {0.4, 0.4, 0.4, 1});
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            break;
    }
    cairo_identity_matrix(cr);
    cornerNumber(cr, static_cast<int>(sp.head.w), static_cast<int>(sp.head.h), num(bodyType) + "-" + num(item));
}

// The body picture: tail, legs, torso, arms; everything above the neck is the head's.
void paintBody(cairo_t* cr, const Species& sp, int bodyType, int item) {
    const Fur fur = furOf(bodyType, item);
    useBodyFrame(cr, 0, sp.bodyH);
    const double a = sp.axis, ty = sp.torsoY, rx = sp.torsoRx, ry = sp.torsoRy, fy = sp.feetY;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // tail, behind everything
    switch (sp.animal) {
        case Animal::Cat:
            cairo_move_to(cr, a + rx * 0.8, ty - ry * 0.6);
            cairo_curve_to(cr, a + rx * 1.6, ty - ry * 0.4, a + rx * 1.3, ty + ry * 0.6, a + rx * 1.55, ty + ry * 0.95);
            setColour(cr, shade(fur.colour, 0.45));
            cairo_set_line_width(cr, 17);
            cairo_stroke_preserve(cr);
            setColour(cr, fur.colour);
            cairo_set_line_width(cr, 12);
            cairo_stroke(cr);
            break;
        case Animal::Dog:
            cairo_move_to(cr, a + rx * 0.85, ty);
            cairo_curve_to(cr, a + rx * 1.3, ty + ry * 0.2, a + rx * 1.4, ty + ry * 0.7, a + rx * 1.5, ty + ry * 1.0);
            setColour(cr, shade(fur.colour, 0.45));
            cairo_set_line_width(cr, 15);
            cairo_stroke_preserve(cr);
            setColour(cr, fur.colour);
            cairo_set_line_width(cr, 10);
            cairo_stroke(cr);
            break;
        case Animal::Bear:
            ellipse(cr, a + rx * 0.9, ty - ry * 0.5, 14, 14);
            fillPattern(cr, fur.colour, fur.pattern);
            outline(cr, fur.colour, 2);
            break;
        case Animal::Rabbit:
            break;  // the pompom tail is drawn in front, at the side
    }
    // legs and feet
    for (int side : {-1, 1}) {
        const double lx = a + side * rx * 0.42;
        roundedRect(cr, lx - rx * 0.2, fy + 4, rx * 0.4, ty - fy, rx * 0.18);
        fillPattern(cr, fur.colour, fur.pattern);
        outline(cr, fur.colour, 2.5);
        ellipse(cr, lx + side * 3, fy + 8, rx * 0.28, 9);
        setColour(cr, shade(fur.colour, sp.animal == Animal::Rabbit ? 1.3 : 0.95));
        cairo_fill_preserve(cr);
        outline(cr, fur.colour, 2);
    }
    // torso with a lighter belly
    ellipse(cr, a, ty, rx, ry);
    fillPattern(cr, fur.colour, fur.pattern);
    outline(cr, fur.colour, 3);
    ellipse(cr, a, ty - ry * 0.15, rx * 0.55, ry * 0.6);
    setColour(cr, {1, 1, 1, 0.35});
    cairo_fill(cr);
    // arms
    for (int side : {-1, 1}) {
        ellipse(cr, a + side * rx * 0.92, ty, rx * 0.22, ry * 0.48);
        fillPattern(cr, fur.colour, fur.pattern);
        outline(cr, fur.colour, 2.5);
    }
    if (sp.animal == Animal::Rabbit) {
        ellipse(cr, a + rx * 0.95, ty - ry * 0.6, 13, 13);
        setColour(cr, {1, 1, 1, 1});
        cairo_fill_preserve(cr);
        outline(cr, {0.8, 0.8, 0.8, 1}, 2);
    }
    cairo_identity_matrix(cr);
    text(cr, sp.title + std::string(" ") + num(bodyType) + "-" + num(item), 3, sp.bodyH - 3, 10, {0.1, 0.1, 0.2, 1},
         Align::Left);
}

// Eyes: two eyes on the axis of the head; the item picks colour and shape.
void paintEyes(cairo_t* cr, const Species& sp, int item) {
    const Colour iris = itemColour(item);
    const int shape = (item - 1) % 3;  // round, tall, sleepy
    const int lashes = ((item - 1) / 3) % 2;
    useBodyFrame(cr, sp.eyes.x, sp.eyes.top);
    const double r = sp.eyeR;
    for (int side : {-1, 1}) {
        const double ex = sp.axis + side * sp.eyeDx, ey = sp.eyeY;
        const double ry = shape == 1 ? r * 1.3 : r;
        ellipse(cr, ex, ey, r, std::min(ry, sp.eyes.h / 2 - 2));
        setColour(cr, {1, 1, 1, 1});
        cairo_fill_preserve(cr);
        outline(cr, {0.3, 0.3, 0.3, 1}, 2);
        ellipse(cr, ex, ey - 1, r * 0.65, std::min(ry, sp.eyes.h / 2 - 2) * 0.7);
        setColour(cr, iris);
        cairo_fill(cr);
        ellipse(cr, ex, ey - 1, r * 0.3, r * 0.35);
        setColour(cr, {0.05, 0.05, 0.1, 1});
        cairo_fill(cr);
        ellipse(cr, ex + r * 0.25, ey + r * 0.25, r * 0.18, r * 0.18);
        setColour(cr, {1, 1, 1, 1});
        cairo_fill(cr);
        if (shape == 2) {  // eyelid
            cairo_rectangle(cr, ex - r - 1, ey + 1, 2 * r + 2, r + 2);
            setColour(cr, shade(iris, 0.8));
            cairo_fill(cr);
        }
        if (lashes) {
            setColour(cr, {0.1, 0.1, 0.1, 1});
            cairo_set_line_width(cr, 2);
            for (int k = -1; k <= 1; ++k) {
                cairo_move_to(cr, ex + k * r * 0.5, ey + r * 0.9);
                cairo_line_to(cr, ex + k * r * 0.8, ey + r * 1.3);
            }
            cairo_stroke(cr);
        }
    }
    cairo_identity_matrix(cr);
    text(cr, num(item), sp.eyes.w / 2, sp.eyes.h - 2, 9, {0.1, 0.1, 0.2, 1});
}

// Cat mouth frame f of 11: closed at 1 and 11, widest at 6.
void paintMouth(cairo_t* cr, int frame, int w, int h) {
    const double open = std::sin(M_PI * (frame - 1) / 10.0);
    const double cx = w / 2.0;
    if (open > 0.05) {
        ellipse(cr, cx, 7 + open * 7, 9 + open * 4, open * 8 + 1);
        setColour(cr, {0.55, 0.1, 0.15, 1});
        cairo_fill(cr);
        ellipse(cr, cx, 8 + open * 11, 6 + open * 2, open * 3 + 0.5);
        setColour(cr, {0.95, 0.45, 0.55, 1});
        cairo_fill(cr);
    }
    setColour(cr, {0.2, 0.15, 0.15, 1});
    cairo_set_line_width(cr, 2);
    cairo_arc_negative(cr, cx - 6, 4, 6, M_PI, 0);
    cairo_arc_negative(cr, cx + 6, 4, 6, M_PI, 0);
    cairo_stroke(cr);
    text(cr, num(frame), w - 1, h - 1, 7, {0.1, 0.1, 0.2, 1}, Align::Right);
}

void paintCoat(cairo_t* cr, const Species& sp, int item) {
    const Colour c = itemColour(item);
    const int pattern = (item - 1) % 4;
    const int cut = ((item - 1) / 4) % 3;  // shirt, dress, jacket
    useBodyFrame(cr, sp.coat.x, sp.coat.top);
    const double a = sp.axis, rx = sp.torsoRx;
    const double top = sp.faceY - sp.faceRy + 6, hem = sp.torsoY - sp.torsoRy * 0.85;
    const double hemW = cut == 1 ? rx * 1.25 : rx * 1.02;
    for (int side : {-1, 1}) {  // sleeves
        cairo_move_to(cr, a + side * rx * 0.7, top);
        cairo_line_to(cr, a + side * rx * 1.18, top - 30);
        cairo_line_to(cr, a + side * rx * 1.05, top - 48);
        cairo_line_to(cr, a + side * rx * 0.8, top - 30);
        cairo_close_path(cr);
        fillPattern(cr, c, pattern);
        outline(cr, c, 2);
    }
    cairo_move_to(cr, a - rx * 0.72, top);
    cairo_line_to(cr, a + rx * 0.72, top);
    cairo_line_to(cr, a + hemW, hem);
    cairo_line_to(cr, a - hemW, hem);
    cairo_close_path(cr);
    fillPattern(cr, c, pattern);
    outline(cr, c, 2.5);
    // collar
    cairo_move_to(cr, a - 16, top);
    cairo_line_to(cr, a, top - 14);
    cairo_line_to(cr, a + 16, top);
    setColour(cr, {1, 1, 1, 1});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    if (cut == 2)
        for (int k = 1; k <= 3; ++k) {
            ellipse(cr, a, top - 14 - k * (top - hem - 20) / 4, 3.5, 3.5);
            setColour(cr, shade(c, 0.4));
            cairo_fill(cr);
        }
    cairo_identity_matrix(cr);
    cornerNumber(cr, static_cast<int>(sp.coat.w), static_cast<int>(sp.coat.h), num(item));
}

void paintAccessory(cairo_t* cr, const Species& sp, int item) {
    const Colour c = itemColour(item);
    const int pattern = (item - 1) % 4;
    const int kind = ((item - 1) / 4) % 4;
    const double a = sp.axis;
    useBodyFrame(cr, sp.acc.x, sp.acc.top);
    if (sp.accStyle == AccStyle::Neck) {
        const double ny = sp.faceY - sp.faceRy - 2, hw = sp.acc.w / 2 - 4;
        if (kind == 1) {  // necklace with a pendant
            cairo_move_to(cr, a - hw, ny + 4);
            cairo_curve_to(cr, a - hw * 0.5, ny - 14, a + hw * 0.5, ny - 14, a + hw, ny + 4);
            setColour(cr, {0.85, 0.7, 0.2, 1});
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            ellipse(cr, a, ny - 16, 8, 8);
            fillPattern(cr, c, 0);
            outline(cr, c, 2);
        } else if (kind == 2) {  // bow tie
            for (int side : {-1, 1}) {
                cairo_move_to(cr, a, ny - 6);
                cairo_line_to(cr, a + side * 24, ny + 6);
                cairo_line_to(cr, a + side * 24, ny - 18);
                cairo_close_path(cr);
                fillPattern(cr, c, pattern);
                outline(cr, c, 2);
            }
            ellipse(cr, a, ny - 6, 6, 6);
            setColour(cr, shade(c, 0.6));
            cairo_fill(cr);
        } else {  // scarf or a collar with a bell
            roundedRect(cr, a - hw, ny - 9, 2 * hw, 16, 8);
            fillPattern(cr, c, pattern);
            outline(cr, c, 2);
            if (kind == 0) {
                roundedRect(cr, a + hw * 0.3, sp.acc.top - sp.acc.h + 3, 16, ny - (sp.acc.top - sp.acc.h) - 6, 5);
                fillPattern(cr, c, pattern);
                outline(cr, c, 2);
            } else {
                ellipse(cr, a, ny - 16, 8, 8);
                setColour(cr, {0.95, 0.8, 0.2, 1});
                cairo_fill_preserve(cr);
                outline(cr, {0.95, 0.8, 0.2, 1}, 1.5);
            }
        }
    } else if (sp.accStyle == AccStyle::Belt) {
        const double by = sp.acc.top - sp.acc.h / 2;
        roundedRect(cr, a - sp.torsoRx * 0.95, by - 8, sp.torsoRx * 1.9, 16, 4);
        fillPattern(cr, c, pattern);
        outline(cr, c, 2);
        if (kind % 2 == 0) {
            cairo_rectangle(cr, a - 9, by - 9, 18, 18);
            setColour(cr, {0.9, 0.75, 0.2, 1});
            cairo_fill_preserve(cr);
            outline(cr, {0.9, 0.75, 0.2, 1}, 2);
        } else {
            roundedRect(cr, sp.acc.x + 4, sp.acc.top - sp.acc.h + 2, 40, 34, 6);
            fillPattern(cr, shade(c, 0.8), pattern);
            outline(cr, c, 2);
        }
    } else {  // held at the side: balloon, flower, bag, lollipop
        // The box reaches left of the body picture, often off screen: keep the item in its right half.
        const double cx = sp.acc.x + sp.acc.w * 0.72, bottom = sp.acc.top - sp.acc.h + 4;
        const double cy = sp.acc.top - 30;
        setColour(cr, {0.3, 0.5, 0.2, 1});
        cairo_set_line_width(cr, kind == 2 ? 3 : 2);
        cairo_move_to(cr, cx + 20, bottom + 10);
        cairo_line_to(cr, cx, cy - 10);
        cairo_stroke(cr);
        if (kind == 2) {
            roundedRect(cr, cx - 26, bottom, 44, 36, 6);
            fillPattern(cr, c, pattern);
            outline(cr, c, 2);
        } else {
            ellipse(cr, cx, cy, kind == 0 ? 20 : 16, kind == 0 ? 25 : 16);
            fillPattern(cr, c, pattern);
            outline(cr, c, 2);
            if (kind == 1)
                for (int k = 0; k < 6; ++k) {
                    ellipse(cr, cx + 16 * std::cos(k * M_PI / 3), cy + 16 * std::sin(k * M_PI / 3), 7, 7);
                    setColour(cr, shade(c, 1.4));
                    cairo_fill(cr);
                }
        }
    }
    cairo_identity_matrix(cr);
    cornerNumber(cr, static_cast<int>(sp.acc.w), static_cast<int>(sp.acc.h), num(item));
}

// Headwear (the dog's jewelry uses the same slot): hats, crowns, bows, flowers.
void paintHeadwear(cairo_t* cr, const Species& sp, int item) {
    const Colour c = itemColour(item);
    const int pattern = (item - 1) % 4;
    const int kind = ((item - 1) / 2) % 5;
    useBodyFrame(cr, sp.hat.x, sp.hat.top);
    const double a = sp.axis;
    const double base = std::max(sp.faceY + sp.faceRy * 0.72, sp.hat.top - sp.hat.h + 8);
    const double top = sp.hat.top - 3;
    const double hw = std::min(sp.faceRx * 0.85, sp.hat.w / 2 - 4);
    switch (kind) {
        case 0:  // top hat
            roundedRect(cr, a - hw, base - 4, 2 * hw, 10, 4);
            fillPattern(cr, c, 0);
            outline(cr, c, 2);
            cairo_rectangle(cr, a - hw * 0.6, base + 4, hw * 1.2, top - base - 4);
            fillPattern(cr, c, pattern);
            outline(cr, c, 2);
            break;
        case 1:  // crown
            cairo_move_to(cr, a - hw * 0.8, base);
            for (int k = 0; k <= 4; ++k) {
                cairo_line_to(cr, a - hw * 0.8 + k * hw * 0.4, k % 2 ? base + (top - base) * 0.45 : top);
            }
            cairo_line_to(cr, a + hw * 0.8, base);
            cairo_close_path(cr);
            fillPattern(cr, {0.95, 0.8, 0.2, 1}, 0);
            outline(cr, {0.95, 0.8, 0.2, 1}, 2);
            ellipse(cr, a, base + (top - base) * 0.3, 5, 5);
            setColour(cr, c);
            cairo_fill(cr);
            break;
        case 2:  // cap
            cairo_move_to(cr, a - hw * 0.85, base);
            cairo_curve_to(cr, a - hw * 0.85, top, a + hw * 0.85, top, a + hw * 0.85, base);
            cairo_close_path(cr);
            fillPattern(cr, c, pattern);
            outline(cr, c, 2);
            roundedRect(cr, a, base - 3, hw * 1.1, 8, 4);
            fillPattern(cr, shade(c, 0.8), 0);
            outline(cr, c, 2);
            break;
        case 3:  // bow
            for (int side : {-1, 1}) {
                cairo_move_to(cr, a + hw * 0.4, (base + top) / 2);
                cairo_line_to(cr, a + hw * 0.4 + side * 24, top);
                cairo_line_to(cr, a + hw * 0.4 + side * 24, base);
                cairo_close_path(cr);
                fillPattern(cr, c, pattern);
                outline(cr, c, 2);
            }
            ellipse(cr, a + hw * 0.4, (base + top) / 2, 7, 7);
            setColour(cr, shade(c, 0.6));
            cairo_fill(cr);
            break;
        default:  // party cone
            cairo_move_to(cr, a - hw * 0.5, base);
            cairo_line_to(cr, a, top - 6);
            cairo_line_to(cr, a + hw * 0.5, base);
            cairo_close_path(cr);
            fillPattern(cr, c, 1);
            outline(cr, c, 2);
            ellipse(cr, a, top - 6, 6, 6);
            setColour(cr, {1, 1, 1, 1});
            cairo_fill(cr);
            break;
    }
    cairo_identity_matrix(cr);
    cornerNumber(cr, static_cast<int>(sp.hat.w), static_cast<int>(sp.hat.h), num(item));
}

// Entertainment items: toys drawn centred in their picture.
void paintToy(cairo_t* cr, int item, int w, int h) {
    const Colour c = itemColour(item);
    const int kind = (item - 1) % 6;
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.36;
    switch (kind) {
        case 0:  // ball
            ellipse(cr, cx, cy, r, r);
            fillPattern(cr, c, 1);
            outline(cr, c, 2.5);
            break;
        case 1:  // yarn
            ellipse(cr, cx, cy, r, r);
            fillPattern(cr, c, 0);
            outline(cr, c, 2);
            setColour(cr, shade(c, 0.6));
            cairo_set_line_width(cr, 1.5);
            for (int k = -2; k <= 2; ++k) {
                cairo_move_to(cr, cx - r * 0.9, cy + k * r * 0.3);
                cairo_curve_to(cr, cx - r * 0.3, cy + k * r * 0.3 - r * 0.4, cx + r * 0.3, cy + k * r * 0.3 + r * 0.4,
                               cx + r * 0.9, cy + k * r * 0.3);
            }
            cairo_stroke(cr);
            break;
        case 2:  // fish
            ellipse(cr, cx - r * 0.15, cy, r * 0.85, r * 0.5);
            cairo_move_to(cr, cx + r * 0.6, cy);
            cairo_line_to(cr, cx + r * 1.1, cy - r * 0.5);
            cairo_line_to(cr, cx + r * 1.1, cy + r * 0.5);
            cairo_close_path(cr);
            fillPattern(cr, c, 2);
            outline(cr, c, 2);
            break;
        case 3:  // drum
            cairo_rectangle(cr, cx - r, cy - r * 0.5, 2 * r, r * 1.1);
            fillPattern(cr, c, 3);
            outline(cr, c, 2);
            ellipse(cr, cx, cy - r * 0.5, r, r * 0.3);
            setColour(cr, {0.97, 0.95, 0.9, 1});
            cairo_fill_preserve(cr);
            outline(cr, c, 2);
            break;
        case 4:  // kite
            cairo_move_to(cr, cx, cy - r);
            cairo_line_to(cr, cx + r * 0.7, cy);
            cairo_line_to(cr, cx, cy + r);
            cairo_line_to(cr, cx - r * 0.7, cy);
            cairo_close_path(cr);
            fillPattern(cr, c, 0);
            outline(cr, c, 2);
            break;
        default:  // star wand
            cairo_move_to(cr, cx, cy + r * 0.2);
            cairo_line_to(cr, cx - r * 0.6, cy + r);
            setColour(cr, {0.5, 0.35, 0.2, 1});
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            for (int k = 0; k < 10; ++k) {
                const double rr = k % 2 ? r * 0.35 : r * 0.8;
                const double ang = -M_PI / 2 + k * M_PI / 5;
                if (k == 0) cairo_move_to(cr, cx + rr * std::cos(ang), cy - r * 0.2 + rr * std::sin(ang));
                else cairo_line_to(cr, cx + rr * std::cos(ang), cy - r * 0.2 + rr * std::sin(ang));
            }
            cairo_close_path(cr);
            fillPattern(cr, c, 0);
            outline(cr, c, 2);
            break;
    }
    cornerNumber(cr, w, h, num(item));
}

// A 480 x 320 scene; the variant picks the setting, the hue its colours.
void paintBackground(cairo_t* cr, double hue, int variant, const std::string& caption) {
    constexpr int W = 480, H = 320;
    const int setting = variant % 5;  // 0 room, 1 meadow, 2 beach, 3 night, 4 snow
    const Colour sky = setting == 3 ? hsv(230, 0.6, 0.35) : hsv(hue + 180 + variant * 25, 0.35, 0.97);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
    cairo_pattern_add_color_stop_rgb(g, 0, sky.r, sky.g, sky.b);
    const Colour low = shade(sky, 1.4);
    cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    const Colour ground = setting == 0   ? hsv(hue + 30, 0.35, 0.75)
                          : setting == 2 ? hsv(45, 0.45, 0.95)
                          : setting == 4 ? Colour{0.96, 0.97, 1, 1}
                                         : hsv(110 + variant * 7, 0.5, 0.72);
    if (setting == 0) {
        for (int x = 0; x < W; x += 40) {  // wallpaper stripes
            cairo_rectangle(cr, x, 0, 20, H);
        }
        setColour(cr, {1, 1, 1, 0.18});
        cairo_fill(cr);
        cairo_rectangle(cr, 0, H - 80, W, 80);
        fillPattern(cr, ground, 3);
        cairo_new_path(cr);
        roundedRect(cr, 300, 40, 120, 90, 6);  // window
        setColour(cr, {0.75, 0.9, 1, 1});
        cairo_fill_preserve(cr);
        outline(cr, ground, 5);
    } else {
        cairo_move_to(cr, 0, H - 90);
        cairo_curve_to(cr, 120, H - 130, 300, H - 60, W, H - 110);
        cairo_line_to(cr, W, H);
        cairo_line_to(cr, 0, H);
        cairo_close_path(cr);
        fillPattern(cr, ground, 0);
        cairo_new_path(cr);
        if (setting == 2) {
            cairo_rectangle(cr, 0, H - 150, W, 35);
            setColour(cr, hsv(200, 0.6, 0.85));
            cairo_fill(cr);
        }
        const bool night = setting == 3;
        ellipse(cr, 400, 60, 30, 30);
        setColour(cr, night ? Colour{0.95, 0.95, 0.8, 1} : Colour{1, 0.85, 0.3, 1});
        cairo_fill(cr);
        for (int k = 0; k < 5; ++k) {
            const double x = 40 + k * 90, y = 40 + (k * 37) % 60;
            if (night) {
                ellipse(cr, x, y, 2.5, 2.5);
                setColour(cr, {1, 1, 0.8, 1});
            } else {
                ellipse(cr, x, y, 24, 10);
                setColour(cr, {1, 1, 1, 0.8});
            }
            cairo_fill(cr);
        }
        if (setting == 1)
            for (int k = 0; k < 12; ++k) {
                ellipse(cr, 20 + k * 40, H - 40 + (k % 3) * 12, 5, 5);
                setColour(cr, itemColour(k + variant));
                cairo_fill(cr);
            }
    }
    text(cr, caption, W - 6, H - 6, 12, {0.1, 0.1, 0.2, 1}, Align::Right);
}

// ---------------------------------------------------------------- UI pieces

enum class Icon { Word, Left, Right, Cross };

struct ButtonLook {
    Icon icon;
    const char* word;
    Colour colour;
};

void paintButton(cairo_t* cr, int w, int h, const ButtonLook& look, bool pressed) {
    const double inset = pressed ? 2 : 0;
    const Colour c = pressed ? shade(look.colour, 0.68) : look.colour;
    const double r = std::min(w, h) * 0.3;
    if (!pressed) {  // drop shadow
        roundedRect(cr, 2, 4, w - 4, h - 5, r);
        setColour(cr, {0, 0, 0, 0.25});
        cairo_fill(cr);
    }
    roundedRect(cr, 1 + inset, 1 + inset, w - 4, h - 5, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    const Colour hi = shade(c, pressed ? 0.9 : 1.3), lo = shade(c, pressed ? 1.1 : 0.85);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    outline(cr, c, 2);
    const double cx = w / 2.0 - 1 + inset, cy = h / 2.0 - 2 + inset, s = std::min(w, h) * 0.26;
    const Colour ink = {1, 1, 1, 1};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (look.icon) {
        case Icon::Left:
        case Icon::Right: {
            const double d = look.icon == Icon::Left ? -1 : 1;
            cairo_move_to(cr, cx + d * s, cy);
            cairo_line_to(cr, cx - d * s * 0.6, cy - s);
            cairo_line_to(cr, cx - d * s * 0.6, cy + s);
            cairo_close_path(cr);
            setColour(cr, shade(c, 0.4));
            cairo_set_line_width(cr, 5);
            cairo_stroke_preserve(cr);
            setColour(cr, ink);
            cairo_fill(cr);
            break;
        }
        case Icon::Cross:
            cairo_move_to(cr, cx - s * 0.8, cy - s * 0.8);
            cairo_line_to(cr, cx + s * 0.8, cy + s * 0.8);
            cairo_move_to(cr, cx + s * 0.8, cy - s * 0.8);
            cairo_line_to(cr, cx - s * 0.8, cy + s * 0.8);
            setColour(cr, shade(c, 0.4));
            cairo_set_line_width(cr, 9);
            cairo_stroke_preserve(cr);
            setColour(cr, ink);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            break;
        case Icon::Word: {
            const double size = fitSize(cr, look.word, w - 10, h * 0.42);
            text(cr, look.word, cx, cy + size * 0.36, size, shade(c, 0.35));
            break;
        }
    }
    if (pressed) {  // inner shadow along the top edge: the button looks pushed in
        roundedRect(cr, 1 + inset, 1 + inset, w - 4, h - 5, r);
        cairo_save(cr);
        cairo_clip(cr);
        roundedRect(cr, inset - 2, inset - 3, w, 10, r);
        setColour(cr, {0, 0, 0, 0.25});
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// A thumbnail tile: light rounded square with the item drawn to fit.
void paintThumb(cairo_t* cr, int t, double hue, int w, int h, const Paint& item, const std::string& number) {
    roundedRect(cr, 1, 1, t - 2, t - 2, 10);
    setColour(cr, hsv(hue, 0.18, 1.0));
    cairo_fill_preserve(cr);
    outline(cr, hsv(hue, 0.5, 0.8), 2);
    paintFitted(cr, w, h, item, 5, 5, t - 10, t - 10);
    cornerNumber(cr, t - 2, t - 2, number);
}

// A pop-up frame: the panel is drawn inside (px, py, pw, ph); the rest stays
// clear, so buttons that the frame's size overlaps still show.
void paintFrame(cairo_t* cr, double hue, double px, double py, double pw, double ph) {
    roundedRect(cr, px + 2, py + 4, pw - 2, ph - 4, 18);
    setColour(cr, {0, 0, 0, 0.25});
    cairo_fill(cr);
    roundedRect(cr, px, py, pw - 2, ph - 4, 18);
    setColour(cr, hsv(hue, 0.22, 1.0, 0.96));
    cairo_fill_preserve(cr);
    setColour(cr, hsv(hue, 0.6, 0.7));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, px + 8, py + 8, pw - 18, ph - 20, 12);
    setColour(cr, hsv(hue, 0.4, 0.9));
    cairo_set_dash(cr, std::array<double, 2>{6, 5}.data(), 2, 0);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void paintShadow(cairo_t* cr, int w, int h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, w / 2.0, h / 2.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// The whole animal of a body type: body, head and start eyes, in body coordinates.
void paintAnimal(cairo_t* cr, const Species& sp, int bodyType, int item, int eyes) {
    auto part = [&](const Box& b, const Paint& p) {
        cairo_save(cr);
        cairo_translate(cr, b.x, sp.bodyH - b.top);
        cairo_surface_t* s = render(static_cast<int>(b.w), static_cast<int>(b.h), p);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(s);
        cairo_restore(cr);
    };
    part({0, static_cast<double>(sp.bodyH), static_cast<double>(sp.bodyW), static_cast<double>(sp.bodyH)},
         [&](cairo_t* c) { paintBody(c, sp, bodyType, item); });
    part(sp.head, [&](cairo_t* c) { paintHead(c, sp, bodyType, item); });
    part(sp.eyes, [&](cairo_t* c) { paintEyes(c, sp, eyes); });
    if (sp.animal == Animal::Cat)
        part({73, 192, 46, 24}, [](cairo_t* c) { paintMouth(c, 1, 46, 24); });
}

// ---------------------------------------------------------------- catalogue

struct Catalogue {
    std::vector<Asset> pictures;
    std::vector<SoundAsset> sounds;

    void add(std::string file, int w, int h, std::string shows, Paint paint) {
        pictures.push_back({std::move(file), w, h, std::move(shows), std::move(paint)});
    }
    // An item picture and its thumbnail (prefix + n + ".png").
    void addItems(const Species& sp, const std::string& big, const std::string& small, int count, int w, int h,
                  const std::string& what, std::function<void(cairo_t*, int)> paint) {
        for (int n = 1; n <= count; ++n) {
            Paint p = [paint, n](cairo_t* cr) { paint(cr, n); };
            add(big + num(n) + ".png", w, h, sp.title + std::string(" ") + what + " " + num(n), p);
            const int t = sp.thumb;
            const double hue = sp.hue;
            add(small + num(n) + ".png", t, t, sp.title + std::string(" ") + what + " " + num(n) + " thumbnail",
                [p, t, hue, w, h, n](cairo_t* cr) { paintThumb(cr, t, hue, w, h, p, num(n)); });
        }
    }
    void addButton(const std::string& normal, const std::string& pressed, int w, int h, const std::string& what,
                   ButtonLook look) {
        add(normal, w, h, what + " button", [=](cairo_t* cr) { paintButton(cr, w, h, look, false); });
        add(pressed, w, h, what + " button, pressed", [=](cairo_t* cr) { paintButton(cr, w, h, look, true); });
    }
};

// Category button of a decorate scene: file stem, word on it.
struct CategoryButton {
    const char* stem;
    const char* word;
};

// Item category: big and small prefixes, count, painter.
enum class Slot { Eyes, Coat, Accessory, Headwear, Toy, Background };

struct Category {
    const char* big;
    const char* small;
    int count;
    Slot slot;
    const char* what;
};

struct BodyVariant {
    const char* bodyPrefix;
    const char* headPrefix;
    const char* thumbPrefix;
};

struct AnimalTable {
    const Species* sp;
    int bodyItems;
    BodyVariant variants[4];
    std::vector<Category> categories;
    std::vector<CategoryButton> buttons;
    int toyW, toyH;
};

void addCategory(Catalogue& cat, const AnimalTable& a, const Category& c) {
    const Species& sp = *a.sp;
    switch (c.slot) {
        case Slot::Eyes:
            cat.addItems(sp, c.big, c.small, c.count, static_cast<int>(sp.eyes.w), static_cast<int>(sp.eyes.h), c.what,
                         [&sp](cairo_t* cr, int n) { paintEyes(cr, sp, n); });
            break;
        case Slot::Coat:
            cat.addItems(sp, c.big, c.small, c.count, static_cast<int>(sp.coat.w), static_cast<int>(sp.coat.h), c.what,
                         [&sp](cairo_t* cr, int n) { paintCoat(cr, sp, n); });
            break;
        case Slot::Accessory:
            cat.addItems(sp, c.big, c.small, c.count, static_cast<int>(sp.acc.w), static_cast<int>(sp.acc.h), c.what,
                         [&sp](cairo_t* cr, int n) { paintAccessory(cr, sp, n); });
            break;
        case Slot::Headwear:
            cat.addItems(sp, c.big, c.small, c.count, static_cast<int>(sp.hat.w), static_cast<int>(sp.hat.h), c.what,
                         [&sp](cairo_t* cr, int n) { paintHeadwear(cr, sp, n); });
            break;
        case Slot::Toy: {
            const int w = a.toyW, h = a.toyH;
            cat.addItems(sp, c.big, c.small, c.count, w, h, c.what, [w, h](cairo_t* cr, int n) { paintToy(cr, n, w, h); });
            break;
        }
        case Slot::Background: {
            const double hue = sp.hue;
            const std::string title = sp.title;
            cat.addItems(sp, c.big, c.small, c.count, 480, 320, c.what, [hue, title](cairo_t* cr, int n) {
                paintBackground(cr, hue, n, title + " scene " + num(n));
            });
            break;
        }
    }
}

const std::vector<AnimalTable>& animalTables() {
    static const std::vector<AnimalTable> tables = {
        {&kCat, 6,
         {{"cat_xzt_msh_msh1_", "cat_xzt_msq_msq1_", "cat_sl_mst_mst1_"},
          {"cat_xzt_msh_msh2_", "cat_xzt_msq_msq2_", "cat_sl_mst_mst2_"},
          {"cat_xzt_msh_msh3_", "cat_xzt_msq_msq3_", "cat_sl_mst_mst3_"},
          {"cat_xzt_msh_msh4_", "cat_xzt_msq_msq4_", "cat_sl_mst_mst4_"}},
         {{"cat_xzt_tkt_tkt_", "cat_sl_tkt_tkt_", 30, Slot::Eyes, "eyes"},
          {"cat_xzt_yst_yst_", "cat_sl_yst_yst_", 16, Slot::Coat, "coat"},
          {"cat_xzt_pst_pst_", "cat_sl_pst_pst_", 16, Slot::Accessory, "accessory"},
          {"cat_xzt_tst_tst_", "cat_sl_tst_tst_", 16, Slot::Headwear, "headwear"},
          {"cat_xzt_ylt_ylt_", "cat_sl_ylt_ylt_", 14, Slot::Toy, "toy"},
          {"cat_xzt_bgt_bgt_", "cat_sl_bgt_bgt_", 4, Slot::Background, "background"}},
         // the "tst" button opens the accessories, the "pst" button the headwear
         {{"mst", "Body"}, {"tkt", "Eyes"}, {"yst", "Coat"}, {"tst", "Scarf"}, {"pst", "Hats"}, {"ylt", "Toys"},
          {"bgt", "Scene"}, {"done", "Done"}},
         192, 94},
        {&kDog, 4,
         {{"dog_zs_rm_st1_", "dog_zs_rm_tb1_", "dog_sl_rm_td_"},
          {"dog_zs_rm_st2_", "dog_zs_rm_tb2_", "dog_sl_rm_lc_"},
          {"dog_zs_rm_st3_", "dog_zs_rm_tb3_", "dog_sl_rm_xnr_"},
          {"dog_zs_rm_st4_", "dog_zs_rm_tb4_", "dog_sl_rm_hsq_"}},
         {{"dog_zs_yj_yj_", "dog_sl_yj_yj_", 30, Slot::Eyes, "eyes"},
          {"dog_zs_gs_gs_", "dog_sl_gs_gs_", 30, Slot::Accessory, "scarf"},
          {"dog_zs_ss_ss_", "dog_sl_ss_ss_", 30, Slot::Headwear, "jewelry"},
          {"dog_zs_yl_yl_", "dog_sl_yl_yl_", 30, Slot::Toy, "toy"},
          {"dog_zs_ys_ys_", "dog_sl_ys_ys_", 30, Slot::Coat, "clothing"},
          {"dog_zs_bj_bj_", "dog_sl_bj_bj_", 3, Slot::Background, "background"}},
         {{"done", "Done"}},
         120, 120},
        {&kBear, 3,
         {{"bear_xzt_msh_msh1_", "bear_xzt_msq_msq1_", "bear_sl_mst_mst1_"},
          {"bear_xzt_msh_msh2_", "bear_xzt_msq_msq2_", "bear_sl_mst_mst2_"},
          {"bear_xzt_msh_msh3_", "bear_xzt_msq_msq3_", "bear_sl_mst_mst3_"},
          {"bear_xzt_msh_msh4_", "bear_xzt_msq_msq4_", "bear_sl_mst_mst4_"}},
         {{"bear_xzt_tkt_tkt_", "bear_sl_tkt_tkt_", 10, Slot::Eyes, "eyes"},
          {"bear_xzt_yst_yst_", "bear_sl_yst_yst_", 10, Slot::Coat, "coat"},
          {"bear_xzt_tst_tst_", "bear_sl_tst_tst_", 10, Slot::Headwear, "headwear"},
          {"bear_xzt_ylt_ylt_", "bear_sl_ylt_ylt_", 10, Slot::Accessory, "accessory"},
          {"bear_xzt_bgt_bgt_", "bear_sl_bgt_bgt_", 3, Slot::Background, "background"}},
         {{"mst", "Body"}, {"tkt", "Eyes"}, {"yst", "Coat"}, {"tst", "Hats"}, {"ylt", "Belts"}, {"bgt", "Scene"},
          {"done", "Done"}},
         0, 0},
        {&kRabbit, 2,
         {{"rabbit_xzt_msh_msh1_", "rabbit_xzt_msq_msq1_", "rabbit_sl_mst_mst1_"},
          {"rabbit_xzt_msh_msh2_", "rabbit_xzt_msq_msq2_", "rabbit_sl_mst_mst2_"},
          {"rabbit_xzt_msh_msh3_", "rabbit_xzt_msq_msq3_", "rabbit_sl_mst_mst3_"},
          {"rabbit_xzt_msh_msh4_", "rabbit_xzt_msq_msq4_", "rabbit_sl_mst_mst4_"}},
         {{"rabbit_xzt_bjt_bjt_", "rabbit_sl_bjt_bjt_", 2, Slot::Background, "background"},
          {"rabbit_xzt_tkt_tkt_", "rabbit_sl_tkt_tkt_", 12, Slot::Eyes, "eyes"},
          {"rabbit_xzt_yft_yft_", "rabbit_sl_yft_yft_", 11, Slot::Coat, "coat"},
          {"rabbit_xzt_pst_pst_", "rabbit_sl_pst_pst_", 11, Slot::Headwear, "headwear"},
          {"rabbit_xzt_ylt_ylt_", "rabbit_sl_ylt_ylt_", 11, Slot::Accessory, "accessory"}},
         {{"bjt", "Scene"}, {"mst", "Body"}, {"tkt", "Eyes"}, {"yft", "Coat"}, {"pst", "Hats"}, {"ylt", "Bags"},
          {"done", "Done"}},
         0, 0},
    };
    return tables;
}

// Size of the category buttons of a decorate scene and of its done button.
struct ButtonSizes {
    int category, doneW, doneH;
};
constexpr ButtonSizes kButtonSizes[] = {{80, 120, 56}, {0, 84, 44}, {72, 120, 56}, {48, 100, 44}};

// Pop-up frame of each animal: picture size and the drawn panel inside it
// (x, y from the top left, width, height), worked out from the pop-up's layout
// and the scene positions so that rows, arrows and close button sit on the panel.
struct FrameSpec {
    int w, h;
    double px, py, pw, ph;
};
constexpr FrameSpec kFrames[] = {
    {300, 250, 4, 9, 292, 243},   // cat: modal, rests at (312, 204); the panel ends at the screen top
    {230, 220, 12, 10, 208, 212},  // dog: docked at (331.2, 172.8), clear of the title plate
    {300, 250, 4, 9, 292, 243},   // bear: as the cat
    {240, 252, 46, 40, 150, 174},  // rabbit: docked at (331.2, 176), inside the arc of category buttons
};

void addAnimal(Catalogue& cat, const AnimalTable& a, int index) {
    const Species& sp = *a.sp;
    const std::string name = sp.name;
    const std::string title = sp.title;
    // body pictures, heads and their thumbnails; the head follows the body number
    for (int b = 1; b <= 4; ++b) {
        const BodyVariant& v = a.variants[b - 1];
        for (int n = 1; n <= a.bodyItems; ++n) {
            const std::string id = num(b) + "-" + num(n);
            cat.add(v.bodyPrefix + num(n) + ".png", sp.bodyW, sp.bodyH, title + " body, type " + num(b) + ", colour " + num(n),
                    [&sp, b, n](cairo_t* cr) { paintBody(cr, sp, b, n); });
            cat.add(v.headPrefix + num(n) + ".png", static_cast<int>(sp.head.w), static_cast<int>(sp.head.h),
                    title + " head, type " + num(b) + ", colour " + num(n),
                    [&sp, b, n](cairo_t* cr) { paintHead(cr, sp, b, n); });
            const int t = sp.thumb;
            cat.add(v.thumbPrefix + num(n) + ".png", t, t, title + " body " + id + " thumbnail", [&sp, b, n, t](cairo_t* cr) {
                paintThumb(cr, t, sp.hue, sp.bodyW, sp.bodyH, [&sp, b, n](cairo_t* c) { paintAnimal(c, sp, b, n, 1); },
                           num(b) + "-" + num(n));
            });
        }
    }
    for (const Category& c : a.categories) addCategory(cat, a, c);

    // decorate-scene buttons
    const ButtonSizes bs = kButtonSizes[index];
    for (const CategoryButton& b : a.buttons) {
        const bool done = std::strcmp(b.stem, "done") == 0;
        const std::string stem = name + "_ui_button_" + b.stem;
        cat.addButton(stem + ".png", stem + "1.png", done ? bs.doneW : bs.category, done ? bs.doneH : bs.category,
                      title + " " + b.word, {Icon::Word, b.word, hsv(sp.hue + (done ? 100 : 0), 0.5, 0.95)});
    }
    // pop-up frame and its fixed buttons
    const FrameSpec f = kFrames[index];
    const double hue = sp.hue;
    cat.add(name + "_ui_kbg.png", f.w, f.h, title + " pop-up frame",
            [f, hue](cairo_t* cr) { paintFrame(cr, hue, f.px, f.py, f.pw, f.ph); });
    const Colour arrow = hsv(sp.hue + 40, 0.6, 0.9);
    if (sp.animal == Animal::Dog) {
        cat.addButton("dog_ui_button_zx.png", "dog_ui_button_zx1.png", 44, 44, "Dog pop-up previous page", {Icon::Left, "", arrow});
        cat.addButton("dog_ui_button_yx.png", "dog_ui_button_yx1.png", 44, 44, "Dog pop-up next page", {Icon::Right, "", arrow});
        cat.addButton("dog_ui_button_zb.png", "dog_ui_button_zb1.png", 44, 44, "Dog previous category",
                      {Icon::Left, "", hsv(30, 0.6, 0.85)});
        cat.addButton("dog_ui_button_yb.png", "dog_ui_button_yb1.png", 44, 44, "Dog next category",
                      {Icon::Right, "", hsv(30, 0.6, 0.85)});
        cat.add("dog_ui_btk.png", 124, 40, "Dog title plate for the category name", [](cairo_t* cr) {
            roundedRect(cr, 1, 1, 122, 38, 12);
            setColour(cr, {0.99, 0.95, 0.85, 1});
            cairo_fill_preserve(cr);
            outline(cr, {0.7, 0.5, 0.35, 1}, 3);
        });
    } else {
        cat.addButton(name + "_ui_button_left.png", name + "_ui_button_left1.png", 44, 44, title + " pop-up previous page",
                      {Icon::Left, "", arrow});
        cat.addButton(name + "_ui_button_right.png", name + "_ui_button_right1.png", 44, 44, title + " pop-up next page",
                      {Icon::Right, "", arrow});
        if (sp.animal != Animal::Rabbit)
            cat.addButton(name + "_ui_button_gb.png", name + "_ui_button_gb1.png", 44, 44, title + " pop-up close",
                          {Icon::Cross, "", hsv(0, 0.6, 0.9)});
    }
}

// Selection scenes: background, animal picture, four body-type buttons.
struct SelectionTable {
    const Species* sp;
    const char* background;
    const char* files[8];  // normal, pressed per body type; the rabbit has one picture per type
};

const SelectionTable kSelections[] = {
    {&kCat, "cat_ui_xzbg.png",
     {"cat_ui_xmst1_1.png", "cat_ui_xmst1_2.png", "cat_ui_xmst2_1.png", "cat_ui_xmst2_2.png", "cat_ui_xmst3_1.png",
      "cat_ui_xmst3_2.png", "cat_ui_xmst4_1.png", "cat_ui_xmst4_2.png"}},
    {&kDog, "dog_ui_kjbg.png",
     {"dog_pzxz_pzxz_1.png", "dog_pzxz_pzxz_2.png", "dog_pzxz_pzxz_3.png", "dog_pzxz_pzxz_4.png", "dog_pzxz_pzxz_5.png",
      "dog_pzxz_pzxz_6.png", "dog_pzxz_pzxz_7.png", "dog_pzxz_pzxz_8.png"}},
    {&kBear, "bear_ui_xzbg.png",
     {"bear_ui_xmst1_1.png", "bear_ui_xmst1_2.png", "bear_ui_xmst2_1.png", "bear_ui_xmst2_2.png", "bear_ui_xmst3_1.png",
      "bear_ui_xmst3_2.png", "bear_ui_xmst4_1.png", "bear_ui_xmst4_2.png"}},
    {&kRabbit, "rabbit_ui_kjbg.png",
     {"rabbit_ui_tz1.png", nullptr, "rabbit_ui_tz3.png", nullptr, "rabbit_ui_tz5.png", nullptr, "rabbit_ui_tz7.png", nullptr}},
};

void paintTypeButton(cairo_t* cr, const Species& sp, int b, bool pressed) {
    constexpr int S = 100;
    const Colour c = hsv(sp.hue + b * 30, 0.35, pressed ? 0.7 : 1.0);
    const double inset = pressed ? 2 : 0;
    if (!pressed) {
        roundedRect(cr, 2, 4, S - 4, S - 5, 16);
        setColour(cr, {0, 0, 0, 0.25});
        cairo_fill(cr);
    }
    roundedRect(cr, 1 + inset, 1 + inset, S - 4, S - 5, 16);
    setColour(cr, c);
    cairo_fill_preserve(cr);
    outline(cr, c, 3);
    paintFitted(cr, sp.bodyW, sp.bodyH, [&sp, b](cairo_t* k) { paintAnimal(k, sp, b, 1, 1); }, 8 + inset, 6 + inset, S - 16,
                S - 16);
    text(cr, "Type " + num(b), S / 2.0 + inset, S - 6 + inset, 12, {0.1, 0.1, 0.2, 1});
    if (pressed) {
        roundedRect(cr, 1 + inset, 1 + inset, S - 4, S - 5, 16);
        setColour(cr, {0, 0, 0, 0.18});
        cairo_fill(cr);
    }
}

void addSelections(Catalogue& cat) {
    for (const SelectionTable& s : kSelections) {
        const Species& sp = *s.sp;
        const std::string title = sp.title;
        cat.add(s.background, 480, 320, title + " body-type selection background", [&sp, title](cairo_t* cr) {
            paintBackground(cr, sp.hue, 1, "");
            text(cr, "Pick a " + title, 240, 312, 16, {0.2, 0.1, 0.3, 1});
        });
        for (int b = 1; b <= 4; ++b) {
            const char* normal = s.files[2 * (b - 1)];
            const char* pressed = s.files[2 * (b - 1) + 1];
            cat.add(normal, 100, 100, title + " body type " + num(b) + " button",
                    [&sp, b](cairo_t* cr) { paintTypeButton(cr, sp, b, false); });
            if (pressed)
                cat.add(pressed, 100, 100, title + " body type " + num(b) + " button, pressed",
                        [&sp, b](cairo_t* cr) { paintTypeButton(cr, sp, b, true); });
        }
    }
    cat.add("cat_ui_cat.png", 110, 150, "Cat picture of the cat selection scene", [](cairo_t* cr) {
        paintFitted(cr, kCat.bodyW, kCat.bodyH, [](cairo_t* c) { paintAnimal(c, kCat, 1, 1, 1); }, 0, 0, 110, 150);
    });
    cat.add("rabbit_ui_kj_yw.png", 300, 110, "Rabbit banner of the rabbit selection scene", [](cairo_t* cr) {
        roundedRect(cr, 4, 20, 292, 70, 30);
        setColour(cr, hsv(kRabbit.hue, 0.3, 1.0));
        cairo_fill_preserve(cr);
        outline(cr, hsv(kRabbit.hue, 0.5, 0.8), 3);
        paintFitted(cr, static_cast<int>(kRabbit.head.w), static_cast<int>(kRabbit.head.h),
                    [](cairo_t* c) { paintHead(c, kRabbit, 1, 1); }, 8, 2, 100, 106);
        text(cr, "Pick a Rabbit", 190, 64, 22, {0.4, 0.1, 0.3, 1});
    });
}

void addStartAndDisplay(Catalogue& cat) {
    cat.add("sy_kjbg.png", 480, 320, "Start scene opening background", [](cairo_t* cr) {
        cairo_pattern_t* g = cairo_pattern_create_radial(240, 160, 20, 240, 160, 300);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.95, 0.8);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.6, 0.7);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        for (int k = 0; k < 14; ++k) {
            ellipse(cr, 20 + (k * 71) % 460, 20 + (k * 53) % 280, 6, 6);
            setColour(cr, {1, 1, 1, 0.7});
            cairo_fill(cr);
        }
    });
    cat.add("sy_sybg.png", 480, 320, "Start scene background", [](cairo_t* cr) { paintBackground(cr, 200, 1, ""); });
    cat.add("sy_stb.png", 480, 60, "Start scene title strip", [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 480, 52);
        setColour(cr, {0.95, 0.45, 0.5, 1});
        cairo_fill(cr);
        for (int x = 0; x < 480; x += 24) {
            cairo_move_to(cr, x, 52);
            cairo_line_to(cr, x + 12, 60);
            cairo_line_to(cr, x + 24, 52);
        }
        cairo_fill(cr);
        text(cr, "Choose a friend to dress up", 240, 34, 20, {0.5, 0.1, 0.2, 1});
    });
    cat.add("sy_logo.png", 300, 140, "Start scene logo", [](cairo_t* cr) {
        roundedRect(cr, 6, 10, 288, 120, 40);
        setColour(cr, {1, 0.97, 0.9, 1});
        cairo_fill_preserve(cr);
        outline(cr, {0.9, 0.5, 0.4, 1}, 5);
        text(cr, "Dress Up", 150, 68, 40, {0.85, 0.3, 0.4, 1});
        text(cr, "Pet Party", 150, 108, 28, {0.3, 0.45, 0.8, 1});
    });
    for (int i = 0; i < 4; ++i) {
        const Species& sp = *kSpecies[i];
        const std::string stem = "sy_syic" + num(i + 1);
        for (bool pressed : {false, true}) {
            cat.add(stem + (pressed ? "_1.png" : ".png"), 120, 84,
                    std::string(sp.title) + " button of the start scene" + (pressed ? ", pressed" : ""),
                    [&sp, pressed](cairo_t* cr) {
                        paintButton(cr, 120, 84, {Icon::Word, "", hsv(sp.hue, 0.45, 0.98)}, pressed);
                        const double d = pressed ? 2 : 0;
                        paintFitted(cr, static_cast<int>(sp.head.w), static_cast<int>(sp.head.h),
                                    [&sp](cairo_t* c) { paintHead(c, sp, 1, 1); }, 6 + d, 6 + d, 56, 66);
                        text(cr, sp.title, 90 + d, 48 + d, fitSize(cr, sp.title, 54, 17), {0.15, 0.1, 0.2, 1});
                    });
        }
    }
    struct DisplayButton {
        const char* normal;
        const char* pressed;
        int w, h;
        const char* word;
        double hue;
    };
    constexpr DisplayButton kDisplay[] = {{"ui_button_back.png", "ui_button_back1.png", 96, 48, "Back", 30},
                                          {"ui_button_save.png", "ui_button_save1.png", 96, 48, "Save", 130},
                                          {"ui_fxt2.png", "ui_fxt3.png", 64, 48, "Mail", 200},
                                          {"ui_fxt4.png", "ui_fxt5.png", 64, 48, "Share", 230}};
    for (const DisplayButton& d : kDisplay)
        cat.addButton(d.normal, d.pressed, d.w, d.h, std::string("Display scene ") + d.word,
                      {Icon::Word, d.word, hsv(d.hue, 0.5, 0.95)});
    struct ShadowSpec {
        const char* file;
        int w, h;
        const char* animal;
    };
    constexpr ShadowSpec kShadows[] = {{"cat_ui_yyt.png", 150, 28, "cat"},
                                       {"dog_ui_yy.png", 160, 28, "dog"},
                                       {"bear_ui_yyt.png", 170, 30, "bear"},
                                       {"rabbit_ui_yyt_1.png", 150, 28, "rabbit"}};
    for (const ShadowSpec& s : kShadows)
        cat.add(s.file, s.w, s.h, std::string("Shadow under the ") + s.animal, [s](cairo_t* cr) { paintShadow(cr, s.w, s.h); });
    // start backgrounds of the dog and the rabbit (not among their items)
    cat.add("dog_zs_bj_bj_0.png", 480, 320, "Dog start background",
            [](cairo_t* cr) { paintBackground(cr, kDog.hue, 0, "Dog scene 0"); });
    cat.add("rabbit_xzt_bjt_bjt_0.png", 480, 320, "Rabbit start background",
            [](cairo_t* cr) { paintBackground(cr, kRabbit.hue, 0, "Rabbit scene 0"); });
    for (int f = 1; f <= 11; ++f)
        cat.add("cat_xzt_zbt_zbt_" + num(f) + ".png", 46, 24, "Cat mouth frame " + num(f) + " of 11",
                [f](cairo_t* cr) { paintMouth(cr, f, 46, 24); });
}

Catalogue buildCatalogue() {
    Catalogue cat;
    int index = 0;
    for (const AnimalTable& a : animalTables()) addAnimal(cat, a, index++);
    addSelections(cat);
    addStartAndDisplay(cat);
    std::sort(cat.pictures.begin(), cat.pictures.end(), [](const Asset& x, const Asset& y) { return x.file < y.file; });
    cat.sounds = {{"game.mp3", "Background music, a gentle loop", musicLoop, true},
                  {"main_button.wav", "Click of the main buttons", mainButtonClick, false},
                  {"sub_button.wav", "Lighter click of the sub buttons", subButtonClick, false}};
    return cat;
}

// ---------------------------------------------------------------- output

void printManifest(const Catalogue& cat) {
    std::printf("# file\twidth\theight\tshows\n");
    std::vector<std::string> rows;
    for (const Asset& a : cat.pictures) rows.push_back(a.file + "\t" + num(a.w) + "\t" + num(a.h) + "\t" + a.shows);
    for (const SoundAsset& s : cat.sounds) rows.push_back(s.file + "\t0\t0\t" + s.shows);
    std::sort(rows.begin(), rows.end());
    for (const std::string& r : rows) std::printf("%s\n", r.c_str());
}

bool writePictures(const Catalogue& cat, const fs::path& dir) {
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        for (size_t i = next++; i < cat.pictures.size(); i = next++) {
            const Asset& a = cat.pictures[i];
            cairo_surface_t* s = render(a.w, a.h, a.paint);
            if (cairo_surface_write_to_png(s, (dir / a.file).c_str()) != CAIRO_STATUS_SUCCESS) {
                std::fprintf(stderr, "assetgen: cannot write %s\n", a.file.c_str());
                ok = false;
            }
            cairo_surface_destroy(s);
        }
    };
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < n; ++i) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
    return ok;
}

// One sheet per animal of all its thumbnails, read back from the written files.
bool writeContactSheets(const Catalogue& cat, const fs::path& assetDir, const fs::path& sheetDir) {
    fs::create_directories(sheetDir);
    bool ok = true;
    for (const Species* sp : kSpecies) {
        const std::string prefix = std::string(sp->name) + "_sl_";
        std::vector<const Asset*> thumbs;
        for (const Asset& a : cat.pictures)
            if (a.file.rfind(prefix, 0) == 0) thumbs.push_back(&a);
        constexpr int kColumns = 12, kCell = 96, kLabel = 14;
        const int rows = static_cast<int>((thumbs.size() + kColumns - 1) / kColumns);
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kCell, rows * (kCell + kLabel) + 30);
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        text(cr, std::string(sp->title) + " thumbnails (" + num(static_cast<int>(thumbs.size())) + ")", 8, 20, 14,
             {0, 0, 0, 1}, Align::Left);
        for (size_t i = 0; i < thumbs.size(); ++i) {
            const double x = static_cast<double>(i % kColumns) * kCell;
            const double y = 30 + static_cast<double>(i / kColumns) * (kCell + kLabel);
            cairo_surface_t* t = cairo_image_surface_create_from_png((assetDir / thumbs[i]->file).c_str());
            cairo_set_source_surface(cr, t, x + (kCell - thumbs[i]->w) / 2.0, y + (kCell - thumbs[i]->h) / 2.0);
            cairo_paint(cr);
            cairo_surface_destroy(t);
            std::string label = thumbs[i]->file.substr(prefix.size());
            label = label.substr(0, label.size() - 4);
            text(cr, label, x + kCell / 2.0, y + kCell + 10, fitSize(cr, label, kCell - 4, 9), {0.2, 0.2, 0.3, 1});
        }
        cairo_destroy(cr);
        if (cairo_surface_write_to_png(sheet, (sheetDir / (std::string(sp->name) + ".png")).c_str()) != CAIRO_STATUS_SUCCESS)
            ok = false;
        cairo_surface_destroy(sheet);
    }
    return ok;
}

int run(int argc, char** argv) {
    fs::path out, loopWav, sheets;
    bool manifest = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--manifest") manifest = true;
        else if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--loop-wav" && i + 1 < argc) loopWav = argv[++i];
        else if (arg == "--sheets" && i + 1 < argc) sheets = argv[++i];
        else {
            std::fprintf(stderr, "usage: assetgen --manifest | --out DIR [--loop-wav FILE] [--sheets DIR]\n");
            return 2;
        }
    }
    const Catalogue cat = buildCatalogue();
    if (manifest) {
        printManifest(cat);
        return 0;
    }
    if (out.empty()) {
        std::fprintf(stderr, "assetgen: no output folder (--out)\n");
        return 2;
    }
    fs::create_directories(out);
    // Remove pictures and sounds an earlier version wrote and this one does not
    // name; anything else in the folder (the build system's files) is left alone.
    std::set<std::string> names;
    for (const Asset& a : cat.pictures) names.insert(a.file);
    for (const SoundAsset& s : cat.sounds) names.insert(s.file);
    for (const fs::directory_entry& e : fs::directory_iterator(out)) {
        const std::string ext = e.path().extension().string();
        const bool ours = ext == ".png" || ext == ".wav" || ext == ".mp3";
        if (e.is_regular_file() && ours && !names.count(e.path().filename().string())) fs::remove(e.path());
    }

    bool ok = writePictures(cat, out);
    for (const SoundAsset& s : cat.sounds) {
        if (s.encodedByBuild) {
            if (!loopWav.empty()) ok = writeWav(loopWav.string(), s.make()) && ok;
        } else {
            ok = writeWav((out / s.file).string(), s.make()) && ok;
        }
    }
    if (!sheets.empty()) ok = writeContactSheets(cat, out, sheets) && ok;
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace assetgen

int main(int argc, char** argv) { return assetgen::run(argc, argv); }
