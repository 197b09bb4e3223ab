// CopyCache: the device copies of textures, pre-scaled to the sizes they
// are drawn at, a few per texture, bounded by a byte budget.
//
// Why pre-scaled copies: SDL's software renderer copies an unscaled picture
// about ten times faster than it scales one at draw time; a picture with
// alpha modulation falls into the same slow blitter, and its triangle filler
// is slower still. So the renderer snaps axis-aligned quads to whole pixels
// and draws them from a copy resampled once (with a linear filter, as SDL's)
// to exactly that pixel size, mirrored or quarter-turned as drawn and with
// the opacity applied; turned or skewed quads from a copy filtered once into
// their bounding box. A copy is made the second time its size is asked for
// (the first for a texture at once), so animated sprites fall back to SDL's
// own scaling, modulation and geometry rather than resampling every frame.
#include "engine/render/CopyCache.h"

#include "engine/render/PixelKernels.h"
#include "engine/render/RenderInternal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Scaled copies kept per texture and device; the oldest goes first.
constexpr std::size_t kScaledPerTexture = 4;

// The default budget: at least this much, and at least kBudgetWindows
// windows' worth, so that what a frame draws from fits however large the
// window (a fixed budget made a tall window's background too large to keep,
// and it was resampled on every frame).
constexpr std::size_t kLeastBudget = std::size_t(192) << 20;
constexpr std::size_t kBudgetWindows = 8;
// A single copy may take this many windows' worth (a background covering a
// window of 9:24 is four windows wide), but never more than half the budget.
constexpr std::size_t kCopyWindows = 4;
// Freed copies' memory kept for the next ones: up to this many windows'
// worth (the scene change after next finds its backgrounds' memory mapped).
constexpr std::size_t kSpareWindows = 3;

std::uint64_t sizeKey(int w, int h, int orientation, std::uint8_t alpha)
{
    return (std::uint64_t(w) << 42) | (std::uint64_t(h) << 20) | (std::uint64_t(alpha) << 4)
           | std::uint64_t(orientation) | 1u << 3;
}

// `source` resampled to w x h, turned, mirrored and with `alpha` applied;
// null when SDL cannot make it.
SDL_Surface* resample(SDL_Surface* source, int w, int h, int orientation, std::uint8_t alpha,
                      PixelPool& pool, std::size_t room)
{
    // Resample in the picture's own orientation (a linear filter, as SDL's
    // renderer scales, several times faster than SDL_SoftStretchLinear),
    // then turn and mirror.
    const bool transpose = (orientation & kTranspose) != 0;
    SDL_Surface* resampled = pool.surface(transpose ? h : w, transpose ? w : h);
    if (!resampled)
        return nullptr;
    if (resampled->w == source->w && resampled->h == source->h) {
        // A plain copy (textures keep their pixels with blending off), so
        // whatever the memory held before is overwritten.
        if (SDL_BlitSurface(source, nullptr, resampled, nullptr) != 0) {
            pool.release(resampled, room);
            return nullptr;
        }
    } else {
        const bool lock = SDL_MUSTLOCK(source);
        if (lock && SDL_LockSurface(source) != 0) {
            pool.release(resampled, room);
            return nullptr;
        }
        pixels::stretchLinear(pixels::wholeSurface(source), pixels::wholeSurface(resampled));
        if (lock)
            SDL_UnlockSurface(source);
    }
    if (transpose) {
        SDL_Surface* turned = pool.surface(w, h);
        if (turned)
            pixels::transpose(pixels::wholeSurface(resampled), pixels::wholeSurface(turned));
        pool.release(resampled, room);
        resampled = turned;
        if (!resampled)
            return nullptr;
    }
    if (orientation & kMirrorX)
        pixels::mirrorRows(pixels::wholeSurface(resampled));
    if (orientation & kMirrorY)
        pixels::mirrorColumns(pixels::wholeSurface(resampled));
    if (alpha < 255)
        pixels::scaleAlpha(pixels::wholeSurface(resampled), alpha);
    return resampled;
}

// `src` mapped through the turn (u, v) into a w x h surface whose top-left
// corner is (minX, minY) from the picture's: each pixel centre mapped back
// into the picture and sampled bilinearly with premultiplied colour (no dark
// fringes); texels outside the picture are transparent, which smooths the
// edges. `alpha` scales the result.
void drawTurned(const SDL_Surface* src, SDL_Surface* out, float minX, float minY, float ux,
                float uy, float vx, float vy, std::uint8_t alpha)
{
    const float tw = float(src->w);
    const float th = float(src->h);
    const float det = ux * vy - vx * uy;
    const float iux = vy / det, ivx = -vx / det, iuy = -uy / det, ivy = ux / det;
    auto texel = [src](int x, int y) -> std::uint32_t {
        if (x < 0 || y < 0 || x >= src->w || y >= src->h)
            return 0;
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels)
                                                      + std::size_t(y) * src->pitch)[x];
    };
    const pixels::PixelRect rect = pixels::wholeSurface(out);
    for (int j = 0; j < out->h; ++j) {
        std::uint32_t* row = rect.row(j);
        for (int i = 0; i < out->w; ++i) {
            const float sx = minX + float(i) + 0.5f;
            const float sy = minY + float(j) + 0.5f;
            const float u = iux * sx + ivx * sy - 0.5f;
            const float v = iuy * sx + ivy * sy - 0.5f;
            row[i] = 0;
            if (u < -1 || v < -1 || u > tw || v > th)
                continue;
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
            if (a < 0.5f)
                continue;
            const float scaledA = a * float(alpha) / 255.0f;
            row[i] = (std::uint32_t(std::lround(scaledA)) << 24)
                     | (std::uint32_t(std::lround(r / a)) << 16)
                     | (std::uint32_t(std::lround(g / a)) << 8) | std::uint32_t(std::lround(b / a));
        }
    }
}

std::uint64_t turnKey(float ux, float uy, float vx, float vy, std::uint8_t alpha)
{
    std::uint64_t key = 0x9E3779B97F4A7C15ull;
    for (float f : {ux, uy, vx, vy, float(alpha)}) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        key = (key ^ bits) * 0x100000001B3ull;
    }
    return key | 1; // never the empty slot
}

} // namespace

CopyCache::~CopyCache()
{
    drop(m_maker.cancel(nullptr));
    std::vector<Texture::Impl*> holders(m_textures.begin(), m_textures.end());
    for (Texture::Impl* texture : holders)
        texture->dropCopiesOn(this);
}

DeviceCopy* CopyCache::copyOf(Texture::Impl& texture)
{
    if (!texture.surface)
        return nullptr;
    auto it = std::find_if(texture.copies.begin(), texture.copies.end(),
                           [this](const DeviceCopy& c) { return c.cache == this; });
    if (it != texture.copies.end()) {
        if (it->generation == m_generation && (it->full || m_keepPixels))
            return &*it;
        texture.dropCopiesOn(this);
    }
    DeviceCopy copy;
    copy.cache = this;
    copy.generation = m_generation;
    copy.fullId = m_nextId++;
    // A cache that keeps pixels draws from the texture's own; it uploads
    // them only when SDL must draw the picture.
    if (!m_keepPixels && !makeFull(copy, texture))
        return nullptr;
    texture.copies.push_back(std::move(copy));
    m_textures.insert(&texture);
    return &texture.copies.back();
}

bool CopyCache::makeFull(DeviceCopy& copy, const Texture::Impl& texture)
{
    if (m_atlas) {
        const TextureAtlas::Place place = m_atlas->add(texture.surface);
        if (place.page) {
            copy.full = place.page;
            copy.area = place.rect;
            ++m_uploads;
            return true;
        }
    }
    copy.full = SDL_CreateTextureFromSurface(m_renderer, texture.surface);
    ++m_uploads;
    if (copy.full)
        SDL_SetTextureScaleMode(copy.full, SDL_ScaleModeLinear);
    return copy.full != nullptr;
}

SDL_Texture* CopyCache::fullTexture(DeviceCopy& copy, const Texture::Impl& texture)
{
    if (!copy.full)
        makeFull(copy, texture);
    return copy.full;
}

ScaledCopy* CopyCache::scaledCopy(Texture::Impl& texture, DeviceCopy& copy, int w, int h,
                                        int orientation, std::uint8_t alpha, bool always)
{
    for (ScaledCopy& s : copy.scaled) {
        if (!s.turned && s.width == w && s.height == h && s.orientation == orientation
            && s.alpha == alpha) {
            if (!m_frozen && !m_preparing)
                s.lastUse = ++m_useClock;
            return &s;
        }
    }
    if (m_frozen)
        return nullptr;
    if (m_preparing) {
        queue(texture, w, h, orientation, alpha);
        return nullptr;
    }
    CopyMaker::Job job;
    if (m_maker.take(&texture, w, h, orientation, alpha, job))
        return adopt(job);
    if (!makeNow(copy, sizeKey(w, h, orientation, alpha), pictureBytes(w, h), always))
        return nullptr;
    SDL_Surface* pixels = resample(texture.surface, w, h, orientation, alpha, m_pool, spareRoom());
    if (!pixels)
        return nullptr;
    ScaledCopy entry;
    entry.width = w;
    entry.height = h;
    entry.orientation = orientation;
    entry.alpha = alpha;
    return keep(copy, entry, pixels, texture.alpha || alpha < 255);
}

ScaledCopy* CopyCache::turnedCopy(Texture::Impl& texture, DeviceCopy& copy, float ux,
                                        float uy, float vx, float vy, std::uint8_t alpha)
{
    for (ScaledCopy& s : copy.scaled) {
        if (s.turned && s.ux == ux && s.uy == uy && s.vx == vx && s.vy == vy && s.alpha == alpha) {
            if (!m_frozen && !m_preparing)
                s.lastUse = ++m_useClock;
            return &s;
        }
    }
    // Turned copies are few and small: not made ahead.
    if (m_frozen || m_preparing)
        return nullptr;
    const SDL_Surface* src = texture.surface;
    const float tw = float(src->w);
    const float th = float(src->h);
    if (std::fabs(ux * vy - vx * uy) < 1e-6f)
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
    if (!makeNow(copy, turnKey(ux, uy, vx, vy, alpha), pictureBytes(w, h), false))
        return nullptr;
    SDL_Surface* out = m_pool.surface(w, h);
    if (!out)
        return nullptr;
    drawTurned(src, out, minX, minY, ux, uy, vx, vy, alpha);
    ScaledCopy entry;
    entry.width = w;
    entry.height = h;
    entry.alpha = alpha;
    entry.turned = true;
    entry.ux = ux, entry.uy = uy, entry.vx = vx, entry.vy = vy;
    entry.offsetX = minX;
    entry.offsetY = minY;
    return keep(copy, entry, out, true);
}

bool CopyCache::queue(Texture::Impl& texture, int w, int h, int orientation, std::uint8_t alpha)
{
    // A quarter turn needs a second picture to turn into: made when drawn.
    if ((orientation & kTranspose) || pictureBytes(w, h) > largestCopy()
        || m_maker.has(&texture, w, h, orientation, alpha))
        return false;
    SDL_Surface* out = m_pool.surface(w, h);
    if (!out)
        return false;
    CopyMaker::Job job{&texture, texture.surface, out, orientation, alpha, nullptr};
    if (m_keepPixels && (texture.alpha || alpha < 255))
        job.spans = std::make_shared<std::vector<pixels::RowSpan>>();
    m_maker.add(job);
    return true;
}

ScaledCopy* CopyCache::adopt(const CopyMaker::Job& job)
{
    auto* texture = static_cast<Texture::Impl*>(const_cast<void*>(job.owner));
    // A texture's jobs are cancelled when its copies go, so one still
    // listed here is the texture the job was queued for.
    DeviceCopy* copy = nullptr;
    if (m_textures.count(texture) != 0)
        for (DeviceCopy& c : texture->copies)
            if (c.cache == this && c.generation == m_generation)
                copy = &c;
    const int w = job.out->w, h = job.out->h;
    const bool kept = copy && std::any_of(copy->scaled.begin(), copy->scaled.end(), [&](const ScaledCopy& s) {
        return !s.turned && s.width == w && s.height == h && s.orientation == job.orientation && s.alpha == job.alpha;
    });
    if (!copy || kept) {
        m_pool.release(job.out, spareRoom());
        return nullptr;
    }
    ScaledCopy entry;
    entry.width = w;
    entry.height = h;
    entry.orientation = job.orientation;
    entry.alpha = job.alpha;
    entry.spans = job.spans;
    return keep(*copy, entry, job.out, job.spans != nullptr);
}

void CopyCache::adoptPrepared()
{
    if (m_maker.empty())
        return;
    if (!m_maker.hasThread())
        m_maker.runOne(); // one a frame, spread over the frames before it is shown
    for (const CopyMaker::Job& job : m_maker.takeFinished())
        adopt(job);
}

void CopyCache::drop(const std::vector<CopyMaker::Job>& jobs)
{
    for (const CopyMaker::Job& job : jobs)
        m_pool.release(job.out, spareRoom());
}

bool CopyCache::makeNow(DeviceCopy& copy, std::uint64_t key, std::size_t bytes, bool always)
{
    if (bytes > largestCopy())
        return false;
    const bool askedBefore = std::find(copy.recentMisses.begin(), copy.recentMisses.end(), key)
                             != copy.recentMisses.end();
    if (always || copy.scaled.empty() || askedBefore)
        return true;
    copy.recentMisses[copy.nextMiss] = key;
    copy.nextMiss = (copy.nextMiss + 1) % copy.recentMisses.size();
    return false;
}

ScaledCopy* CopyCache::keep(DeviceCopy& copy, ScaledCopy entry, SDL_Surface* pixels, bool blended)
{
    entry.pixels = pixels;
    if (m_keepPixels && blended && !entry.spans)
        entry.spans = std::make_shared<const std::vector<pixels::RowSpan>>(pixels::rowSpans(pixels::wholeSurface(pixels)));
    if (!m_keepPixels) {
        entry.texture = textureOf(entry);
        m_pool.release(pixels, spareRoom());
        entry.pixels = nullptr;
        if (!entry.texture)
            return nullptr;
    }
    if (copy.scaled.size() >= kScaledPerTexture) {
        // The oldest copy not drawn from in the frame being recorded.
        std::size_t oldest = copy.scaled.size();
        for (std::size_t i = 0; i < copy.scaled.size(); ++i)
            if (!held(copy.scaled[i])
                && (oldest == copy.scaled.size() || copy.scaled[i].lastUse < copy.scaled[oldest].lastUse))
                oldest = i;
        if (oldest < copy.scaled.size())
            evict(copy, oldest);
    }
    entry.id = m_nextId++;
    entry.lastUse = ++m_useClock;
    copy.scaled.push_back(entry);
    m_scaledBytes += pictureBytes(entry.width, entry.height);
    trim();
    // The newest copy goes last, if at all.
    auto kept = std::find_if(copy.scaled.begin(), copy.scaled.end(),
                             [&entry](const ScaledCopy& s) { return s.id == entry.id; });
    return kept != copy.scaled.end() ? &*kept : nullptr;
}

SDL_Texture* CopyCache::textureOf(ScaledCopy& scaled)
{
    if (!scaled.texture && scaled.pixels) {
        scaled.texture = SDL_CreateTextureFromSurface(m_renderer, scaled.pixels);
        ++m_uploads;
        if (scaled.texture)
            SDL_SetTextureScaleMode(scaled.texture, SDL_ScaleModeNearest);
    }
    return scaled.texture;
}

void CopyCache::destroy(ScaledCopy& scaled)
{
    if (scaled.texture)
        SDL_DestroyTexture(scaled.texture);
    m_pool.release(scaled.pixels, spareRoom());
    scaled.texture = nullptr;
    scaled.pixels = nullptr;
}

void CopyCache::evict(DeviceCopy& copy, std::size_t index)
{
    destroy(copy.scaled[index]);
    m_scaledBytes -= pictureBytes(copy.scaled[index].width, copy.scaled[index].height);
    copy.scaled.erase(copy.scaled.begin() + std::ptrdiff_t(index));
}

void CopyCache::trim()
{
    const std::size_t limit = budget();
    m_pool.shrinkTo(m_scaledBytes < limit ? limit - m_scaledBytes : 0);
    while (m_scaledBytes > limit) {
        DeviceCopy* victimCopy = nullptr;
        std::size_t victimIndex = 0;
        std::uint64_t oldest = UINT64_MAX;
        for (Texture::Impl* texture : m_textures) {
            for (DeviceCopy& copy : texture->copies) {
                if (copy.cache != this)
                    continue;
                for (std::size_t i = 0; i < copy.scaled.size(); ++i) {
                    if (!held(copy.scaled[i]) && copy.scaled[i].lastUse < oldest) {
                        oldest = copy.scaled[i].lastUse;
                        victimCopy = &copy;
                        victimIndex = i;
                    }
                }
            }
        }
        if (!victimCopy)
            return;
        evict(*victimCopy, victimIndex);
    }
}

void CopyCache::release(Texture::Impl& texture, DeviceCopy& copy)
{
    drop(m_maker.cancel(&texture));
    for (ScaledCopy& s : copy.scaled) {
        destroy(s);
        m_scaledBytes -= pictureBytes(s.width, s.height);
    }
    copy.scaled.clear();
    if (copy.full && copy.area.w > 0)
        m_atlas->remove(TextureAtlas::Place{copy.full, copy.area});
    else if (copy.full)
        SDL_DestroyTexture(copy.full);
    copy.full = nullptr;
    m_textures.erase(&texture);
}

void CopyCache::reset()
{
    drop(m_maker.cancel(nullptr));
    std::vector<Texture::Impl*> holders(m_textures.begin(), m_textures.end());
    for (Texture::Impl* texture : holders)
        texture->dropCopiesOn(this);
    // The pages go too: after a lost context their pixels are gone.
    if (m_atlas)
        useAtlas();
    ++m_generation;
}

std::size_t CopyCache::scaledCount() const
{
    std::size_t count = 0;
    for (const Texture::Impl* texture : m_textures)
        for (const DeviceCopy& copy : texture->copies)
            if (copy.cache == this)
                count += copy.scaled.size();
    return count;
}

std::size_t CopyCache::windowBytes() const
{
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return 0;
    return pictureBytes(w, h);
}

std::size_t CopyCache::budget() const
{
    if (m_budget != 0)
        return m_budget;
    return std::max(kLeastBudget, kBudgetWindows * windowBytes());
}

std::size_t CopyCache::spareRoom() const
{
    const std::size_t total = budget();
    return std::min(total > m_scaledBytes ? total - m_scaledBytes : 0, kSpareWindows * windowBytes());
}

std::size_t CopyCache::largestCopy() const
{
    const std::size_t total = budget();
    return std::min(total / 2, std::max(total / 4, kCopyWindows * windowBytes()));
}

void CopyCache::setBudget(std::size_t bytes)
{
    m_budget = bytes;
    trim();
}

} // namespace engine
