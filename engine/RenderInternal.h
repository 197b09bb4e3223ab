// Private to the renderer: the device copies a texture keeps per render
// device, and the device's own state. Shared by Texture.cpp and
// RenderDevice.cpp; nothing outside the renderer includes it.
//
// Ownership: a texture owns its device copies; a device lists the textures
// that hold copies on it, so that whichever of the two goes first frees the
// SDL textures while the SDL renderer still exists.
#pragma once

#include "engine/RenderDevice.h"
#include "engine/Texture.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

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
    SDL_Texture* texture = nullptr;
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
    RenderDevice::Impl* device = nullptr;
    std::uint64_t generation = 0;
    SDL_Texture* full = nullptr;
    std::vector<ScaledCopy> scaled;
    // Sizes asked for lately without a copy: a size is resampled the second
    // time it is asked for, so a sprite whose scale animates every frame does
    // not resample (and evict) once a frame.
    std::array<std::uint64_t, 4> recentMisses{};
    std::size_t nextMiss = 0;
};

struct Texture::Impl {
    SDL_Surface* surface = nullptr; // ARGB8888, owned
    std::string file;
    bool placeholder = false;
    bool alpha = false;
    std::vector<DeviceCopy> copies;

    // Frees every device copy on every device.
    void dropAllCopies();
    // Frees the copies on `device` (called by the device when it goes).
    void dropCopiesOn(RenderDevice::Impl* device);
};

struct RenderDevice::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr; // the software output, when owned
    bool ownsRenderer = false;
    bool software = false;
    std::uint64_t generation = 1;
    std::uint64_t useClock = 0;
    std::unordered_set<Texture::Impl*> textures;
    std::size_t scaledBytes = 0;
    std::size_t scaledBudget = std::size_t(192) << 20;

    SDL_Texture* target = nullptr;
    int targetWidth = 0;
    int targetHeight = 0;

    // Renderer state last set through this device (forgotten by invalidateState).
    bool colorKnown = false;
    SDL_Color drawColor{0, 0, 0, 0};
    SDL_BlendMode drawBlend = SDL_BLENDMODE_INVALID;

    // The device copy of `texture` for this device, made or re-made when
    // missing or from an older generation. Null when SDL cannot make it.
    DeviceCopy* copyOf(Texture::Impl& texture);
    // A copy of `texture` resampled to w x h window pixels in `orientation`
    // with `alpha` applied, or null when none is kept for that size (draw
    // with SDL's scaling and modulation). `always` makes it even for a size
    // not asked for before.
    SDL_Texture* scaledCopy(Texture::Impl& texture, DeviceCopy& copy, int w, int h,
                            int orientation, std::uint8_t alpha, bool always = false);
    // A copy of `texture` drawn turned (u and v as in ScaledCopy) with
    // `alpha` applied, filtered, on a transparent rectangle; null when none
    // is kept for that transform (draw with SDL_RenderGeometry).
    const ScaledCopy* turnedCopy(Texture::Impl& texture, DeviceCopy& copy, float ux, float uy,
                                 float vx, float vy, std::uint8_t alpha);
    // Whether a copy for `key` is made now: the first for its texture, one
    // asked for before, or `always`.
    bool makeNow(DeviceCopy& copy, std::uint64_t key, std::size_t bytes, bool always);
    // Uploads `pixels` (freed) as a kept copy described by `entry`.
    SDL_Texture* keep(DeviceCopy& copy, ScaledCopy entry, SDL_Surface* pixels);
    // Frees scaled copies, least recently used first, until within budget.
    void trimScaled();
    void setDrawColor(SDL_Color color);
    void setDrawBlend(SDL_BlendMode mode);
};

// Bytes of a w x h ARGB8888 picture.
inline std::size_t pictureBytes(int w, int h) { return std::size_t(w) * std::size_t(h) * 4; }

} // namespace engine
