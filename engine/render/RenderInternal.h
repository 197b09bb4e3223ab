// Private to the renderer: a texture's own state and the render device's.
// Shared by Texture.cpp, CopyCache.cpp, RenderDevice.cpp, FramePainter.cpp
// and RenderTexture.cpp; nothing outside the renderer includes it.
#pragma once

#include "engine/render/CopyCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class FramePainter;

struct Texture::Impl {
    SDL_Surface* surface = nullptr; // ARGB8888, owned
    // The memory of `surface`'s pixels when the surface was made over a
    // decoded picture's (SDL_malloc); freed after the surface.
    std::uint8_t* ownPixels = nullptr;
    std::string file;
    bool placeholder = false;
    bool alpha = false;
    float density = 1; // pixels per point, >= 1
    std::vector<DeviceCopy> copies;

    // Frees every device copy on every device.
    void dropAllCopies();
    // Frees the copies kept by `cache` (called by the cache when it goes).
    void dropCopiesOn(CopyCache* cache);
};

struct RenderDevice::Impl {
    Impl();
    ~Impl();

    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr; // the software output, when owned
    bool ownsRenderer = false;
    bool software = false;
    bool copiesAhead = true;
    bool paintsRows = true;
    std::unique_ptr<CopyCache> cache;
    std::unique_ptr<FramePainter> painter;

    SDL_Texture* target = nullptr;
    int targetWidth = 0;
    int targetHeight = 0;

    // While set, draws are planned into this list instead of drawn.
    DrawList* recording = nullptr;
    // Draw calls and target switches so far (RenderDevice::counts).
    RenderDevice::Counts counts;

    // Renderer state last set through this device (forgotten by invalidateState).
    bool colorKnown = false;
    SDL_Color drawColor{0, 0, 0, 0};
    SDL_BlendMode drawBlend = SDL_BLENDMODE_INVALID;

    int outputWidth() const;
    int outputHeight() const;
    // True when `rect` (window pixels) shows any pixel of the output.
    bool onOutput(const SDL_Rect& rect) const;
    // The window's drawing size: its logical size when the window scales a
    // picture of that size into itself (letterboxing), else its pixels.
    SDL_Point windowSize() const;
    // Draws `op` now; `clip` (window pixels) bounds what it may touch.
    // `above` are the ops drawn after it within `clip`: an opaque copy
    // leaves out the pixels their opaque runs will cover anyway.
    void execute(const DrawOp& op, const SDL_Rect& clip, std::span<const DrawOp> above = {});
    // Draws `op` now, or adds it to the list being recorded.
    void submit(const DrawOp& op);
    void setDrawColor(SDL_Color color);
    // True when a frame's rectangles are drawn into the own surface row by
    // row (RowPainter) wherever the draws allow.
    bool drawsOwnRows() const;
    // Draws into `to` from now (null: the output).
    void switchTarget(SDL_Texture* to);
    void setDrawBlend(SDL_BlendMode mode);
};

} // namespace engine
