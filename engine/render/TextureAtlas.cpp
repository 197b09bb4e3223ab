// TextureAtlas: small pictures packed into shared device textures.
#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// `pixels` with a one-pixel border of its own edge pixels around it;
// null when SDL cannot make the surface.
SDL_Surface* bordered(const SDL_Surface* pixels)
{
    // The picture must be at least 1 x 1 pixel, which add checks: without an edge row and edge
    // pixel there is nothing to repeat.
    const int w = pixels->w;
    const int h = pixels->h;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w + 2, h + 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    auto row = [](const SDL_Surface* s, int y) {
        // The pitch is in bytes and may include padding, so the row is found in bytes before the
        // cast to pixels.
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + std::size_t(y) * s->pitch);
    };
    for (int y = 0; y < h + 2; ++y) {
        // The clamp repeats the first row above and the last row below: for h = 3, y runs from 0
        // to 4 and reads rows 0, 0, 1, 2, 2. The corners so repeat the corner pixels.
        const std::uint32_t* from = row(pixels, std::clamp(y - 1, 0, h - 1));
        std::uint32_t* to = row(out, y);
        std::memcpy(to + 1, from, std::size_t(w) * 4);
        to[0] = from[0];
        to[w + 1] = from[w - 1];
    }
    return out;
}

} // namespace

TextureAtlas::~TextureAtlas()
{
    for (Page& page : m_pages)
        SDL_DestroyTexture(page.texture);
}

bool TextureAtlas::reserve(Page& page, int w, int h, SDL_Point& at)
{
    // Three pictures 514 wide, border included, end at 1542; a fourth would end at 2056, past
    // 2048, so it starts a new shelf below the tallest picture of this one.
    if (page.x + w > kPageSize) {
        page.shelfTop += page.shelfHeight;
        page.shelfHeight = 0;
        page.x = 0;
    }
    if (page.shelfTop + h > kPageSize)
        return false;
    at = SDL_Point{page.x, page.shelfTop};
    page.x += w;
    // Only the lowest shelf takes pictures, so it can still grow taller without running into
    // another.
    page.shelfHeight = std::max(page.shelfHeight, h);
    return true;
}

TextureAtlas::Page* TextureAtlas::newPage()
{
    if (m_pages.size() >= kMostPages)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             kPageSize, kPageSize);
    if (!texture)
        return nullptr;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    m_pages.push_back(Page{texture});
    // Valid until the next push_back, which may move the pages.
    return &m_pages.back();
}

TextureAtlas::Place TextureAtlas::add(const SDL_Surface* pixels)
{
    if (!pixels || pixels->w <= 0 || pixels->h <= 0 || pixels->w > kLargest || pixels->h > kLargest
        || pixels->format->format != SDL_PIXELFORMAT_ARGB8888)
        return Place{};
    const int w = pixels->w + 2;
    const int h = pixels->h + 2;
    SDL_Point at{0, 0};
    Page* page = nullptr;
    for (Page& candidate : m_pages)
        if (reserve(candidate, w, h, at)) {
            page = &candidate;
            break;
        }
    // A bordered picture is at most 514 x 514, so a fresh page has room for it.
    if (!page && (!(page = newPage()) || !reserve(*page, w, h, at)))
        return Place{};
    SDL_Surface* upload = bordered(pixels);
    const SDL_Rect area{at.x, at.y, w, h};
    const bool filled = upload && SDL_UpdateTexture(page->texture, &area, upload->pixels, upload->pitch) == 0;
    SDL_FreeSurface(upload);
    if (!filled)
        return Place{};
    ++page->pictures;
    return Place{page->texture, SDL_Rect{at.x + 1, at.y + 1, pixels->w, pixels->h}};
}

void TextureAtlas::remove(const Place& place)
{
    for (Page& page : m_pages) {
        // Every page has a texture, so a null Place matches none and nothing is counted down.
        if (page.texture != place.page)
            continue;
        // An empty page is filled again from the top; its texture stays.
        if (--page.pictures == 0)
            page.shelfTop = page.shelfHeight = page.x = 0;
        return;
    }
}

} // namespace engine
