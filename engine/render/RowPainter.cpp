// RowPainter: a run of draws row by row, what later opaque runs cover left out.
#include "engine/render/RowPainter.h"

#include "engine/render/PixelBlend.h"

#include <algorithm>

namespace engine {

namespace {

// Rows drawn together: a band of a 4K window's rows (15 KB each) stays in
// a core's own cache while every layer over it is drawn, and each layer
// still reads long runs of its rows.
constexpr int kBandRows = 16;

bool plainBlend(SDL_BlendMode mode) { return mode == SDL_BLENDMODE_NONE || mode == SDL_BLENDMODE_BLEND; }

// True when `op` overwrites the pixels of its opaque runs (or of all its
// rectangle) whatever lay under them.
bool overwrites(const DrawOp& op)
{
    if (op.modulation < 255)
        return false;
    if (op.kind == DrawOp::Kind::Fill)
        return op.blend == SDL_BLENDMODE_NONE;
    return op.blend == SDL_BLENDMODE_NONE || op.spans;
}

const std::uint32_t* sourceRow(const DrawOp& op, int y)
{
    const auto* bytes = static_cast<const std::uint8_t*>(op.pixels->pixels);
    return reinterpret_cast<const std::uint32_t*>(bytes + std::size_t(y - op.dst.y) * std::size_t(op.pixels->pitch));
}

// What SDL fills an ARGB8888 surface with for an opaque colour.
std::uint32_t opaquePixel(const SDL_Color& c)
{
    return 0xFF000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | std::uint32_t(c.b);
}

} // namespace

bool RowPainter::draws(const DrawOp& op)
{
    if (!plainBlend(op.blend))
        return false;
    if (op.kind == DrawOp::Kind::Fill)
        return op.blend == SDL_BLENDMODE_NONE || op.color.a < 255;
    return op.kind == DrawOp::Kind::Copy && op.pixels && op.flip == 0 && op.dst.w == op.pixels->w
           && op.dst.h == op.pixels->h;
}

void RowPainter::paint(const pixels::PixelRect& out, const SDL_Rect& rect, std::span<const DrawOp> ops,
                       std::span<const DrawOp> later, bool overBlack, const pixels::PixelRect* rgba)
{
    const SDL_Rect bounds{0, 0, out.width, out.height};
    SDL_Rect area;
    if (!SDL_IntersectRect(&rect, &bounds, &area))
        return;
    m_layers.clear();
    for (const DrawOp& op : ops)
        addLayer(op, area, true);
    for (const DrawOp& op : later)
        if (draws(op) && overwrites(op))
            addLayer(op, area, false);
    for (int top = area.y; top < area.y + area.h; top += kBandRows) {
        m_parts.clear();
        const int bottom = std::min(area.y + area.h, top + kBandRows);
        for (int y = top; y < bottom; ++y)
            planRow(y, area, overBlack);
        // Each layer's parts of the band in one go, the bottom one first.
        std::stable_sort(m_parts.begin(), m_parts.end(),
                         [](const Part& a, const Part& b) { return a.layer < b.layer; });
        for (const Part& part : m_parts)
            drawPart(part, out.row(part.y) + part.from);
        if (rgba)
            for (int y = top; y < bottom; ++y)
                pixels::toOpaqueRgba(rgba->row(y) + area.x, out.row(y) + area.x, area.w);
    }
}

void RowPainter::addLayer(const DrawOp& op, const SDL_Rect& area, bool drawn)
{
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&op.dst, &area, &clipped))
        return;
    m_layers.push_back(Layer{&op, clipped.y, clipped.y + clipped.h, clipped.x, clipped.x + clipped.w, drawn,
                             overwrites(op)});
}

RowPainter::Run RowPainter::shownOn(const Layer& layer, int y) const
{
    const DrawOp& op = *layer.op;
    if (op.kind == DrawOp::Kind::Copy && op.blend == SDL_BLENDMODE_BLEND && op.spans) {
        // A blend leaves the transparent margins as they are.
        const pixels::RowSpan& s = op.spans[y - op.dst.y];
        return Run{std::max(layer.left, op.dst.x + s.left), std::min(layer.right, op.dst.x + s.right)};
    }
    return Run{layer.left, layer.right};
}

RowPainter::Run RowPainter::hiddenBy(const Layer& layer, int y) const
{
    const DrawOp& op = *layer.op;
    if (!layer.hides)
        return Run{0, 0};
    if (op.blend == SDL_BLENDMODE_NONE)
        return Run{layer.left, layer.right};
    const pixels::RowSpan& s = op.spans[y - op.dst.y];
    return Run{std::max(layer.left, op.dst.x + s.solidLeft), std::min(layer.right, op.dst.x + s.solidRight)};
}

void RowPainter::planRow(int y, const SDL_Rect& rect, bool overBlack)
{
    m_covered.clear();
    const int left = rect.x;
    const int right = rect.x + rect.w;
    m_row = y;
    for (std::size_t i = m_layers.size(); i-- > 0;) {
        const Layer& layer = m_layers[i];
        if (y < layer.top || y >= layer.bottom)
            continue;
        if (layer.drawn)
            addShown(int(i), shownOn(layer, y));
        if (!layer.hides)
            continue;
        cover(hiddenBy(layer, y));
        if (m_covered.size() == 1 && m_covered[0].from <= left && m_covered[0].to >= right)
            return; // nothing under this shows
    }
    if (overBlack)
        addShown(-1, Run{left, right});
}

void RowPainter::addShown(int layer, Run run)
{
    int x = run.from;
    for (const Run& c : m_covered) {
        if (x >= run.to)
            break;
        if (c.to <= x)
            continue;
        if (c.from >= run.to)
            break;
        if (c.from > x)
            m_parts.push_back(Part{layer, m_row, x, c.from});
        x = std::max(x, c.to);
    }
    if (x < run.to)
        m_parts.push_back(Part{layer, m_row, x, run.to});
}

void RowPainter::cover(Run run)
{
    if (run.from >= run.to)
        return;
    // The first run that ends at or after this one's start; every run from
    // there that starts at or before its end merges into it.
    auto first = std::lower_bound(m_covered.begin(), m_covered.end(), run.from,
                                  [](const Run& c, int from) { return c.to < from; });
    auto last = first;
    while (last != m_covered.end() && last->from <= run.to) {
        run.from = std::min(run.from, last->from);
        run.to = std::max(run.to, last->to);
        ++last;
    }
    first = m_covered.erase(first, last);
    m_covered.insert(first, run);
}

void RowPainter::drawPart(const Part& part, std::uint32_t* to) const
{
    const int y = part.y;
    const int n = part.to - part.from;
    if (part.layer < 0) {
        std::fill_n(to, n, 0xFF000000u);
        return;
    }
    const DrawOp& op = *m_layers[std::size_t(part.layer)].op;
    if (op.kind == DrawOp::Kind::Fill) {
        if (op.blend == SDL_BLENDMODE_NONE)
            std::fill_n(to, n, opaquePixel(op.color));
        else
            pixels::blendColorRow(to, n, op.color.r, op.color.g, op.color.b, op.color.a);
        return;
    }
    const int from = part.from - op.dst.x; // in the source row
    const std::uint32_t* src = sourceRow(op, y) + from;
    if (op.modulation < 255)
        pixels::blendModulated(to, src, n, op.modulation);
    else if (op.blend == SDL_BLENDMODE_BLEND && op.spans)
        pixels::blendSpan(to, src, op.spans[y - op.dst.y], from, from + n);
    else if (op.blend == SDL_BLENDMODE_BLEND)
        pixels::blendOver(to, src, n);
    else
        pixels::copyRow(to, src, n);
}

} // namespace engine
