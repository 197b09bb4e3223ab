// Private to the renderer: the pixel memory of scaled copies, kept for the
// next copy when one is freed. A copy the size of the window is a fresh
// block of tens of megabytes, and the system maps it page by page (zeroed)
// as the resampler first writes it: that cost a scene change's first frame
// as much again as the resampling. Freed blocks are kept while they fit in
// the room the caller allows and handed out again for a copy of about
// their size.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class PixelPool {
public:
    PixelPool() = default;
    ~PixelPool();
    PixelPool(const PixelPool&) = delete;
    PixelPool& operator=(const PixelPool&) = delete;

    // A w x h ARGB8888 surface on a kept block when one of about that size
    // is spare, else on a new one; null when out of memory. Free it with
    // release().
    SDL_Surface* surface(int w, int h);
    // Frees `surface` (null is fine); its block is kept while the kept
    // blocks stay within `room` bytes, else freed. Surfaces not made here
    // are freed as SDL frees them.
    void release(SDL_Surface* surface, std::size_t room);
    // Frees kept blocks, largest first, until they take at most `room`.
    void shrinkTo(std::size_t room);
    std::size_t spareBytes() const { return m_spareBytes; }

private:
    struct Block {
        void* memory = nullptr;
        std::size_t bytes = 0;
    };
    std::vector<Block> m_spare;
    std::size_t m_spareBytes = 0;
    // Blocks in use, by their surface's pixels: their size.
    std::unordered_map<void*, std::size_t> m_inUse;
};

} // namespace engine
