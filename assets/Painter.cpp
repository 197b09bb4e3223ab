#include "Painter.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace assetgen {

Colour hsv(double hue, double sat, double val, double alpha) {
    hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
    const int sector = static_cast<int>(hue);
    const double f = hue - sector;
    const double p = val * (1 - sat), q = val * (1 - sat * f), t = val * (1 - sat * (1 - f));
    switch (sector) {
        case 0: return {val, t, p, alpha};
        case 1: return {q, val, p, alpha};
        case 2: return {p, val, t, alpha};
        case 3: return {p, q, val, alpha};
        case 4: return {t, p, val, alpha};
        default: return {val, p, q, alpha};
    }
}

Colour shade(Colour c, double factor) {
    if (factor <= 1.0) return {c.r * factor, c.g * factor, c.b * factor, c.a};
    const double k = factor - 1.0;
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

Colour itemColour(int n) {
    // Golden-angle steps keep consecutive items far apart on the hue circle;
    // the value cycles so that items 12 apart still differ.
    const double hue = std::fmod((n - 1) * 137.508, 360.0);
    const double val = (n % 3 == 0) ? 0.72 : (n % 3 == 1 ? 0.92 : 0.82);
    return hsv(hue, 0.62, val);
}

void setColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void fillPattern(cairo_t* cr, Colour base, int pattern) {
    setColour(cr, base);
    cairo_fill_preserve(cr);
    if (pattern == 0) return;
    cairo_save(cr);
    cairo_clip_preserve(cr);
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    const Colour dark = shade(base, 0.7);
    setColour(cr, pattern == 4 ? shade(base, 1.6) : dark);
    const double step = 12;
    if (pattern == 1) {
        for (double x = x1 - (y2 - y1); x < x2; x += step) {
            cairo_move_to(cr, x, y2);
            cairo_line_to(cr, x + (y2 - y1), y1);
        }
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    } else if (pattern == 2) {
        for (double y = y1 + 4; y < y2; y += step)
            for (double x = x1 + 4 + (static_cast<int>((y - y1) / step) % 2) * step / 2; x < x2; x += step) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, 2.6, 0, 2 * M_PI);
            }
        cairo_fill(cr);
    } else if (pattern == 3) {
        for (double y = y1; y < y2; y += step)
            for (double x = x1 + (static_cast<int>((y - y1) / step) % 2) * step; x < x2; x += 2 * step)
                cairo_rectangle(cr, x, y, step, step);
        setColour(cr, {dark.r, dark.g, dark.b, 0.55});
        cairo_fill(cr);
    } else {
        // Two-tone: a lighter lower half, blended in so no seam shows.
        const Colour light = shade(base, 1.45);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y1, 0, y2);
        cairo_pattern_add_color_stop_rgba(g, 0.3, light.r, light.g, light.b, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.8, light.r, light.g, light.b, 0.8);
        cairo_rectangle(cr, x1, y1, x2 - x1, y2 - y1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr);
}

void outline(cairo_t* cr, Colour base, double width) {
    setColour(cr, shade(base, 0.45));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

const std::string& chineseFamily() {
    static const std::string family = [] {
        std::string name;
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcLangSet* langs = nullptr;
        FcChar8* found = nullptr;
        // The best match may be any font at all: only one that covers Chinese counts.
        if (match && FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
            FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangEqual &&
            FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch)
            name = reinterpret_cast<const char*>(found);
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
        return name;
    }();
    return family;
}

namespace {

// Whether s holds a character of the CJK blocks (U+2E80 and up, below the
// surrogates): a lead byte E2 BA.. or E3 to ED in UTF-8.
bool hasCjk(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0xE3 && c <= 0xED) return true;
        if (c == 0xE2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0xBA) return true;
    }
    return false;
}

// Cairo's scaled fonts are shared by every thread that sets the same face
// and size, and its font cache is not safe to use from several threads at
// once: a font released by one thread while another draws its glyphs trips
// cairo's own check and aborts the generator. Every use of a font, from
// choosing it to the restore that lets it go, holds this lock.
std::mutex gFontLock;

void selectFont(cairo_t* cr, const std::string& s, double size) {
    const char* family = hasCjk(s) && !chineseFamily().empty() ? chineseFamily().c_str() : "DejaVu Sans";
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

double advance(cairo_t* cr, const std::string& s, double size) {
    const std::lock_guard<std::mutex> fonts(gFontLock);
    cairo_save(cr);
    selectFont(cr, s, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    cairo_restore(cr);
    return ext.x_advance;
}

thread_local std::vector<PlacedWord>* tWordLog = nullptr;

}  // namespace

void collectWords(std::vector<PlacedWord>* log) { tWordLog = log; }

void noteWord(cairo_t* cr, const std::string& s, double size, double room) {
    if (tWordLog) tWordLog->push_back({s, size, advance(cr, s, size), room});
}

double fitSize(cairo_t* cr, const std::string& s, double width, double maxSize) {
    double size = maxSize;
    while (size > kSmallestWord && advance(cr, s, size) > width) size -= 0.5;
    noteWord(cr, s, size, width);
    return size;
}

void text(cairo_t* cr, const std::string& s, double x, double y, double size, Colour c, Align align) {
    const std::lock_guard<std::mutex> fonts(gFontLock);
    cairo_save(cr);
    selectFont(cr, s, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    double left = x;
    if (align == Align::Centre) left = x - ext.x_advance / 2;
    if (align == Align::Right) left = x - ext.x_advance;
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, s.c_str());
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_set_line_width(cr, std::max(2.0, size / 5));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

void useBodyFrame(cairo_t* cr, double left, double top) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, 1, 0, 0, -1, -left, top);
    cairo_set_matrix(cr, &m);
}

namespace {
thread_local double tPixelScale = 1;
}  // namespace

void setPixelScale(double scale) { tPixelScale = scale; }
double pixelScale() { return tPixelScale; }

int pixelsFor(int points, double scale) { return std::max(1, static_cast<int>(std::lround(points * scale))); }

cairo_surface_t* render(int w, int h, const Paint& paint) {
    const int pw = pixelsFor(w, tPixelScale), ph = pixelsFor(h, tPixelScale);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    // The device scale maps design points onto the denser pixels exactly
    // (each side rounds on its own), and cairo keeps it under every matrix
    // the painters set; text and paths are drawn at the pixel size, sharp.
    cairo_surface_set_device_scale(s, static_cast<double>(pw) / w, static_cast<double>(ph) / h);
    cairo_t* cr = cairo_create(s);
    paint(cr);
    cairo_destroy(cr);
    return s;
}

void paintSurface(cairo_t* cr, cairo_surface_t* s, double x, double y, double k) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void paintFitted(cairo_t* cr, int w, int h, const Paint& paint, double x, double y, double bw, double bh) {
    cairo_surface_t* s = render(w, h, paint);
    const double k = std::min(bw / w, bh / h);
    paintSurface(cr, s, x + (bw - w * k) / 2, y + (bh - h * k) / 2, k);
    cairo_surface_destroy(s);
}
}  // namespace assetgen
