// PixelPool: spare pixel blocks for the renderer's scaled copies.
#include "engine/render/PixelPool.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

PixelPool::~PixelPool()
{
    // Every surface made here has been released by now (the cache frees
    // its copies before its pool).
    shrinkTo(0);
}

SDL_Surface* PixelPool::surface(int w, int h)
{
    if (w <= 0 || h <= 0)
        return nullptr;
    const std::size_t bytes = std::size_t(w) * std::size_t(h) * 4;
    // The smallest spare block that holds the picture without wasting more
    // than it needs again.
    auto best = m_spare.end();
    for (auto it = m_spare.begin(); it != m_spare.end(); ++it)
        if (it->bytes >= bytes && it->bytes <= 2 * bytes && (best == m_spare.end() || it->bytes < best->bytes))
            best = it;
    Block block;
    if (best != m_spare.end()) {
        block = *best;
        m_spareBytes -= block.bytes;
        m_spare.erase(best);
    } else {
        block.memory = std::malloc(bytes);
        block.bytes = bytes;
        if (!block.memory)
            return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(block.memory, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        std::free(block.memory);
        return nullptr;
    }
    m_inUse[block.memory] = block.bytes;
    return s;
}

void PixelPool::release(SDL_Surface* surface, std::size_t room)
{
    if (!surface)
        return;
    auto it = m_inUse.find(surface->pixels);
    if (it == m_inUse.end()) {
        SDL_FreeSurface(surface);
        return;
    }
    const Block block{it->first, it->second};
    m_inUse.erase(it);
    SDL_FreeSurface(surface); // made on our block: leaves it alone
    if (m_spareBytes + block.bytes > room) {
        std::free(block.memory);
        return;
    }
    m_spare.push_back(block);
    m_spareBytes += block.bytes;
}

void PixelPool::shrinkTo(std::size_t room)
{
    std::sort(m_spare.begin(), m_spare.end(), [](const Block& a, const Block& b) { return a.bytes < b.bytes; });
    while (m_spareBytes > room && !m_spare.empty()) {
        std::free(m_spare.back().memory);
        m_spareBytes -= m_spare.back().bytes;
        m_spare.pop_back();
    }
}

} // namespace engine
