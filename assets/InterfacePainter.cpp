// Painters of the interface: buttons, thumbnail tiles, pop-up frames,
// shadows and the scenes' background pictures.
#include "InterfacePainter.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace assetgen {

// Works on a fixed 480 by 320 picture and paints back to front: sky, ground, then the details of
// the setting. Later shapes cover earlier ones, so the order of the fills matters.
void paintBackground(cairo_t* cr, double hue, int variant) {
    constexpr int W = 480, H = 320;
    const int setting = variant % 5;  // 0 room, 1 meadow, 2 beach, 3 night, 4 snow
    // The night sky ignores hue and variant. The other skies start opposite the given hue and turn
    // 25 degrees per variant: hue 30 with variant 2 asks for 30 + 180 + 50 = 260.
    const Colour sky = setting == 3 ? hsv(230, 0.6, 0.35) : hsv(hue + 180 + variant * 25, 0.35, 0.97);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
    cairo_pattern_add_color_stop_rgb(g, 0, sky.r, sky.g, sky.b);
    const Colour low = shade(sky, 1.4);
    cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this gives up only the local
    // one.
    cairo_pattern_destroy(g);
    // Meadow and night share the last case, a green that moves 7 degrees of hue per variant.
    const Colour ground = setting == 0   ? hsv(hue + 30, 0.35, 0.75)
                          : setting == 2 ? hsv(45, 0.45, 0.95)
                          : setting == 4 ? Colour{0.96, 0.97, 1, 1}
                                         : hsv(110 + variant * 7, 0.5, 0.72);
    if (setting == 0) {
        for (int x = 0; x < W; x += 40) {  // wallpaper stripes
            // The stripes gather in one path, 20 wide with gaps of 20, and the single fill after
            // the loop paints them together.
            cairo_rectangle(cr, x, 0, 20, H);
        }
        setColour(cr, {1, 1, 1, 0.18});
        cairo_fill(cr);
        cairo_rectangle(cr, 0, H - 80, W, 80);
        fillPattern(cr, ground, 3);
        // Drops whatever path fillPattern leaves, so that the floor is not filled again together
        // with the skirting board.
        cairo_new_path(cr);
        // A skirting board; no window or picture on the wall, where the buttons and pop-ups stand.
        cairo_rectangle(cr, 0, H - 86, W, 8);
        // The board spans y 234 to 242 and the floor starts at 240, so it covers the seam between
        // wall and floor.
        setColour(cr, shade(ground, 1.25));
        cairo_fill(cr);
    } else {
        // The ground's upper edge is one curve from y 230 on the left to y 210 on the right. The
        // lines after it close the shape along the bottom of the picture.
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
        // The same disc serves as moon or sun; only its colour depends on the setting.
        ellipse(cr, 400, 60, 30, 30);
        setColour(cr, night ? Colour{0.95, 0.95, 0.8, 1} : Colour{1, 0.85, 0.3, 1});
        cairo_fill(cr);
        for (int k = 0; k < 5; ++k) {
            // The remainder scatters the heights without a random source, so the same picture
            // comes out each time: y is 40, 77, 54, 91 and 68 for k from 0 to 4. The last one, at
            // x 400, lies over the disc and must be painted after it.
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
                // The flowers stand 40 apart in three repeating rows at y 280, 292 and 304. Adding
                // the variant to the colour index shifts the colours along the row.
                ellipse(cr, 20 + k * 40, H - 40 + (k % 3) * 12, 5, 5);
                setColour(cr, itemColour(k + variant));
                cairo_fill(cr);
            }
    }
}

namespace {

// The type size of a button's word in `room` points of width: the look's
// common size (noted for the layout check), else the largest that fits.
double wordSizeIn(cairo_t* cr, const ButtonLook& look, double room, double maxSize) {
    // A word size of zero or less means that no common size was set, so this word is measured
    // alone.
    if (look.wordSize <= 0) return fitSize(cr, look.word, room, maxSize);
    // A common size is returned as it is, even where the word is wider than the room. Whoever sets
    // it must have taken it from buttons of the same measures.
    noteWord(cr, look.word, look.wordSize, room);
    return look.wordSize;
}

}  // namespace

// The normal and the pressed picture share one layout. Pressing moves the body, icon and word by 2
// points right and down, drops the shadow and darkens the colour, but changes no shape's size, so
// swapping the two pictures looks like a push.
void paintButton(cairo_t* cr, int w, int h, const ButtonLook& look, bool pressed) {
    const double inset = pressed ? 2 : 0;
    const Colour c = pressed ? shade(look.colour, 0.68) : look.colour;
    const double r = std::min(w, h) * 0.3;
    if (!pressed) {  // drop shadow
        roundedRect(cr, 2, 4, w - 4, h - 5, r);
        setColour(cr, {0, 0, 0, 0.25});
        cairo_fill(cr);
    }
    // The body is 4 narrower and 5 lower than the picture, which leaves room for the shadow or the
    // pressed shift. At w 100 it spans x 1 to 97 normally and 3 to 99 when pressed.
    roundedRect(cr, 1 + inset, 1 + inset, w - 4, h - 5, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    // The light turns round when pressed: normally the top has the higher shade factor, 1.3
    // against 0.85, and when pressed the bottom has, 1.1 against 0.9.
    const Colour hi = shade(c, pressed ? 0.9 : 1.3), lo = shade(c, pressed ? 1.1 : 0.85);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    // Keeps the path, because outline draws along the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    outline(cr, c, 2);
    // The icon's centre follows the inset, and s is about a quarter of the shorter side. A 60 by
    // 60 button has s 15.6 and cx 29, or 31 when pressed.
    const double cx = w / 2.0 - 1 + inset, cy = h / 2.0 - 2 + inset, s = std::min(w, h) * 0.26;
    const Colour ink = {1, 1, 1, 1};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (look.icon) {
        case Icon::Left:
        case Icon::Right: {
            // One triangle serves both directions: d mirrors it about cx, so the tip lies s from
            // the centre on the side it points to and the base 0.6 s on the other side.
            const double d = look.icon == Icon::Left ? -1 : 1;
            cairo_move_to(cr, cx + d * s, cy);
            cairo_line_to(cr, cx - d * s * 0.6, cy - s);
            cairo_line_to(cr, cx - d * s * 0.6, cy + s);
            cairo_close_path(cr);
            setColour(cr, shade(c, 0.4));
            cairo_set_line_width(cr, 5);
            // The stroke is centred on the path, and the white fill that follows hides its inner
            // half. A dark edge of 2.5 points remains.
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
            // The path is kept and stroked again, white and 5 wide over dark and 9 wide, which
            // leaves an edge of 2 points on each side.
            cairo_stroke_preserve(cr);
            setColour(cr, ink);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            break;
        case Icon::Word: {
            if (look.glyph == Glyph::None) {
                const double size = wordSizeIn(cr, look, w - 10, h * 0.42);
                // The baseline goes 0.36 of the type size below the middle, so that the letters,
                // which stand above it, look centred.
                text(cr, look.word, cx, cy + size * 0.36, size, shade(c, 0.35));
                break;
            }
            // Both limits move with the inset, so the differences taken from them below are the
            // same for both pictures.
            const double top = 1 + inset, bottom = h - 5 + inset;
            // For example, w 120 and h 50 unpressed give a drawing of 35.2 centred at x 22.6. The
            // word then has the room from 42.2 to 115, and is centred at 78.6.
            if (w >= 1.6 * h) {  // wide: the drawing on the left, the word beside it
                const double glyphSize = (bottom - top) * 0.8;
                const double glyphX = 1 + inset + 4 + glyphSize / 2;
                const double wordLeft = glyphX + glyphSize / 2 + 2, wordRight = w - 5 + inset;
                const double size = wordSizeIn(cr, look, wordRight - wordLeft, h * 0.42);
                paintGlyph(cr, look.glyph, glyphX, cy, glyphSize);
                text(cr, look.word, (wordLeft + wordRight) / 2, cy + size * 0.36, size, shade(c, 0.35));
                break;
            }
            // In the stacked layout the word is sized first and the drawing takes the height left
            // over. On a 60 by 60 button with type size 14.4 the baseline is at 48.52 and the
            // drawing is 31.12 high.
            const double size = wordSizeIn(cr, look, w - 8, h * 0.24);
            const double wordBase = bottom - size * 0.45;
            // On a very low button this can fall to zero or below; paintGlyph then paints nothing
            // and the word still appears.
            const double glyphSize = std::min(w - 12.0, wordBase - size - top - 2);
            paintGlyph(cr, look.glyph, cx, top + 3 + glyphSize / 2, glyphSize);
            text(cr, look.word, cx, wordBase, size, shade(c, 0.35));
            break;
        }
    }
    if (pressed) {  // inner shadow along the top edge: the button looks pushed in
        roundedRect(cr, 1 + inset, 1 + inset, w - 4, h - 5, r);
        cairo_save(cr);
        // The clip keeps the shadow inside the rounded body. It also uses up the path, so the
        // strip below starts a new one, and the restore lifts the clip for later painting.
        cairo_clip(cr);
        // The strip reaches from y -1 to 9 while the pressed body starts at 3, so about 6 points
        // of shadow show. Its own rounded top stays hidden above the clip.
        roundedRect(cr, inset - 2, inset - 3, w, 10, r);
        setColour(cr, {0, 0, 0, 0.25});
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

namespace {

// The part of an ARGB surface that is not transparent: x, y from the top
// left, w, h, in the surface's design points.
struct Extent {
    double x = 0, y = 0, w = 0, h = 0;
};

// Scans each pixel for the smallest box around the visible ones. It reads 32-bit pixels with alpha
// in the top byte, so the surface must be an ARGB32 image surface.
Extent drawnExtent(cairo_surface_t* s) {
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // The limits start inverted, so the first visible pixel sets all four, and x1 stays -1 if
    // there is none.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes and may exceed four times the width, so the row is found through
        // the byte pointer before the cast.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) > 8) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(s, &sx, &sy);
    // An empty picture counts as fully drawn, which spares paintThumb a division by a zero width
    // or height.
    if (x1 < 0) return Extent{0, 0, w / sx, h / sy};
    // Both end pixels belong to the box, hence the + 1. At a device scale of 2, pixels 20 to 59
    // give x 10 and width 20.
    return Extent{x0 / sx, y0 / sy, (x1 - x0 + 1) / sx, (y1 - y0 + 1) / sy};
}

}  // namespace

// A thumbnail tile: a light rounded square with the drawn part of the item
// (an item is often small in a picture the size of its place on the body)
// enlarged to fill it, at most three times.
void paintThumb(cairo_t* cr, int t, double hue, int w, int h, const Paint& item) {
    roundedRect(cr, 1, 1, t - 2, t - 2, 10);
    setColour(cr, hsv(hue, 0.18, 1.0));
    cairo_fill_preserve(cr);
    outline(cr, hsv(hue, 0.5, 0.8), 2);
    // The item is painted at its own size on a separate surface, so its drawn part can be measured
    // first. This function owns the surface and must destroy it after the last use.
    cairo_surface_t* s = render(w, h, item);
    const Extent e = drawnExtent(s);
    const double room = t - 12.0;
    // The tighter side decides. With t 64 the room is 52, and a drawn part of 20 by 10 gets
    // min(2.6, 5.2, 3) = 2.6.
    const double k = std::min({room / e.w, room / e.h, 3.0});
    // Subtracting the scaled offset of the drawn part centres that part and not the whole picture.
    // In the same example, e.x 10 gives 6 - 26 = -20, so the drawn part begins at x 6.
    paintSurface(cr, s, (t - e.w * k) / 2 - e.x * k, (t - e.h * k) / 2 - e.y * k, k);
    cairo_surface_destroy(s);
}

// A pop-up frame: an opaque panel inside (px, py, pw, ph); the rest stays
// clear, so buttons that the frame's size overlaps still show.
void paintFrame(cairo_t* cr, double hue, double px, double py, double pw, double ph) {
    // The shadow has the panel's size, moved by 2 and 4. The panel is smaller than its box by just
    // that much, so the shadow ends at the box's right and bottom edges.
    roundedRect(cr, px + 2, py + 4, pw - 2, ph - 4, 18);
    setColour(cr, {0, 0, 0, 0.25});
    cairo_fill(cr);
    roundedRect(cr, px, py, pw - 2, ph - 4, 18);
    setColour(cr, hsv(hue, 0.22, 1.0));
    cairo_fill_preserve(cr);
    setColour(cr, hsv(hue, 0.6, 0.7));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The dashed line runs 8 points inside the panel on all four sides; 18 and 20 are twice 8 plus
    // the 2 and 4 the panel itself gives up.
    roundedRect(cr, px + 8, py + 8, pw - 18, ph - 20, 12);
    setColour(cr, hsv(hue, 0.4, 0.9));
    // Cairo copies the dash lengths during the call, so a temporary array is enough.
    cairo_set_dash(cr, std::array<double, 2>{6, 5}.data(), 2, 0);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The dash stays in the context until changed, so without this later strokes would be dashed
    // too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Draws a unit circle with a radial fade under a scale that stretches both to the picture, so the
// shadow reaches full transparency right at the ellipse's edge. Both w and h must be above zero,
// because a zero scale puts the context into an error state.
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
double commonWordSize(const std::vector<const char*>& words, int w, int h, bool withGlyph) {
    // One pixel is enough, since the context only serves to measure words.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    // The smallest fitting size wins: words that fit at 12 and 9 both get 9. An empty list returns
    // this 100. The limits in the loop repeat those of paintButton for a word alone and for a word
    // under a drawing, and must change together with them.
    double size = 100;
    for (const char* word : words)
        size = std::min(size, withGlyph ? fitSize(cr, word, w - 8, h * 0.24) : fitSize(cr, word, w - 10, h * 0.42));
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return size;
}

namespace {

// Strokes the current path in `ink` over a dark edge, the look of every glyph.
void inked(cairo_t* cr, Colour ink, double width) {
    // The opaque fill covers the inner half of the stroke, so a width of 1.2 shows as an edge of
    // 0.6. The fill also uses up the path, which lets each glyph painter start its next shape at
    // once.
    setColour(cr, shade(ink, 0.45));
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    setColour(cr, ink);
    cairo_fill(cr);
}

// As in the other glyph painters, x and y are the centre and u is the full size, with the shapes
// placed as fractions of u. The crown goes over the brim's upper edge, and the band over the
// crown.
void glyphHat(cairo_t* cr, double x, double y, double u) {
    roundedRect(cr, x - 0.5 * u, y + 0.15 * u, u, 0.16 * u, 0.06 * u);
    inked(cr, {0.85, 0.25, 0.3, 1}, 1.2);
    cairo_rectangle(cr, x - 0.3 * u, y - 0.4 * u, 0.6 * u, 0.56 * u);
    inked(cr, {0.85, 0.25, 0.3, 1}, 1.2);
    cairo_rectangle(cr, x - 0.3 * u, y + 0.02 * u, 0.6 * u, 0.1 * u);
    setColour(cr, {1, 0.9, 0.3, 1});
    cairo_fill(cr);
}

// Each eye is layered white, iris, pupil. The inner two sit slightly low, so the eyes look a
// little down.
void glyphEyes(cairo_t* cr, double x, double y, double u) {
    for (int side : {-1, 1}) {
        ellipse(cr, x + side * 0.24 * u, y, 0.2 * u, 0.28 * u);
        inked(cr, {1, 1, 1, 1}, 1.2);
        ellipse(cr, x + side * 0.24 * u, y + 0.04 * u, 0.11 * u, 0.14 * u);
        setColour(cr, {0.2, 0.45, 0.8, 1});
        cairo_fill(cr);
        ellipse(cr, x + side * 0.24 * u, y + 0.04 * u, 0.05 * u, 0.06 * u);
        setColour(cr, {0.05, 0.05, 0.1, 1});
        cairo_fill(cr);
    }
}

// One closed outline runs from the left of the neck down the left side, along the hem and up the
// right side. The final curve forms the neckline, which dips to 0.31 u above the centre.
void glyphShirt(cairo_t* cr, double x, double y, double u) {
    cairo_move_to(cr, x - 0.18 * u, y - 0.4 * u);
    cairo_line_to(cr, x - 0.48 * u, y - 0.2 * u);
    cairo_line_to(cr, x - 0.36 * u, y + 0.02 * u);
    cairo_line_to(cr, x - 0.26 * u, y - 0.04 * u);
    cairo_line_to(cr, x - 0.26 * u, y + 0.42 * u);
    cairo_line_to(cr, x + 0.26 * u, y + 0.42 * u);
    cairo_line_to(cr, x + 0.26 * u, y - 0.04 * u);
    cairo_line_to(cr, x + 0.36 * u, y + 0.02 * u);
    cairo_line_to(cr, x + 0.48 * u, y - 0.2 * u);
    cairo_line_to(cr, x + 0.18 * u, y - 0.4 * u);
    cairo_curve_to(cr, x + 0.1 * u, y - 0.28 * u, x - 0.1 * u, y - 0.28 * u, x - 0.18 * u, y - 0.4 * u);
    cairo_close_path(cr);
    inked(cr, {0.3, 0.6, 0.95, 1}, 1.2);
}

void glyphScarf(cairo_t* cr, double x, double y, double u) {
    roundedRect(cr, x - 0.45 * u, y - 0.3 * u, 0.9 * u, 0.26 * u, 0.12 * u);
    inked(cr, {0.95, 0.45, 0.2, 1}, 1.2);
    roundedRect(cr, x + 0.08 * u, y - 0.1 * u, 0.22 * u, 0.5 * u, 0.06 * u);
    inked(cr, {0.95, 0.45, 0.2, 1}, 1.2);
    setColour(cr, {1, 0.85, 0.4, 1});
    cairo_set_line_width(cr, 0.06 * u);
    for (double k : {-0.3, 0.0, 0.3}) {
        cairo_move_to(cr, x + k * u, y - 0.28 * u);
        cairo_line_to(cr, x + k * u, y - 0.06 * u);
    }
    // The three stripes are separate lines of one path, stroked together.
    cairo_stroke(cr);
}

void glyphBall(cairo_t* cr, double x, double y, double u) {
    ellipse(cr, x, y, 0.42 * u, 0.42 * u);
    inked(cr, {0.95, 0.3, 0.35, 1}, 1.2);
    cairo_save(cr);
    // The circle is traced again because inked used up the first one. As a clip it trims the white
    // band, which is wider than the ball.
    ellipse(cr, x, y, 0.42 * u, 0.42 * u);
    cairo_clip(cr);
    cairo_rectangle(cr, x - 0.5 * u, y - 0.1 * u, u, 0.2 * u);
    setColour(cr, {1, 1, 1, 1});
    cairo_fill(cr);
    cairo_restore(cr);
    ellipse(cr, x - 0.14 * u, y - 0.2 * u, 0.08 * u, 0.06 * u);
    setColour(cr, {1, 1, 1, 0.8});
    cairo_fill(cr);
}

void glyphLandscape(cairo_t* cr, double x, double y, double u) {
    roundedRect(cr, x - 0.48 * u, y - 0.36 * u, 0.96 * u, 0.72 * u, 0.08 * u);
    inked(cr, {0.6, 0.85, 1, 1}, 1.2);
    // The hills stop 0.02 u short of the picture's frame at the sides and bottom, so its dark edge
    // stays visible.
    cairo_move_to(cr, x - 0.46 * u, y + 0.34 * u);
    cairo_line_to(cr, x - 0.16 * u, y - 0.06 * u);
    cairo_line_to(cr, x + 0.06 * u, y + 0.16 * u);
    cairo_line_to(cr, x + 0.22 * u, y + 0.02 * u);
    cairo_line_to(cr, x + 0.46 * u, y + 0.34 * u);
    cairo_close_path(cr);
    setColour(cr, {0.35, 0.7, 0.35, 1});
    cairo_fill(cr);
    ellipse(cr, x + 0.26 * u, y - 0.18 * u, 0.09 * u, 0.09 * u);
    setColour(cr, {1, 0.85, 0.2, 1});
    cairo_fill(cr);
}

void glyphBody(cairo_t* cr, double x, double y, double u) {
    const Colour fur = {0.95, 0.65, 0.3, 1};
    ellipse(cr, x, y + 0.18 * u, 0.26 * u, 0.26 * u);
    inked(cr, fur, 1.2);
    ellipse(cr, x, y - 0.2 * u, 0.22 * u, 0.2 * u);
    inked(cr, fur, 1.2);
    // The ears come last and lie over the head, with a thinner edge because they are so small.
    for (int side : {-1, 1}) {
        ellipse(cr, x + side * 0.16 * u, y - 0.38 * u, 0.07 * u, 0.08 * u);
        inked(cr, fur, 1);
    }
}

void glyphBalloon(cairo_t* cr, double x, double y, double u) {
    // The string goes first: it starts at 0.16 u, and the balloon, which reaches down to 0.2 u,
    // covers its upper end.
    cairo_move_to(cr, x, y + 0.16 * u);
    cairo_curve_to(cr, x - 0.08 * u, y + 0.28 * u, x + 0.08 * u, y + 0.36 * u, x, y + 0.48 * u);
    setColour(cr, {0.35, 0.35, 0.35, 1});
    cairo_set_line_width(cr, 0.05 * u);
    cairo_stroke(cr);
    ellipse(cr, x, y - 0.12 * u, 0.26 * u, 0.32 * u);
    inked(cr, {0.95, 0.35, 0.4, 1}, 1.2);
    ellipse(cr, x - 0.09 * u, y - 0.24 * u, 0.06 * u, 0.09 * u);
    setColour(cr, {1, 1, 1, 0.7});
    cairo_fill(cr);
}

void glyphBelt(cairo_t* cr, double x, double y, double u) {
    roundedRect(cr, x - 0.48 * u, y - 0.1 * u, 0.96 * u, 0.2 * u, 0.05 * u);
    inked(cr, {0.55, 0.35, 0.2, 1}, 1.2);
    cairo_rectangle(cr, x - 0.14 * u, y - 0.16 * u, 0.28 * u, 0.32 * u);
    inked(cr, {0.95, 0.8, 0.2, 1}, 1.2);
}

void glyphCheck(cairo_t* cr, double x, double y, double u) {
    cairo_move_to(cr, x - 0.36 * u, y);
    cairo_line_to(cr, x - 0.1 * u, y + 0.26 * u);
    cairo_line_to(cr, x + 0.38 * u, y - 0.28 * u);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, {0.15, 0.45, 0.2, 1});
    cairo_set_line_width(cr, 0.2 * u);
    // The same path is stroked twice, and the difference in width makes the edge. At u 40 the
    // widths are 8 and 4.4, leaving 1.8 on each side.
    cairo_stroke_preserve(cr);
    setColour(cr, {1, 1, 1, 1});
    cairo_set_line_width(cr, 0.11 * u);
    cairo_stroke(cr);
}

void glyphCamera(cairo_t* cr, double x, double y, double u) {
    // The bump on top is painted before the case, which overlaps its lower edge by 0.04 u and
    // hides the seam.
    roundedRect(cr, x - 0.2 * u, y - 0.36 * u, 0.3 * u, 0.16 * u, 0.04 * u);
    inked(cr, {0.35, 0.35, 0.4, 1}, 1.2);
    roundedRect(cr, x - 0.48 * u, y - 0.24 * u, 0.96 * u, 0.6 * u, 0.1 * u);
    inked(cr, {0.35, 0.35, 0.4, 1}, 1.2);
    ellipse(cr, x, y + 0.06 * u, 0.22 * u, 0.22 * u);
    inked(cr, {0.75, 0.88, 1, 1}, 1.2);
    ellipse(cr, x - 0.06 * u, y, 0.06 * u, 0.06 * u);
    setColour(cr, {1, 1, 1, 0.9});
    cairo_fill(cr);
    ellipse(cr, x + 0.34 * u, y - 0.12 * u, 0.05 * u, 0.05 * u);
    setColour(cr, {1, 0.85, 0.2, 1});
    cairo_fill(cr);
}

void glyphEnvelope(cairo_t* cr, double x, double y, double u) {
    roundedRect(cr, x - 0.48 * u, y - 0.32 * u, 0.96 * u, 0.64 * u, 0.06 * u);
    inked(cr, {1, 0.97, 0.88, 1}, 1.2);
    // The flap is an open path and is only stroked, so no line joins its two upper ends.
    cairo_move_to(cr, x - 0.44 * u, y - 0.28 * u);
    cairo_line_to(cr, x, y + 0.06 * u);
    cairo_line_to(cr, x + 0.44 * u, y - 0.28 * u);
    setColour(cr, {0.8, 0.3, 0.3, 1});
    cairo_set_line_width(cr, 0.08 * u);
    cairo_stroke(cr);
}

void glyphBackArrow(cairo_t* cr, double x, double y, double u) {
    // A curved arrow going back: the shaft bends up and over, the head points left.
    cairo_move_to(cr, x + 0.38 * u, y + 0.36 * u);
    cairo_curve_to(cr, x + 0.46 * u, y - 0.1 * u, x + 0.2 * u, y - 0.24 * u, x - 0.14 * u, y - 0.16 * u);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, {0.45, 0.2, 0.1, 1});
    cairo_set_line_width(cr, 0.24 * u);
    cairo_stroke_preserve(cr);
    setColour(cr, {1, 1, 1, 1});
    cairo_set_line_width(cr, 0.13 * u);
    cairo_stroke(cr);
    // The head is painted after the shaft, because its base at -0.1 u must cover the shaft's round
    // end at -0.14 u.
    cairo_move_to(cr, x - 0.48 * u, y - 0.16 * u);
    cairo_line_to(cr, x - 0.1 * u, y - 0.42 * u);
    cairo_line_to(cr, x - 0.1 * u, y + 0.1 * u);
    cairo_close_path(cr);
    inked(cr, {1, 1, 1, 1}, 1.2);
}

using GlyphPainter = void (*)(cairo_t*, double, double, double);
// By Glyph, in its order; None paints nothing.
constexpr GlyphPainter kGlyphPainters[] = {nullptr,      glyphBody,      glyphEyes,     glyphShirt,    glyphScarf,
                                           glyphHat,     glyphBall,      glyphLandscape, glyphBelt,    glyphCheck,
                                           glyphBalloon, glyphCamera,    glyphEnvelope, glyphBackArrow};
// This ties the table to the enum only while BackArrow is the last glyph, and it checks the
// length, not the order. A new glyph needs its painter at the matching place.
static_assert(std::size(kGlyphPainters) == static_cast<size_t>(Glyph::BackArrow) + 1, "one painter per glyph");

}  // namespace

// The glyph is used directly as an index, so it must be one of the enum's named values.
void paintGlyph(cairo_t* cr, Glyph glyph, double cx, double cy, double s) {
    const GlyphPainter paint = kGlyphPainters[static_cast<int>(glyph)];
    if (!paint || s <= 0) return;
    cairo_save(cr);
    // Without this a path left by the caller would be inked as part of the glyph's first shape.
    // Cairo's save and restore do not cover the path, so the caller's path is gone afterwards.
    cairo_new_path(cr);
    paint(cr, cx, cy, s);
    // Brings back the caller's colour, line width, caps and joins, which the glyph painters change
    // freely.
    cairo_restore(cr);
}

}  // namespace assetgen
