// Private to the renderer: the copies of textures one render device keeps
// (each texture's full upload, and copies pre-scaled to the sizes it is
// drawn at), bounded by a byte budget. Shared by Texture.cpp, CopyCache.cpp
// and RenderDevice.cpp; nothing outside the renderer includes it.
//
// Ownership: a texture owns its device copies (Texture::Impl::copies); the
// cache lists the textures that hold copies on it, so that whichever of the
// two goes first frees the SDL textures while the SDL renderer still exists.
#pragma once

#include "engine/render/CopyMaker.h"
#include "engine/render/PixelKernels.h"
#include "engine/render/PixelPool.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace engine {

class CopyCache;

// How a picture is laid on the window's pixel grid: mirrored and/or turned
// a quarter (transposed, then mirrored). Bits of ScaledCopy::orientation.
enum Orientation : int {
    kMirrorX = 1,   // left to right
    kMirrorY = 2,   // top to bottom
    kTranspose = 4, // rows become columns (applied before the mirrors)
};

// A copy of a texture resampled (and turned or mirrored, and its opacity
// applied) to the exact pixel size it is drawn at, so the software renderer
// draws it with a plain copy: no scaling, no modulation.
struct ScaledCopy {
    int width = 0;
    int height = 0;
    int orientation = 0;
    std::uint8_t alpha = 255; // opacity baked into the copy's alpha channel
    // The device texture, and (on a cache that keeps pixels) the pixels;
    // there the texture is made only when SDL must draw the copy.
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;
    // Where each row of the pixels shows (copies that are blended, on a
    // cache that keeps pixels): blending skips what is transparent and
    // copies what is opaque.
    std::shared_ptr<const std::vector<pixels::RowSpan>> spans;
    std::uint64_t id = 0; // never reused: names these pixels across frames
    std::uint64_t lastUse = 0;
    // Turned copies: window pixels per texel along the picture's rows (u)
    // and columns (v), and where the copy's top-left corner lies from the
    // picture's top-left corner, in window pixels.
    bool turned = false;
    float ux = 0, uy = 0, vx = 0, vy = 0;
    float offsetX = 0, offsetY = 0;
};

// Everything one texture keeps on one device.
struct DeviceCopy {
    CopyCache* cache = nullptr;
    std::uint64_t generation = 0;
    SDL_Texture* full = nullptr;
    // Where the picture lies in `full` when that is a shared atlas page
    // (then not owned by this copy); empty when `full` is its own.
    SDL_Rect area{0, 0, 0, 0};
    std::uint64_t fullId = 0;
    std::vector<ScaledCopy> scaled;
    // Sizes asked for lately without a copy: a size is resampled the second
    // time it is asked for, so a sprite whose scale animates every frame does
    // not resample (and evict) once a frame.
    std::array<std::uint64_t, 4> recentMisses{};
    std::size_t nextMiss = 0;
};

// The copies on one SDL renderer. A cache that keeps pixels (a software
// device that draws into its own surface) keeps its scaled copies as
// surfaces the device blends itself.
class CopyCache {
public:
    CopyCache(SDL_Renderer* renderer, bool keepPixels)
        : m_renderer(renderer), m_keepPixels(keepPixels) {}
    // Frees every copy (the renderer must still exist).
    ~CopyCache();
    CopyCache(const CopyCache&) = delete;
    CopyCache& operator=(const CopyCache&) = delete;

    // The copy of `texture` for this renderer, made or re-made when missing
    // or from an older generation. Null when SDL cannot make it.
    DeviceCopy* copyOf(Texture::Impl& texture);
    // A copy of `texture` resampled to w x h window pixels in `orientation`
    // with `alpha` applied, or null when none is kept for that size (draw
    // with SDL's scaling and modulation). `always` makes it even for a size
    // not asked for before.
    ScaledCopy* scaledCopy(Texture::Impl& texture, DeviceCopy& copy, int w, int h,
                                 int orientation, std::uint8_t alpha, bool always = false);
    // A copy of `texture` drawn turned (u and v as in ScaledCopy) with
    // `alpha` applied, filtered, on a transparent rectangle; null when none
    // is kept for that transform (draw with SDL_RenderGeometry).
    ScaledCopy* turnedCopy(Texture::Impl& texture, DeviceCopy& copy, float ux, float uy,
                                 float vx, float vy, std::uint8_t alpha);

    // The device texture of the whole picture, uploaded when missing; null
    // when SDL cannot make it.
    SDL_Texture* fullTexture(DeviceCopy& copy, const Texture::Impl& texture);
    // The device texture of `scaled`, made from its pixels when missing; null
    // when SDL cannot make it.
    SDL_Texture* textureOf(ScaledCopy& scaled);
    bool keepsPixels() const { return m_keepPixels; }
    // Small pictures go into shared pages from now on (accelerated
    // renderers: draws from one page batch into one draw call).
    void useAtlas() { m_atlas = std::make_unique<TextureAtlas>(m_renderer); }
    // Pictures uploaded into SDL textures so far.
    std::uint64_t uploads() const { return m_uploads; }

    // Frees the SDL textures of `copy` (the texture then forgets it).
    void release(Texture::Impl& texture, DeviceCopy& copy);
    // Drops every copy of every texture and bumps the generation.
    void reset();
    // While held, copies used from now on are not evicted: a recorded
    // frame draws from them after every draw has been planned.
    void holdUsedFromNow() { m_holdFrom = m_useClock + 1; }
    void releaseHold() { m_holdFrom = UINT64_MAX; }
    // While frozen, look-ups find only the copies already made and change
    // nothing: no copy is made, used or remembered as asked for.
    void setFrozen(bool frozen) { m_frozen = frozen; }
    // While preparing, a scaled copy missing for a look-up is queued to be
    // made ahead (on a worker thread where there is one) and the look-up
    // finds nothing: the draws of a scene about to be shown, planned and
    // dropped, queue the copies it will draw from.
    void setPreparing(bool preparing) { m_preparing = preparing; }
    // Keeps the copies made ahead that are finished (and, without a worker
    // thread, makes one more first): called before a frame is planned.
    void adoptPrepared();

    std::uint64_t generation() const { return m_generation; }
    std::size_t scaledCount() const;
    std::size_t scaledBytes() const { return m_scaledBytes; }
    // A fixed budget, in place of the default one that grows with the
    // window (see budget()); 0 brings the default back.
    void setBudget(std::size_t bytes);
    // The budget set with setBudget (0: the default).
    std::size_t budgetSet() const { return m_budget; }
    // Bytes the scaled copies may take: the fixed budget when one was set,
    // else 192 MB or eight windows' worth, whichever is more.
    std::size_t budget() const;
    // The largest single copy kept: a quarter of the budget, or four
    // windows' worth (a background covering a tall window), at most half
    // the budget.
    std::size_t largestCopy() const;

private:
    // Whether a copy for `key` is made now: the first for its texture, one
    // asked for before, or `always`.
    bool makeNow(DeviceCopy& copy, std::uint64_t key, std::size_t bytes, bool always);
    // Uploads `pixels` (freed) as a kept copy described by `entry`; a
    // `blended` copy kept as pixels gets its row spans.
    ScaledCopy* keep(DeviceCopy& copy, ScaledCopy entry, SDL_Surface* pixels, bool blended);
    bool makeFull(DeviceCopy& copy, const Texture::Impl& texture);
    // Queues a copy of `texture` to be made ahead; false when it is not.
    bool queue(Texture::Impl& texture, int w, int h, int orientation, std::uint8_t alpha);
    // Keeps a copy made ahead as a scaled copy of its texture, or frees it
    // when the texture has since gone from this cache or has that copy.
    ScaledCopy* adopt(const CopyMaker::Job& job);
    // Frees the outputs of cancelled jobs.
    void drop(const std::vector<CopyMaker::Job>& jobs);
    // Frees one scaled copy.
    void evict(DeviceCopy& copy, std::size_t index);
    void destroy(ScaledCopy& scaled);
    // Bytes of freed copies' memory kept for the next copies: what the
    // budget leaves, at most a few windows' worth.
    std::size_t spareRoom() const;
    // Frees scaled copies, least recently used first, until within budget.
    void trim();
    bool held(const ScaledCopy& s) const { return s.lastUse >= m_holdFrom; }
    // Bytes of one whole output of the renderer (0 when SDL cannot say).
    std::size_t windowBytes() const;

    SDL_Renderer* m_renderer;
    bool m_keepPixels;
    std::uint64_t m_generation = 1;
    std::uint64_t m_useClock = 0;
    std::uint64_t m_nextId = 1;
    std::uint64_t m_uploads = 0;
    std::uint64_t m_holdFrom = UINT64_MAX;
    bool m_frozen = false;
    bool m_preparing = false;
    std::unordered_set<Texture::Impl*> m_textures;
    std::size_t m_scaledBytes = 0;
    std::size_t m_budget = 0; // 0: the default budget
    PixelPool m_pool;
    std::unique_ptr<TextureAtlas> m_atlas;
    // Jobs' outputs come from m_pool: the maker goes first (its jobs are
    // cancelled by then).
    CopyMaker m_maker;
};

// Bytes of a w x h ARGB8888 picture.
inline std::size_t pictureBytes(int w, int h) { return std::size_t(w) * std::size_t(h) * 4; }

} // namespace engine
