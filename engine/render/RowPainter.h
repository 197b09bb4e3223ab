// Draws a run of planned copies and fills into a surface row by row.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/PixelKernels.h"

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A band of rows of a rectangle takes every draw that reaches it while the
// band is still in the cache (a frame larger than the cache is then written
// out once, not once a layer: a fade's colour over the window costs no pass
// of its own), and the pixels a later draw's opaque run covers are left
// out: a sprite's under an opaque one over it, as the background's.
// A pixel gets the draws it would get drawn op by op, minus those an
// opaque copy then overwrites, so the bytes are the same.
class RowPainter {
public:
    // True when paint() can draw `op`: a copy of its own pixels at their
    // size, unflipped (blended, modulated or not), or a fill of a rectangle.
    static bool draws(const DrawOp& op);

    // Draws `ops` (each one draws() accepts) in order into `out`, within
    // `rect` (inside `out`), over black when `overBlack`. `later` are the
    // ops drawn after these: those draws() accepts hide with their opaque
    // runs what `ops` would draw there. With `rgba`, each band's rows of
    // the rectangle are also written there as opaque RGBA once drawn, while
    // they are still in the cache (for a run that nothing is drawn over).
    // Keeps its buffers for the next call.
    void paint(const pixels::PixelRect& out, const SDL_Rect& rect, std::span<const DrawOp> ops,
               std::span<const DrawOp> later, bool overBlack, const pixels::PixelRect* rgba = nullptr);

private:
    struct Run {
        int from;
        int to;
    };
    // One op clipped to the rectangle: its rows [top, bottom), its columns
    // [left, right); `drawn` false for a later op that only hides.
    struct Layer {
        const DrawOp* op;
        int top, bottom, left, right;
        bool drawn;
        bool hides;
    };
    struct Part {
        int layer; // -1: the black under everything
        int y;
        int from;
        int to;
    };

    void addLayer(const DrawOp& op, const SDL_Rect& rect, bool drawn);
    // The columns of row `y` that `layer` may change, and those it makes opaque.
    Run shownOn(const Layer& layer, int y) const;
    Run hiddenBy(const Layer& layer, int y) const;
    // Adds the parts each layer shows on row `y`, topmost first.
    void planRow(int y, const SDL_Rect& rect, bool overBlack);
    void addShown(int layer, Run run);
    void cover(Run run);
    // Draws `part` at `to` (where its first pixel goes).
    void drawPart(const Part& part, std::uint32_t* to) const;

    std::vector<Layer> m_layers;
    std::vector<Part> m_parts;
    std::vector<Run> m_covered; // sorted, apart
    int m_row = 0;              // the row planRow plans
};

} // namespace engine
