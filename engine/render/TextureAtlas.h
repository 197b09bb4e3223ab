// Private to the renderer: pages of device textures that many small
// pictures share (used by CopyCache on accelerated renderers).
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace engine {

// Each picture is stored with a one-pixel border repeating its edge pixels,
// so linear filtering at its edges reads what clamping at the edge of a
// texture of its own would: it looks the same drawn from a page. Draws of
// different pictures of one page can then go to the GPU as one draw call.
// Pictures fill a page shelf by shelf; a page's room comes back when its
// last picture is removed. Owns its pages (the renderer must outlive it).
class TextureAtlas {
public:
    static constexpr int kPageSize = 2048;
    // Pictures wider or taller than this keep a texture of their own.
    static constexpr int kLargest = 512;
    // Pages at most (16 MB each); past them pictures keep their own texture.
    static constexpr std::size_t kMostPages = 4;

    explicit TextureAtlas(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Where a picture lies: its page and its rectangle there (border excluded).
    struct Place {
        SDL_Texture* page = nullptr;
        SDL_Rect rect{0, 0, 0, 0};
    };
    // Uploads the ARGB8888 `pixels` into a page; a null page when the
    // picture is too large or SDL cannot make or fill a page.
    Place add(const SDL_Surface* pixels);
    // Gives `place` back.
    void remove(const Place& place);

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int shelfTop = 0;
        int shelfHeight = 0;
        int x = 0;
        int pictures = 0;
    };
    // A free spot of w x h in `page`, advancing its shelves; false when full.
    static bool reserve(Page& page, int w, int h, SDL_Point& at);
    Page* newPage();

    SDL_Renderer* m_renderer;
    std::vector<Page> m_pages;
};

} // namespace engine
