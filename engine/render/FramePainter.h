// Draws a device's frames, redrawing only what changed since the last one.
#pragma once

#include "engine/render/DamageRegion.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RgbaFrame.h"
#include "engine/render/RowPainter.h"

#include <cstdint>
#include <functional>
#include <memory>

struct SDL_Texture;

namespace engine {

// Owned by its render device. Each frame's draws are recorded as a
// DrawList; the pixels where it differs from the last frame's list (old
// and new bounds of changed draws) are cleared to black and redrawn, each
// damaged rectangle clipped, from the draws that reach it. A device that
// owns its output surface keeps the picture there; a window's renderer
// keeps it in a window-sized target texture (the window's own buffers are
// undefined after a present), copied to the output each frame drawn.
class FramePainter {
public:
    explicit FramePainter(RenderDevice::Impl& device);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // As RenderDevice::drawFrame.
    bool paint(const std::function<void()>& draws, bool everything);
    // The next frame is drawn whole.
    void invalidate() { m_valid = false; }
    // Frees the target texture (before the renderer's textures go).
    void releaseTarget();
    std::int64_t lastPixels() const { return m_lastPixels; }
    const DamageRegion& lastDamage() const { return m_lastDamage; }
    // As RenderDevice::rgbaFrame: made on first use, written from then on.
    RgbaFrame& rgbaFrame();

private:
    // The target texture for a w x h output, made when missing or resized;
    // null when the output is the device's own surface or SDL cannot make one.
    SDL_Texture* targetFor(int w, int h);
    void redraw(const DamageRegion& region);
    // One rectangle from op `first` on (over black when `overBlack`): op by
    // op through the device, or row by row where the row painter can (then
    // also into `rgba`, when given, if the row painter draws its last run).
    void redrawInOrder(const SDL_Rect& rect, std::size_t first, bool overBlack);
    void redrawRows(const SDL_Rect& rect, std::size_t first, bool overBlack, const pixels::PixelRect* rgba);
    void fillBlack(const SDL_Rect& rect);

    RenderDevice::Impl& m_device;
    DrawList m_previous;
    DrawList m_current;
    RowPainter m_rows;
    std::unique_ptr<RgbaFrame> m_rgba;
    SDL_Texture* m_target = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::uint64_t m_generation = 0;
    bool m_valid = false;
    std::int64_t m_lastPixels = 0;
    DamageRegion m_lastDamage;
};

} // namespace engine
