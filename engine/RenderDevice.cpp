// RenderDevice: textured quads through SDL_Renderer.
//
// Contents:
//   device copies    copyOf, scaledCopy, turnedCopy, keep, trimScaled
//                    (textures pre-scaled to the size they are drawn at,
//                    a few per texture, bounded by a byte budget)
//   creation         createSoftware, wrap, the destructor
//   drawing          clear, drawTexture, fillRect
//   targets, state   setTarget, readPixels, invalidateState, resetDeviceTextures
//
// Why pre-scaled copies: SDL's software renderer copies an unscaled picture
// about ten times faster than it scales one at draw time; a picture with
// alpha modulation falls into the same slow blitter, and its triangle filler
// is slower still. So axis-aligned quads are snapped to whole pixels and
// drawn from a copy resampled once (with SDL's own linear filter) to exactly
// that pixel size, mirrored or quarter-turned as drawn and with the opacity
// applied; turned or skewed quads from a copy filtered once into their
// bounding box. A copy is made the second time its size is asked for (the
// first for a texture at once), so animated sprites fall back to SDL's own
// scaling, modulation and SDL_RenderGeometry rather than resampling every
// frame. Accelerated renderers scale for free: they draw from the full
// texture with linear filtering.
#include "engine/RenderDevice.h"

#include "engine/RenderInternal.h"
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Scaled copies kept per texture and device; the oldest goes first.
constexpr std::size_t kScaledPerTexture = 4;

std::uint32_t* pixelRow(SDL_Surface* surface, int y)
{
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels)
                                            + std::size_t(y) * surface->pitch);
}

std::uint64_t sizeKey(int w, int h, int orientation, std::uint8_t alpha)
{
    return (std::uint64_t(w) << 42) | (std::uint64_t(h) << 20) | (std::uint64_t(alpha) << 4)
           | std::uint64_t(orientation) | 1u << 3;
}

// Multiplies every pixel's alpha by alpha / 255, as SDL's alpha modulation does.
void bakeAlpha(SDL_Surface* surface, std::uint8_t alpha)
{
    for (int y = 0; y < surface->h; ++y) {
        std::uint32_t* row = pixelRow(surface, y);
        for (int x = 0; x < surface->w; ++x) {
            const std::uint32_t a = ((row[x] >> 24) * alpha + 127) / 255;
            row[x] = (row[x] & 0x00FFFFFFu) | (a << 24);
        }
    }
}

// `source` (h x w) turned into a new w x h surface: rows become columns.
SDL_Surface* transposed(SDL_Surface* source)
{
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, source->h, source->w, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    for (int y = 0; y < out->h; ++y) {
        std::uint32_t* row = pixelRow(out, y);
        for (int x = 0; x < out->w; ++x)
            row[x] = pixelRow(source, x)[y];
    }
    return out;
}

void mirror(SDL_Surface* surface, int orientation)
{
    const int w = surface->w;
    const int h = surface->h;
    if (orientation & kMirrorX) {
        for (int y = 0; y < h; ++y)
            std::reverse(pixelRow(surface, y), pixelRow(surface, y) + w);
    }
    if (orientation & kMirrorY) {
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(pixelRow(surface, y), pixelRow(surface, y) + w,
                             pixelRow(surface, h - 1 - y));
    }
}

bool nearlyZero(float v, float scale) { return std::fabs(v) <= 1e-5f * std::max(1.0f, scale); }

std::uint8_t toByte(float unit)
{
    return std::uint8_t(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// --- device copies -----------------------------------------------------------

DeviceCopy* RenderDevice::Impl::copyOf(Texture::Impl& texture)
{
    if (!texture.surface)
        return nullptr;
    auto it = std::find_if(texture.copies.begin(), texture.copies.end(),
                           [this](const DeviceCopy& c) { return c.device == this; });
    if (it != texture.copies.end()) {
        if (it->generation == generation && it->full)
            return &*it;
        texture.dropCopiesOn(this);
    }
    SDL_Texture* full = SDL_CreateTextureFromSurface(renderer, texture.surface);
    if (!full)
        return nullptr;
    SDL_SetTextureScaleMode(full, SDL_ScaleModeLinear);
    DeviceCopy copy;
    copy.device = this;
    copy.generation = generation;
    copy.full = full;
    texture.copies.push_back(std::move(copy));
    textures.insert(&texture);
    return &texture.copies.back();
}

SDL_Texture* RenderDevice::Impl::scaledCopy(Texture::Impl& texture, DeviceCopy& copy, int w, int h,
                                            int orientation, std::uint8_t alpha, bool always)
{
    for (ScaledCopy& s : copy.scaled) {
        if (!s.turned && s.width == w && s.height == h && s.orientation == orientation
            && s.alpha == alpha) {
            s.lastUse = ++useClock;
            return s.texture;
        }
    }
    if (!makeNow(copy, sizeKey(w, h, orientation, alpha), pictureBytes(w, h), always))
        return nullptr;

    // Resample in the picture's own orientation (SDL's linear filter, as
    // its renderer scales), then turn and mirror.
    const bool transpose = (orientation & kTranspose) != 0;
    SDL_Surface* resampled = SDL_CreateRGBSurfaceWithFormat(0, transpose ? h : w, transpose ? w : h,
                                                            32, SDL_PIXELFORMAT_ARGB8888);
    if (!resampled)
        return nullptr;
    const bool sameSize = resampled->w == texture.surface->w && resampled->h == texture.surface->h;
    const int made = sameSize ? SDL_BlitSurface(texture.surface, nullptr, resampled, nullptr)
                              : SDL_SoftStretchLinear(texture.surface, nullptr, resampled, nullptr);
    if (made != 0) {
        SDL_FreeSurface(resampled);
        return nullptr;
    }
    if (transpose) {
        SDL_Surface* turned = transposed(resampled);
        SDL_FreeSurface(resampled);
        resampled = turned;
        if (!resampled)
            return nullptr;
    }
    mirror(resampled, orientation);
    if (alpha < 255)
        bakeAlpha(resampled, alpha);
    ScaledCopy entry;
    entry.width = w;
    entry.height = h;
    entry.orientation = orientation;
    entry.alpha = alpha;
    return keep(copy, entry, resampled);
}

bool RenderDevice::Impl::makeNow(DeviceCopy& copy, std::uint64_t key, std::size_t bytes,
                                 bool always)
{
    if (bytes > scaledBudget / 4)
        return false;
    const bool askedBefore = std::find(copy.recentMisses.begin(), copy.recentMisses.end(), key)
                             != copy.recentMisses.end();
    if (always || copy.scaled.empty() || askedBefore)
        return true;
    copy.recentMisses[copy.nextMiss] = key;
    copy.nextMiss = (copy.nextMiss + 1) % copy.recentMisses.size();
    return false;
}

SDL_Texture* RenderDevice::Impl::keep(DeviceCopy& copy, ScaledCopy entry, SDL_Surface* pixels)
{
    SDL_Texture* uploaded = SDL_CreateTextureFromSurface(renderer, pixels);
    SDL_FreeSurface(pixels);
    if (!uploaded)
        return nullptr;
    SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeNearest);
    if (copy.scaled.size() >= kScaledPerTexture) {
        auto oldest = std::min_element(copy.scaled.begin(), copy.scaled.end(),
                                       [](const ScaledCopy& a, const ScaledCopy& b) {
                                           return a.lastUse < b.lastUse;
                                       });
        SDL_DestroyTexture(oldest->texture);
        scaledBytes -= pictureBytes(oldest->width, oldest->height);
        copy.scaled.erase(oldest);
    }
    entry.texture = uploaded;
    entry.lastUse = ++useClock;
    copy.scaled.push_back(entry);
    scaledBytes += pictureBytes(entry.width, entry.height);
    trimScaled();
    return uploaded;
}

const ScaledCopy* RenderDevice::Impl::turnedCopy(Texture::Impl& texture, DeviceCopy& copy, float ux,
                                                 float uy, float vx, float vy, std::uint8_t alpha)
{
    for (ScaledCopy& s : copy.scaled) {
        if (s.turned && s.ux == ux && s.uy == uy && s.vx == vx && s.vy == vy && s.alpha == alpha) {
            s.lastUse = ++useClock;
            return &s;
        }
    }
    const SDL_Surface* src = texture.surface;
    const float tw = float(src->w);
    const float th = float(src->h);
    const float det = ux * vy - vx * uy;
    if (std::fabs(det) < 1e-6f)
        return nullptr;
    // The copy covers the turned picture's bounding box.
    const float xs[4] = {0, tw * ux, th * vx, tw * ux + th * vx};
    const float ys[4] = {0, tw * uy, th * vy, tw * uy + th * vy};
    const float minX = *std::min_element(xs, xs + 4);
    const float minY = *std::min_element(ys, ys + 4);
    const int w = int(std::ceil(*std::max_element(xs, xs + 4) - minX));
    const int h = int(std::ceil(*std::max_element(ys, ys + 4) - minY));
    if (w <= 0 || h <= 0)
        return nullptr;
    std::uint64_t key = 0x9E3779B97F4A7C15ull;
    for (float f : {ux, uy, vx, vy, float(alpha)}) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        key = (key ^ bits) * 0x100000001B3ull;
    }
    key |= 1; // never the empty slot
    if (!makeNow(copy, key, pictureBytes(w, h), false))
        return nullptr;

    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    // Each pixel centre mapped back into the picture and sampled
    // bilinearly with premultiplied colour (no dark fringes); texels
    // outside the picture are transparent, which smooths the edges.
    const float iux = vy / det, ivx = -vx / det, iuy = -uy / det, ivy = ux / det;
    auto texel = [src](int x, int y) -> std::uint32_t {
        if (x < 0 || y < 0 || x >= src->w || y >= src->h)
            return 0;
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels)
                                                      + std::size_t(y) * src->pitch)[x];
    };
    for (int j = 0; j < h; ++j) {
        std::uint32_t* row = pixelRow(out, j);
        for (int i = 0; i < w; ++i) {
            const float sx = minX + float(i) + 0.5f;
            const float sy = minY + float(j) + 0.5f;
            const float u = iux * sx + ivx * sy - 0.5f;
            const float v = iuy * sx + ivy * sy - 0.5f;
            if (u < -1 || v < -1 || u > tw || v > th) {
                row[i] = 0;
                continue;
            }
            const int x0 = int(std::floor(u));
            const int y0 = int(std::floor(v));
            const float fx = u - float(x0);
            const float fy = v - float(y0);
            const std::uint32_t p[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1),
                                        texel(x0 + 1, y0 + 1)};
            const float wt[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            float a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                const float pa = float(p[k] >> 24) * wt[k];
                a += pa;
                r += float((p[k] >> 16) & 0xFF) * pa;
                g += float((p[k] >> 8) & 0xFF) * pa;
                b += float(p[k] & 0xFF) * pa;
            }
            if (a < 0.5f) {
                row[i] = 0;
                continue;
            }
            const float scaledA = a * float(alpha) / 255.0f;
            row[i] = (std::uint32_t(std::lround(scaledA)) << 24)
                     | (std::uint32_t(std::lround(r / a)) << 16)
                     | (std::uint32_t(std::lround(g / a)) << 8) | std::uint32_t(std::lround(b / a));
        }
    }
    ScaledCopy entry;
    entry.width = w;
    entry.height = h;
    entry.alpha = alpha;
    entry.turned = true;
    entry.ux = ux, entry.uy = uy, entry.vx = vx, entry.vy = vy;
    entry.offsetX = minX;
    entry.offsetY = minY;
    if (!keep(copy, entry, out))
        return nullptr;
    return &copy.scaled.back();
}

void RenderDevice::Impl::trimScaled()
{
    while (scaledBytes > scaledBudget) {
        DeviceCopy* victimCopy = nullptr;
        std::size_t victimIndex = 0;
        std::uint64_t oldest = UINT64_MAX;
        for (Texture::Impl* texture : textures) {
            for (DeviceCopy& copy : texture->copies) {
                if (copy.device != this)
                    continue;
                for (std::size_t i = 0; i < copy.scaled.size(); ++i) {
                    if (copy.scaled[i].lastUse < oldest) {
                        oldest = copy.scaled[i].lastUse;
                        victimCopy = &copy;
                        victimIndex = i;
                    }
                }
            }
        }
        if (!victimCopy)
            return;
        ScaledCopy& victim = victimCopy->scaled[victimIndex];
        SDL_DestroyTexture(victim.texture);
        scaledBytes -= pictureBytes(victim.width, victim.height);
        victimCopy->scaled.erase(victimCopy->scaled.begin() + std::ptrdiff_t(victimIndex));
    }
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

// --- creation ----------------------------------------------------------------

RenderDevice::RenderDevice() : m_impl(std::make_unique<Impl>()) {}

RenderDevice::~RenderDevice()
{
    // Free every device copy while the SDL renderer still exists.
    std::vector<Texture::Impl*> holders(m_impl->textures.begin(), m_impl->textures.end());
    for (Texture::Impl* texture : holders)
        texture->dropCopiesOn(m_impl.get());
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
    device->m_impl->renderer = renderer;
    device->m_impl->surface = surface;
    device->m_impl->ownsRenderer = true;
    device->m_impl->software = true;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return device;
}

std::unique_ptr<RenderDevice> RenderDevice::wrap(SDL_Renderer* renderer)
{
    if (!renderer)
        return nullptr;
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->m_impl->renderer = renderer;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        device->m_impl->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return device;
}

SDL_Renderer* RenderDevice::sdl() const { return m_impl->renderer; }

namespace {

// The size drawing happens in: the logical size when the window scales a
// picture of its own size into itself, else the output's pixels.
SDL_Point drawingSize(SDL_Renderer* renderer)
{
    SDL_Point size{0, 0};
    SDL_RenderGetLogicalSize(renderer, &size.x, &size.y);
    if (size.x <= 0 || size.y <= 0)
        SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
    return size;
}

} // namespace

int RenderDevice::outputWidth() const
{
    return m_impl->target ? m_impl->targetWidth : drawingSize(m_impl->renderer).x;
}

int RenderDevice::outputHeight() const
{
    return m_impl->target ? m_impl->targetHeight : drawingSize(m_impl->renderer).y;
}

std::uint64_t RenderDevice::generation() const { return m_impl->generation; }

// --- drawing -----------------------------------------------------------------

void RenderDevice::clear(Color4B color)
{
    m_impl->setDrawColor(SDL_Color{color.r, color.g, color.b, color.a});
    SDL_RenderClear(m_impl->renderer);
}

void RenderDevice::drawTexture(Texture& texture, const AffineTransform& toWindow, Size size,
                               float opacity)
{
    if (opacity <= 0 || size.width <= 0 || size.height <= 0)
        return;
    Impl& d = *m_impl;
    Texture::Impl& t = texture.impl();
    DeviceCopy* copy = d.copyOf(t);
    if (!copy)
        return;
    const std::uint8_t alpha = toByte(opacity);
    if (alpha == 0)
        return;
    const bool blend = t.alpha || alpha < 255;
    const float outH = float(outputHeight());
    const int texW = t.surface->w;
    const int texH = t.surface->h;
    const AffineTransform& m = toWindow;
    const float w = size.width;
    const float h = size.height;

    const bool straight = nearlyZero(m.b, std::fabs(m.a)) && nearlyZero(m.c, std::fabs(m.d));
    const bool quarterTurn = !straight && nearlyZero(m.a, std::fabs(m.b))
                             && nearlyZero(m.d, std::fabs(m.c));
    if (straight || quarterTurn) {
        // A whole-pixel rectangle on the window (x right, y down).
        const Vec2 p0 = m.apply(Vec2(0, 0));
        const Vec2 p1 = m.apply(Vec2(w, h));
        const int left = int(std::lround(std::min(p0.x, p1.x)));
        const int right = int(std::lround(std::max(p0.x, p1.x)));
        const int top = int(std::lround(outH - std::max(p0.y, p1.y)));
        const int bottom = int(std::lround(outH - std::min(p0.y, p1.y)));
        const int dw = right - left;
        const int dh = bottom - top;
        if (dw <= 0 || dh <= 0)
            return;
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
        SDL_Texture* source = copy->full;
        std::uint8_t modulation = alpha;
        if (d.software && (dw != texW || dh != texH || orientation != 0 || alpha < 255)) {
            // SDL's software renderer draws a quarter-turned quad that
            // covers a screen rectangle from the wrong corner: always make a
            // turned copy for those.
            if (SDL_Texture* scaled = d.scaledCopy(t, *copy, dw, dh, orientation, alpha,
                                                   quarterTurn)) {
                source = scaled;
                orientation = 0;
                modulation = 255;
            }
        }
        if (!(orientation & kTranspose)) {
            SDL_SetTextureBlendMode(source, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            if (modulation < 255)
                SDL_SetTextureAlphaMod(source, modulation);
            const SDL_Rect dst{left, top, dw, dh};
            if (orientation == 0)
                SDL_RenderCopy(d.renderer, source, nullptr, &dst);
            else
                SDL_RenderCopyEx(d.renderer, source, nullptr, &dst, 0, nullptr,
                                 SDL_RendererFlip(orientation));
            if (modulation < 255)
                SDL_SetTextureAlphaMod(source, 255);
            return;
        }
    }

    // Turned or skewed: two triangles.
    if (d.software) {
        // SDL's software triangle filler is slow (and samples the nearest
        // texel): a still turned picture is drawn once, filtered, into a
        // copy that is then blitted at whole pixels.
        const float ux = m.a * w / float(texW), uy = -m.b * w / float(texW);
        const float vx = -m.c * h / float(texH), vy = m.d * h / float(texH);
        if (const ScaledCopy* turned = d.turnedCopy(t, *copy, ux, uy, vx, vy, alpha)) {
            const Vec2 corner = m.apply(Vec2(0, h)); // the picture's top-left corner
            const SDL_Rect dst{int(std::lround(corner.x + turned->offsetX)),
                               int(std::lround(outH - corner.y + turned->offsetY)), turned->width,
                               turned->height};
            SDL_SetTextureBlendMode(turned->texture, SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(d.renderer, turned->texture, nullptr, &dst);
            return;
        }
    }
    SDL_Texture* source = copy->full;
    std::uint8_t modulation = alpha;
    if (d.software) {
        // The software triangle filler samples the nearest texel: give it a
        // copy about the size the quad covers, so shrinking stays smooth.
        const int sw = int(std::lround(std::hypot(m.a, m.b) * w));
        const int sh = int(std::lround(std::hypot(m.c, m.d) * h));
        if (sw > 0 && sh > 0 && (sw != texW || sh != texH || alpha < 255)) {
            if (SDL_Texture* scaled = d.scaledCopy(t, *copy, sw, sh, 0, alpha)) {
                source = scaled;
                modulation = 255;
            }
        }
    }
    const SDL_Color colour{255, 255, 255, modulation};
    auto corner = [&](float x, float y, float u, float v) {
        const Vec2 p = m.apply(Vec2(x, y));
        return SDL_Vertex{SDL_FPoint{p.x, outH - p.y}, colour, SDL_FPoint{u, v}};
    };
    const SDL_Vertex vertices[4] = {corner(0, 0, 0, 1), corner(w, 0, 1, 1), corner(w, h, 1, 0),
                                    corner(0, h, 0, 0)};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(source, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(d.renderer, source, vertices, 4, kIndices, 6);
    // SDL may turn geometry into a modulated copy and leave the modulation set.
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureColorMod(source, 255, 255, 255);
}

namespace {

// A translucent rectangle blended straight into the software output that
// this device owns. SDL's software renderer blends a filled rectangle about
// twenty times slower than this loop (a fade's full-window overlay at
// 1920x1080 costs it 11 ms). False when the fast path does not apply.
bool blendIntoOwnedSurface(RenderDevice::Impl& d, SDL_Rect rect, Color4B color)
{
    SDL_Surface* surface = d.surface;
    if (!d.software || !surface || d.target || color.a == 255 ||
        surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&rect, &bounds, &clipped)) return true;
    SDL_RenderFlush(d.renderer); // earlier draws land first
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    // Two channels at a time in 16-bit lanes: (alpha, green) and (red, blue).
    const std::uint32_t keep = 255u - color.a;
    const std::uint32_t addAG = ((255u * color.a) << 16) | (std::uint32_t(color.g) * color.a);
    const std::uint32_t addRB = ((std::uint32_t(color.r) * color.a) << 16) | (std::uint32_t(color.b) * color.a);
    // x / 255 in each lane, exact for x up to 255 * 255: (x + 1 + (x >> 8)) >> 8.
    auto div255 = [](std::uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; };
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = clipped.x; x < clipped.x + clipped.w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t ag = div255(((p >> 8) & 0x00FF00FFu) * keep + addAG);
            const std::uint32_t rb = div255((p & 0x00FF00FFu) * keep + addRB);
            row[x] = (ag << 8) | rb;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

} // namespace

void RenderDevice::fillRect(const AffineTransform& toWindow, Size size, Color4B color)
{
    if (color.a == 0 || size.width <= 0 || size.height <= 0)
        return;
    Impl& d = *m_impl;
    const float outH = float(outputHeight());
    const AffineTransform& m = toWindow;
    d.setDrawBlend(color.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    d.setDrawColor(SDL_Color{color.r, color.g, color.b, color.a});
    if (nearlyZero(m.b, std::fabs(m.a)) && nearlyZero(m.c, std::fabs(m.d))) {
        const float x0 = m.tx;
        const float x1 = m.a * size.width + m.tx;
        const float y0 = outH - m.ty;
        const float y1 = outH - (m.d * size.height + m.ty);
        const int left = int(std::lround(std::min(x0, x1)));
        const int top = int(std::lround(std::min(y0, y1)));
        const SDL_Rect rect{left, top, int(std::lround(std::max(x0, x1))) - left,
                            int(std::lround(std::max(y0, y1))) - top};
        if (rect.w > 0 && rect.h > 0 && !blendIntoOwnedSurface(d, rect, color))
            SDL_RenderFillRect(d.renderer, &rect);
        return;
    }
    const SDL_Color colour{color.r, color.g, color.b, color.a};
    auto corner = [&](float x, float y) {
        const Vec2 p = m.apply(Vec2(x, y));
        return SDL_Vertex{SDL_FPoint{p.x, outH - p.y}, colour, SDL_FPoint{0, 0}};
    };
    const SDL_Vertex vertices[4] = {corner(0, 0), corner(size.width, 0),
                                    corner(size.width, size.height), corner(0, size.height)};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(d.renderer, nullptr, vertices, 4, kIndices, 6);
}

// --- targets and state -------------------------------------------------------

void RenderDevice::setTarget(SDL_Texture* target, int width, int height)
{
    SDL_SetRenderTarget(m_impl->renderer, target);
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
    std::vector<Texture::Impl*> holders(m_impl->textures.begin(), m_impl->textures.end());
    for (Texture::Impl* texture : holders)
        texture->dropCopiesOn(m_impl.get());
    ++m_impl->generation;
}

} // namespace engine

namespace engine {

std::size_t RenderDevice::scaledCopyCount() const
{
    std::size_t count = 0;
    for (const Texture::Impl* texture : m_impl->textures)
        for (const DeviceCopy& copy : texture->copies)
            if (copy.device == m_impl.get())
                count += copy.scaled.size();
    return count;
}

std::size_t RenderDevice::scaledCopyBytes() const { return m_impl->scaledBytes; }

void RenderDevice::setScaledCopyBudget(std::size_t bytes)
{
    m_impl->scaledBudget = bytes;
    m_impl->trimScaled();
}

bool RenderDevice::isSoftware() const { return m_impl->software; }

} // namespace engine
