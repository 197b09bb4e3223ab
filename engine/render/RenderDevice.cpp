// RenderDevice: textured quads through SDL_Renderer.
//
// Contents:
//   creation         createSoftware, wrap, the destructor
//   planning         planTexture, planFill: a quad becomes a DrawOp (the
//                    exact SDL call, its source copy chosen from the
//                    CopyCache), drawn now or recorded for a FramePainter
//   executing        Impl::execute
//   drawing          clear, drawTexture, fillRect, drawFrame
//   targets, state   setTarget, readPixels, invalidateState, resetDeviceTextures
//
// Axis-aligned quads are snapped to whole pixels and, on the software
// renderer, drawn from copies pre-scaled to that size (see CopyCache.cpp);
// accelerated renderers scale for free and draw from the full texture with
// linear filtering.
#include "engine/render/RenderDevice.h"

#include "engine/render/FramePainter.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/PixelKernels.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

bool nearlyZero(float v, float scale) { return std::fabs(v) <= 1e-5f * std::max(1.0f, scale); }

std::uint8_t toByte(float unit)
{
    return std::uint8_t(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

// The whole pixels the vertices may touch, a pixel of margin around them.
SDL_Rect boundsOf(const std::array<SDL_Vertex, 4>& vertices)
{
    float minX = vertices[0].position.x, maxX = minX;
    float minY = vertices[0].position.y, maxY = minY;
    for (const SDL_Vertex& v : vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    const int left = int(std::floor(minX)) - 1;
    const int top = int(std::floor(minY)) - 1;
    return SDL_Rect{left, top, int(std::ceil(maxX)) + 1 - left, int(std::ceil(maxY)) + 1 - top};
}

// The quad (0, 0, w, h) through `m` as window vertices (y down).
std::array<SDL_Vertex, 4> quadVertices(const AffineTransform& m, float w, float h, float outH,
                                       SDL_Color colour)
{
    auto corner = [&](float x, float y, float u, float v) {
        const Vec2 p = m.apply(Vec2(x, y));
        return SDL_Vertex{SDL_FPoint{p.x, outH - p.y}, colour, SDL_FPoint{u, v}};
    };
    return {corner(0, 0, 0, 1), corner(w, 0, 1, 1), corner(w, h, 1, 0), corner(0, h, 0, 0)};
}

// The whole-pixel window rectangle (x right, y down) of an axis-aligned or
// quarter-turned quad.
SDL_Rect snappedRect(const AffineTransform& m, float w, float h, float outH)
{
    const Vec2 p0 = m.apply(Vec2(0, 0));
    const Vec2 p1 = m.apply(Vec2(w, h));
    const int left = int(std::lround(std::min(p0.x, p1.x)));
    const int right = int(std::lround(std::max(p0.x, p1.x)));
    const int top = int(std::lround(outH - std::max(p0.y, p1.y)));
    const int bottom = int(std::lround(outH - std::min(p0.y, p1.y)));
    return SDL_Rect{left, top, right - left, bottom - top};
}

// True when draws now go into the device's own surface, where it copies
// and blends pictures itself (SDL's blitters are several times slower).
bool drawsItself(const RenderDevice::Impl& d) { return d.surface && !d.target && d.cache->keepsPixels(); }

// True when the device can draw `op` from its pixels itself, modulated or
// not: a copy at their own size, not flipped.
bool fitsOwnDraw(const DrawOp& op)
{
    return op.pixels && op.kind == DrawOp::Kind::Copy && op.flip == 0 && op.dst.w == op.pixels->w
           && op.dst.h == op.pixels->h;
}

// The same, and not modulated: pixels copied or blended as they are.
bool fitsOwnCopy(const DrawOp& op) { return fitsOwnDraw(op) && op.modulation == 255; }

// What `op` draws from: the whole picture, or a scaled copy. The pixels
// when the device draws them itself, else the SDL texture (`viaSdl`:
// always the texture).
void useSource(RenderDevice::Impl& d, DrawOp& op, DeviceCopy& copy, const Texture::Impl& t, bool viaSdl)
{
    op.sourceId = copy.fullId;
    op.pixels = drawsItself(d) && !viaSdl ? t.surface : nullptr;
    op.spans = nullptr;
    op.source = op.pixels ? copy.full : d.cache->fullTexture(copy, t);
    op.src = op.pixels ? SDL_Rect{0, 0, 0, 0} : copy.area;
}

void useSource(RenderDevice::Impl& d, DrawOp& op, ScaledCopy& scaled, bool viaSdl)
{
    op.sourceId = scaled.id;
    op.pixels = drawsItself(d) && !viaSdl ? scaled.pixels : nullptr;
    op.spans = op.pixels && scaled.spans ? scaled.spans->data() : nullptr;
    op.source = op.pixels ? scaled.texture : d.cache->textureOf(scaled);
    op.src = SDL_Rect{0, 0, 0, 0};
}

// Texture coordinates of the whole picture moved into its part of an atlas page.
void intoArea(std::array<SDL_Vertex, 4>& vertices, const SDL_Rect& area)
{
    if (area.w <= 0)
        return;
    const float page = float(TextureAtlas::kPageSize);
    for (SDL_Vertex& v : vertices) {
        v.tex_coord.x = (float(area.x) + v.tex_coord.x * float(area.w)) / page;
        v.tex_coord.y = (float(area.y) + v.tex_coord.y * float(area.h)) / page;
    }
}

} // namespace

// --- creation ----------------------------------------------------------------

RenderDevice::Impl::Impl() = default;
RenderDevice::Impl::~Impl() = default;

RenderDevice::RenderDevice() : m_impl(std::make_unique<Impl>()) {}

RenderDevice::~RenderDevice()
{
    // Free every device texture while the SDL renderer still exists.
    m_impl->painter.reset();
    m_impl->cache.reset();
    if (m_impl->ownsRenderer && m_impl->renderer)
        SDL_DestroyRenderer(m_impl->renderer);
    if (m_impl->surface)
        SDL_FreeSurface(m_impl->surface);
}

std::unique_ptr<RenderDevice> RenderDevice::createSoftware(int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    Impl& d = *device->m_impl;
    d.renderer = renderer;
    d.surface = surface;
    d.ownsRenderer = true;
    d.software = true;
    d.cache = std::make_unique<CopyCache>(renderer, true);
    d.painter = std::make_unique<FramePainter>(d);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return device;
}

bool RenderDevice::resizeSurface(int width, int height)
{
    Impl& d = *m_impl;
    if (!d.surface || width <= 0 || height <= 0)
        return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        if (surface)
            SDL_FreeSurface(surface);
        return false;
    }
    // The copies belong to the old renderer: they go with it.
    const std::size_t budget = d.cache->budgetSet();
    d.painter.reset();
    d.cache.reset();
    SDL_DestroyRenderer(d.renderer);
    SDL_FreeSurface(d.surface);
    d.renderer = renderer;
    d.surface = surface;
    d.target = nullptr, d.targetWidth = 0, d.targetHeight = 0;
    d.cache = std::make_unique<CopyCache>(renderer, true);
    if (budget != 0)
        d.cache->setBudget(budget);
    d.painter = std::make_unique<FramePainter>(d);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    invalidateState();
    return true;
}

std::unique_ptr<RenderDevice> RenderDevice::wrap(SDL_Renderer* renderer)
{
    if (!renderer)
        return nullptr;
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    Impl& d = *device->m_impl;
    d.renderer = renderer;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        d.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    d.cache = std::make_unique<CopyCache>(renderer, false);
    if (!d.software)
        d.cache->useAtlas();
    d.painter = std::make_unique<FramePainter>(d);
    return device;
}

SDL_Renderer* RenderDevice::sdl() const { return m_impl->renderer; }

SDL_Point RenderDevice::Impl::windowSize() const
{
    SDL_Point size{0, 0};
    SDL_RenderGetLogicalSize(renderer, &size.x, &size.y);
    if (size.x <= 0 || size.y <= 0)
        SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
    return size;
}

int RenderDevice::Impl::outputHeight() const
{
    return target ? targetHeight : windowSize().y;
}

int RenderDevice::Impl::outputWidth() const
{
    return target ? targetWidth : windowSize().x;
}

bool RenderDevice::Impl::onOutput(const SDL_Rect& rect) const
{
    const SDL_Rect output{0, 0, outputWidth(), outputHeight()};
    return SDL_HasIntersection(&rect, &output);
}

int RenderDevice::outputWidth() const { return m_impl->outputWidth(); }

int RenderDevice::outputHeight() const { return m_impl->outputHeight(); }

std::uint64_t RenderDevice::generation() const { return m_impl->cache->generation(); }

// --- planning ----------------------------------------------------------------

namespace {

// An axis-aligned or quarter-turned quad as a whole-pixel copy; false when
// it must go through geometry (a quarter turn with no turned copy).
bool planCopy(RenderDevice::Impl& d, Texture::Impl& t, DeviceCopy& copy, const AffineTransform& m,
              float w, float h, std::uint8_t alpha, bool straight, DrawOp& op)
{
    const SDL_Rect dst = snappedRect(m, w, h, float(d.outputHeight()));
    if (!d.onOutput(dst)) {
        // Nothing to draw (a scene still outside the window makes no copies yet).
        op.bounds = SDL_Rect{0, 0, 0, 0};
        return true;
    }
    // The picture's top row is at node y = h (y up, window y down).
    int orientation = 0;
    if (straight) {
        orientation |= m.a < 0 ? kMirrorX : 0;
        orientation |= m.d < 0 ? kMirrorY : 0;
    } else {
        // Node x runs along window rows, node y along columns.
        orientation = kTranspose;
        orientation |= m.c > 0 ? kMirrorX : 0;
        orientation |= m.b > 0 ? kMirrorY : 0;
    }
    useSource(d, op, copy, t, false);
    op.modulation = alpha;
    bool unscaled = dst.w == t.surface->w && dst.h == t.surface->h;
    if (d.software && (!unscaled || orientation != 0 || alpha < 255)) {
        // SDL's software renderer draws a quarter-turned quad that covers a
        // screen rectangle from the wrong corner: always make a turned copy
        // for those.
        if (ScaledCopy* scaled = d.cache->scaledCopy(t, copy, dst.w, dst.h, orientation, alpha,
                                                     !straight)) {
            useSource(d, op, *scaled, false);
            orientation = 0;
            op.modulation = 255;
            unscaled = true;
        } else if (alpha < 255 && orientation == 0 && drawsItself(d)) {
            // An opacity that changes every frame (a fade): blended from the
            // picture at full opacity, resampled once to this size, with the
            // opacity applied as SDL's modulated blend does.
            ScaledCopy* plain = unscaled ? nullptr : d.cache->scaledCopy(t, copy, dst.w, dst.h, 0, 255, true);
            if (plain)
                useSource(d, op, *plain, false);
            unscaled = unscaled || plain;
        }
    }
    if (orientation & kTranspose)
        return false;
    op.kind = DrawOp::Kind::Copy;
    op.flip = orientation;
    op.dst = dst;
    op.bounds = dst;
    if (op.pixels && !fitsOwnDraw(op)) {
        // Scaled, flipped or modulated at draw time: SDL draws the whole picture.
        useSource(d, op, copy, t, true);
    }
    op.exactWhenClipped = !d.software || (unscaled && orientation == 0);
    return true;
}

// A turned or skewed quad: on the software renderer from a still turned
// copy where one is kept, else on two triangles.
void planTurned(RenderDevice::Impl& d, Texture::Impl& t, DeviceCopy& copy,
                const AffineTransform& m, float w, float h, std::uint8_t alpha, DrawOp& op)
{
    const float outH = float(d.outputHeight());
    const int texW = t.surface->w;
    const int texH = t.surface->h;
    if (!d.onOutput(boundsOf(quadVertices(m, w, h, outH, SDL_Color{})))) {
        op.bounds = SDL_Rect{0, 0, 0, 0};
        return;
    }
    if (d.software) {
        // SDL's software triangle filler is slow (and samples the nearest
        // texel): a still turned picture is drawn once, filtered, into a
        // copy that is then blitted at whole pixels.
        const float ux = m.a * w / float(texW), uy = -m.b * w / float(texW);
        const float vx = -m.c * h / float(texH), vy = m.d * h / float(texH);
        if (ScaledCopy* turned = d.cache->turnedCopy(t, copy, ux, uy, vx, vy, alpha)) {
            const Vec2 corner = m.apply(Vec2(0, h)); // the picture's top-left corner
            op.kind = DrawOp::Kind::Copy;
            useSource(d, op, *turned, false);
            op.blend = SDL_BLENDMODE_BLEND;
            op.modulation = 255;
            op.dst = SDL_Rect{int(std::lround(corner.x + turned->offsetX)),
                              int(std::lround(outH - corner.y + turned->offsetY)), turned->width,
                              turned->height};
            op.bounds = op.dst;
            return;
        }
    }
    useSource(d, op, copy, t, true); // SDL draws triangles
    op.modulation = alpha;
    if (d.software) {
        // The software triangle filler samples the nearest texel: give it a
        // copy about the size the quad covers, so shrinking stays smooth.
        const int sw = int(std::lround(std::hypot(m.a, m.b) * w));
        const int sh = int(std::lround(std::hypot(m.c, m.d) * h));
        if (sw > 0 && sh > 0 && (sw != texW || sh != texH || alpha < 255)) {
            if (ScaledCopy* scaled = d.cache->scaledCopy(t, copy, sw, sh, 0, alpha)) {
                useSource(d, op, *scaled, true);
                op.modulation = 255;
            }
        }
    }
    op.kind = DrawOp::Kind::Geometry;
    op.vertices = quadVertices(m, w, h, outH, SDL_Color{255, 255, 255, op.modulation});
    intoArea(op.vertices, op.src);
    op.bounds = boundsOf(op.vertices);
    op.exactWhenClipped = !d.software;
}

} // namespace

// --- executing ---------------------------------------------------------------

namespace {

// A translucent rectangle blended straight into the software output that
// this device owns. SDL's software renderer blends a filled rectangle about
// twenty times slower than this loop (a fade's full-window overlay at
// 1920x1080 costs it 11 ms). False when the fast path does not apply.
bool blendIntoOwnedSurface(RenderDevice::Impl& d, const SDL_Rect& rect, const SDL_Rect& clip,
                           SDL_Color color)
{
    SDL_Surface* surface = d.surface;
    if (!d.software || !surface || d.target || color.a == 255
        || surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    SDL_Rect inside;
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&rect, &bounds, &inside) || !SDL_IntersectRect(&inside, &clip, &clipped))
        return true;
    SDL_RenderFlush(d.renderer); // earlier draws land first
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return false;
    pixels::PixelRect area = pixels::wholeSurface(surface);
    area.pixels = area.row(clipped.y) + clipped.x;
    area.width = clipped.w;
    area.height = clipped.h;
    pixels::blendColor(area, color.r, color.g, color.b, color.a);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    return true;
}

} // namespace

namespace {

// An unscaled, unturned copy of `op`'s pixels into the device's own
// surface, copied or blended row by row. False when SDL must draw it.
// Ops over `area` that copy an opaque run of each of their rows.
std::vector<const DrawOp*> occludersOf(std::span<const DrawOp> above, const SDL_Rect& area)
{
    std::vector<const DrawOp*> found;
    for (const DrawOp& o : above)
        if (o.spans && fitsOwnCopy(o) && SDL_HasIntersection(&o.dst, &area))
            found.push_back(&o);
    return found;
}

// Copies row `y` of `op` over [x0, x1) of `to` (the window row), leaving
// out what `occluders` cover there with their opaque runs.
void copyAround(std::uint32_t* to, const std::uint32_t* from, int y, int x0, int x1, const DrawOp& op,
                const std::vector<const DrawOp*>& occluders, std::vector<std::pair<int, int>>& runs)
{
    runs.clear();
    for (const DrawOp* o : occluders) {
        if (y < o->dst.y || y >= o->dst.y + o->dst.h)
            continue;
        const pixels::RowSpan& s = o->spans[y - o->dst.y];
        const int a = std::max(x0, o->dst.x + s.solidLeft);
        const int b = std::min(x1, o->dst.x + s.solidRight);
        if (a < b)
            runs.emplace_back(a, b);
    }
    std::sort(runs.begin(), runs.end());
    int x = x0;
    auto copyTo = [&](int end) {
        if (end > x)
            pixels::copyRow(to + x, from + (x - op.dst.x), end - x);
    };
    for (const auto& [a, b] : runs) {
        copyTo(a);
        x = std::max(x, b);
    }
    copyTo(x1);
}

bool copyIntoOwnedSurface(RenderDevice::Impl& d, const DrawOp& op, const SDL_Rect& clip,
                          std::span<const DrawOp> above)
{
    const SDL_Surface* from = op.pixels;
    if (!fitsOwnDraw(op) || !drawsItself(d))
        return false;
    SDL_Surface* surface = d.surface;
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    SDL_Rect inside;
    SDL_Rect area;
    if (!SDL_IntersectRect(&op.dst, &bounds, &inside) || !SDL_IntersectRect(&inside, &clip, &area))
        return true;
    SDL_RenderFlush(d.renderer); // earlier draws land first
    const pixels::PixelRect out = pixels::wholeSurface(surface);
    const pixels::PixelRect in{static_cast<std::uint32_t*>(from->pixels), from->w, from->h,
                               std::size_t(from->pitch)};
    const bool blend = op.blend != SDL_BLENDMODE_NONE;
    if (!blend && !above.empty()) {
        const std::vector<const DrawOp*> occluders = occludersOf(above, area);
        if (!occluders.empty()) {
            std::vector<std::pair<int, int>> runs;
            for (int y = area.y; y < area.y + area.h; ++y)
                copyAround(out.row(y), in.row(y - op.dst.y), y, area.x, area.x + area.w, op, occluders, runs);
            return true;
        }
    }
    const int first = area.x - op.dst.x; // the first source column drawn
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::uint32_t* to = out.row(y) + area.x;
        const std::uint32_t* row = in.row(y - op.dst.y) + first;
        if (op.modulation < 255)
            pixels::blendModulated(to, row, area.w, op.modulation);
        else if (blend && op.spans)
            pixels::blendSpan(to, row, op.spans[y - op.dst.y], first, first + area.w);
        else if (blend)
            pixels::blendOver(to, row, area.w);
        else
            pixels::copyRow(to, row, area.w);
    }
    return true;
}

} // namespace

void RenderDevice::Impl::execute(const DrawOp& op, const SDL_Rect& clip, std::span<const DrawOp> above)
{
    switch (op.kind) {
    case DrawOp::Kind::Copy:
        if (copyIntoOwnedSurface(*this, op, clip, above))
            break;
        SDL_SetTextureBlendMode(op.source, op.blend);
        if (op.modulation < 255)
            SDL_SetTextureAlphaMod(op.source, op.modulation);
        ++counts.draws;
        if (op.flip == 0)
            SDL_RenderCopy(renderer, op.source, op.src.w > 0 ? &op.src : nullptr, &op.dst);
        else
            SDL_RenderCopyEx(renderer, op.source, op.src.w > 0 ? &op.src : nullptr, &op.dst, 0, nullptr,
                             SDL_RendererFlip(op.flip));
        if (op.modulation < 255)
            SDL_SetTextureAlphaMod(op.source, 255);
        break;
    case DrawOp::Kind::Geometry:
        SDL_SetTextureBlendMode(op.source, op.blend);
        ++counts.draws;
        SDL_RenderGeometry(renderer, op.source, op.vertices.data(), 4, kQuadIndices, 6);
        // SDL may turn geometry into a modulated copy and leave the modulation set.
        SDL_SetTextureAlphaMod(op.source, 255);
        SDL_SetTextureColorMod(op.source, 255, 255, 255);
        break;
    case DrawOp::Kind::Fill:
        if (blendIntoOwnedSurface(*this, op.dst, clip, op.color))
            break;
        setDrawBlend(op.blend);
        setDrawColor(op.color);
        ++counts.draws;
        SDL_RenderFillRect(renderer, &op.dst);
        break;
    case DrawOp::Kind::FillGeometry:
        setDrawBlend(op.blend);
        setDrawColor(op.color);
        ++counts.draws;
        SDL_RenderGeometry(renderer, nullptr, op.vertices.data(), 4, kQuadIndices, 6);
        break;
    }
}

void RenderDevice::Impl::submit(const DrawOp& op)
{
    if (op.bounds.w <= 0 || op.bounds.h <= 0)
        return;
    if (recording) {
        recording->add(op);
        return;
    }
    const SDL_Rect everywhere{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX, INT32_MAX};
    execute(op, everywhere);
}

void RenderDevice::Impl::switchTarget(SDL_Texture* to)
{
    ++counts.targetSwitches;
    SDL_SetRenderTarget(renderer, to);
}

void RenderDevice::Impl::setDrawColor(SDL_Color color)
{
    if (colorKnown && color.r == drawColor.r && color.g == drawColor.g && color.b == drawColor.b
        && color.a == drawColor.a)
        return;
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    drawColor = color;
    colorKnown = true;
}

void RenderDevice::Impl::setDrawBlend(SDL_BlendMode mode)
{
    if (mode == drawBlend)
        return;
    SDL_SetRenderDrawBlendMode(renderer, mode);
    drawBlend = mode;
}

// --- drawing -----------------------------------------------------------------

void RenderDevice::clear(Color4B color)
{
    m_impl->setDrawColor(SDL_Color{color.r, color.g, color.b, color.a});
    ++m_impl->counts.draws;
    SDL_RenderClear(m_impl->renderer);
}

void RenderDevice::drawTexture(Texture& texture, const AffineTransform& toWindow, Size size,
                               float opacity)
{
    if (opacity <= 0 || size.width <= 0 || size.height <= 0)
        return;
    Impl& d = *m_impl;
    Texture::Impl& t = texture.impl();
    DeviceCopy* copy = d.cache->copyOf(t);
    if (!copy)
        return;
    const std::uint8_t alpha = toByte(opacity);
    if (alpha == 0)
        return;
    const AffineTransform& m = toWindow;
    DrawOp op;
    op.blend = t.alpha || alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    const bool straight = nearlyZero(m.b, std::fabs(m.a)) && nearlyZero(m.c, std::fabs(m.d));
    const bool quarterTurn = !straight && nearlyZero(m.a, std::fabs(m.b))
                             && nearlyZero(m.d, std::fabs(m.c));
    if (!((straight || quarterTurn)
          && planCopy(d, t, *copy, m, size.width, size.height, alpha, straight, op)))
        planTurned(d, t, *copy, m, size.width, size.height, alpha, op);
    d.submit(op);
}

void RenderDevice::fillRect(const AffineTransform& toWindow, Size size, Color4B color)
{
    if (color.a == 0 || size.width <= 0 || size.height <= 0)
        return;
    Impl& d = *m_impl;
    const float outH = float(d.outputHeight());
    const AffineTransform& m = toWindow;
    DrawOp op;
    op.blend = color.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    op.color = SDL_Color{color.r, color.g, color.b, color.a};
    if (nearlyZero(m.b, std::fabs(m.a)) && nearlyZero(m.c, std::fabs(m.d))) {
        op.kind = DrawOp::Kind::Fill;
        op.dst = snappedRect(m, size.width, size.height, outH);
        op.bounds = op.dst;
    } else {
        op.kind = DrawOp::Kind::FillGeometry;
        op.vertices = quadVertices(m, size.width, size.height, outH, op.color);
        op.bounds = boundsOf(op.vertices);
        op.exactWhenClipped = !d.software;
    }
    d.submit(op);
}

bool RenderDevice::drawFrame(const std::function<void()>& draws, bool everything)
{
    return m_impl->painter->paint(draws, everything);
}

void RenderDevice::prepareCopies(const std::function<void()>& draws)
{
    Impl& d = *m_impl;
    if (!d.software || !d.copiesAhead)
        return; // scaled copies are the software renderer's
    DrawList planned;
    DrawList* recording = d.recording;
    d.recording = &planned;
    d.cache->setPreparing(true);
    draws();
    d.cache->setPreparing(false);
    d.recording = recording;
}

void RenderDevice::setCopiesAhead(bool ahead) { m_impl->copiesAhead = ahead; }

void RenderDevice::setPaintsRows(bool rows) { m_impl->paintsRows = rows; }

bool RenderDevice::Impl::drawsOwnRows() const
{
    return paintsRows && drawsItself(*this) && surface->format->format == SDL_PIXELFORMAT_ARGB8888
           && !SDL_MUSTLOCK(surface);
}

void RenderDevice::invalidateFrame() { m_impl->painter->invalidate(); }

std::int64_t RenderDevice::lastFramePixels() const { return m_impl->painter->lastPixels(); }

const std::vector<SDL_Rect>& RenderDevice::lastFrameRects() const { return m_impl->painter->lastDamage().rects(); }

SDL_Surface* RenderDevice::outputSurface() const { return m_impl->surface; }

RgbaFrame& RenderDevice::rgbaFrame() { return m_impl->painter->rgbaFrame(); }

// --- targets and state -------------------------------------------------------

void RenderDevice::setTarget(SDL_Texture* target, int width, int height)
{
    m_impl->switchTarget(target);
    m_impl->target = target;
    m_impl->targetWidth = target ? width : 0;
    m_impl->targetHeight = target ? height : 0;
}

Image RenderDevice::readPixels() const
{
    int w = 0;
    int h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(m_impl->renderer))
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
    if (w <= 0 || h <= 0)
        return Image();
    Image image(w, h);
    if (SDL_RenderReadPixels(m_impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.data(),
                             w * 4)
        != 0)
        return Image();
    return image;
}

void RenderDevice::invalidateState()
{
    m_impl->colorKnown = false;
    m_impl->drawBlend = SDL_BLENDMODE_INVALID;
}

void RenderDevice::resetDeviceTextures()
{
    m_impl->painter->releaseTarget();
    m_impl->cache->reset();
    m_impl->painter->invalidate();
}

std::size_t RenderDevice::scaledCopyCount() const { return m_impl->cache->scaledCount(); }

std::size_t RenderDevice::scaledCopyBytes() const { return m_impl->cache->scaledBytes(); }

void RenderDevice::setScaledCopyBudget(std::size_t bytes) { m_impl->cache->setBudget(bytes); }

void RenderDevice::freezeCopies(bool frozen) { m_impl->cache->setFrozen(frozen); }

bool RenderDevice::isSoftware() const { return m_impl->software; }

RenderDevice::Counts RenderDevice::counts() const
{
    Counts counts = m_impl->counts;
    counts.uploads = m_impl->cache->uploads();
    return counts;
}

bool RenderDevice::isOffscreen() const { return m_impl->surface != nullptr; }

} // namespace engine
