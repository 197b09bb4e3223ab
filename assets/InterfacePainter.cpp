// Painters of the interface: buttons, thumbnail tiles, pop-up frames,
// shadows and the scenes' background pictures.
#include "InterfacePainter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen {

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
}  // namespace assetgen
