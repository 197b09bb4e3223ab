// FramePainter: record a frame's draws, find what changed, redraw only that.
#include "engine/render/FramePainter.h"

#include "engine/render/PixelKernels.h"
#include "engine/render/RenderInternal.h"

#include <SDL.h>

#include <utility>

namespace engine {

namespace {

// Past this share of the window, one whole pass beats several clipped ones.
constexpr double kWholeAbove = 0.6;

// True when `op` overwrites every pixel of `rect` whatever lay under it.
bool coversOpaquely(const DrawOp& op, const SDL_Rect& rect)
{
    const bool plain = op.kind == DrawOp::Kind::Copy || op.kind == DrawOp::Kind::Fill;
    return plain && op.blend == SDL_BLENDMODE_NONE && op.dst.x <= rect.x && op.dst.y <= rect.y
           && op.dst.x + op.dst.w >= rect.x + rect.w && op.dst.y + op.dst.h >= rect.y + rect.h;
}

// The first op whose pixels can show in `rect`: the topmost one that covers
// it opaquely hides everything drawn before it (the clear too). Returns
// ops.size() when none covers it.
std::size_t firstShown(const std::vector<DrawOp>& ops, const SDL_Rect& rect)
{
    for (std::size_t i = ops.size(); i-- > 0;)
        if (coversOpaquely(ops[i], rect))
            return i;
    return ops.size();
}

} // namespace

FramePainter::FramePainter(RenderDevice::Impl& device) : m_device(device) {}

FramePainter::~FramePainter()
{
    releaseTarget();
}

void FramePainter::releaseTarget()
{
    if (m_target)
        SDL_DestroyTexture(m_target);
    m_target = nullptr;
    m_valid = false;
}

SDL_Texture* FramePainter::targetFor(int w, int h)
{
    if (m_device.surface)
        return nullptr;
    if (m_target && (w != m_width || h != m_height))
        releaseTarget();
    if (!m_target) {
        m_target = SDL_CreateTexture(m_device.renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_TARGET, w, h);
        m_valid = false;
        if (m_target)
            SDL_SetTextureBlendMode(m_target, SDL_BLENDMODE_NONE);
    }
    return m_target;
}

bool FramePainter::paint(const std::function<void()>& draws, bool everything)
{
    RenderDevice::Impl& d = m_device;
    const SDL_Point size = d.windowSize();
    const int w = size.x;
    const int h = size.y;
    if (w <= 0 || h <= 0)
        return false;
    SDL_Texture* target = targetFor(w, h);
    // Without a target a window's buffers do not keep the picture: a frame
    // that changes is drawn whole (one that does not is still skipped, the
    // window showing the last one presented).
    const bool kept = d.surface || target;
    if (w != m_width || h != m_height || d.cache->generation() != m_generation)
        m_valid = false;
    m_width = w;
    m_height = h;
    m_generation = d.cache->generation();
    // Planning needs only the target's size; the renderer switches to it
    // only for a frame that draws (a switch costs an accelerated renderer a
    // flush and its framebuffer state, on every idle frame otherwise).
    if (target)
        d.target = target, d.targetWidth = w, d.targetHeight = h;

    m_current.clear();
    d.cache->adoptPrepared();
    d.recording = &m_current;
    d.cache->holdUsedFromNow();
    draws();
    d.recording = nullptr;

    const SDL_Rect window{0, 0, w, h};
    DamageRegion damage;
    if (everything || !m_valid) {
        damage.add(window);
    } else {
        m_current.addChangesSince(m_previous, damage);
        m_current.wholeInexactOps(damage);
        damage.clipTo(window);
        // Several rectangles over most of the window become one pass over
        // it; a single one is already one pass (a slide's incoming scene, a
        // pop-up's shade), and stays as it is, its covering picture found.
        if (!kept || damage.rects().size() > 1)
            damage.growToWholeAbove(window, kept ? kWholeAbove : 0.0);
    }
    const bool drawn = !damage.empty();
    if (drawn) {
        if (target)
            d.switchTarget(target);
        redraw(damage);
        m_lastPixels = damage.area();
        m_lastDamage = damage;
    }
    d.cache->releaseHold();
    if (target) {
        d.target = nullptr, d.targetWidth = 0, d.targetHeight = 0;
        if (drawn) {
            d.switchTarget(nullptr);
            // A window's back buffer keeps nothing from one present to the
            // next, and a letterboxed window shows bars around the game's
            // picture: clear all of it (clearing ignores the viewport), then
            // copy the kept picture in.
            d.setDrawColor(SDL_Color{0, 0, 0, 255});
            SDL_RenderClear(d.renderer);
            SDL_RenderCopy(d.renderer, target, nullptr, nullptr);
            d.counts.draws += 2;
        }
    }
    std::swap(m_previous, m_current);
    m_valid = true;
    return drawn;
}

RgbaFrame& FramePainter::rgbaFrame()
{
    if (!m_rgba)
        m_rgba = std::make_unique<RgbaFrame>();
    return *m_rgba;
}

void FramePainter::redraw(const DamageRegion& region)
{
    RenderDevice::Impl& d = m_device;
    const std::vector<DrawOp>& ops = m_current.ops();
    const bool rows = d.drawsOwnRows();
    pixels::PixelRect rgba;
    if (rows && m_rgba)
        rgba = m_rgba->rowsFor(d.surface->w, d.surface->h);
    for (const SDL_Rect& rect : region.rects()) {
        SDL_RenderSetClipRect(d.renderer, &rect);
        const std::size_t first = firstShown(ops, rect);
        const bool overBlack = first == ops.size();
        if (rows)
            redrawRows(rect, overBlack ? 0 : first, overBlack, m_rgba ? &rgba : nullptr);
        else
            redrawInOrder(rect, overBlack ? 0 : first, overBlack);
    }
    SDL_RenderSetClipRect(d.renderer, nullptr);
}

void FramePainter::redrawInOrder(const SDL_Rect& rect, std::size_t first, bool overBlack)
{
    RenderDevice::Impl& d = m_device;
    const std::vector<DrawOp>& ops = m_current.ops();
    if (overBlack)
        fillBlack(rect);
    for (std::size_t i = first; i < ops.size(); ++i) {
        if (!SDL_HasIntersection(&ops[i].bounds, &rect))
            continue;
        // The covering op (a background) need not fill what the ops
        // over it cover opaquely.
        const auto above = i == first ? std::span<const DrawOp>(ops).subspan(i + 1) : std::span<const DrawOp>();
        d.execute(ops[i], rect, above);
    }
}

void FramePainter::redrawRows(const SDL_Rect& rect, std::size_t first, bool overBlack,
                              const pixels::PixelRect* rgba)
{
    RenderDevice::Impl& d = m_device;
    const std::span<const DrawOp> ops(m_current.ops());
    const pixels::PixelRect out = pixels::wholeSurface(d.surface);
    // Runs of ops the row painter draws go to it whole; SDL draws the others
    // (turned on triangles, scaled at draw time) between them, in order.
    for (std::size_t i = first; i < ops.size() || overBlack;) {
        std::size_t end = i;
        while (end < ops.size() && (RowPainter::draws(ops[end]) || !SDL_HasIntersection(&ops[end].bounds, &rect)))
            ++end;
        if (end > i || overBlack) {
            SDL_RenderFlush(d.renderer); // earlier draws land first
            // Only the last run's pixels are final: SDL draws over earlier ones.
            const bool last = end == ops.size();
            m_rows.paint(out, rect, ops.subspan(i, end - i), ops.subspan(end), overBlack, last ? rgba : nullptr);
            if (last && rgba)
                m_rgba->markWritten(rect);
            overBlack = false;
        }
        if (end < ops.size())
            d.execute(ops[end], rect);
        i = end + 1;
    }
}

void FramePainter::fillBlack(const SDL_Rect& rect)
{
    RenderDevice::Impl& d = m_device;
    d.setDrawBlend(SDL_BLENDMODE_NONE);
    d.setDrawColor(SDL_Color{0, 0, 0, 255});
    SDL_RenderFillRect(d.renderer, &rect);
    ++d.counts.draws;
}

} // namespace engine
