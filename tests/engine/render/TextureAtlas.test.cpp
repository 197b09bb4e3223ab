// The shared pages of small pictures: a picture lands whole with a border
// of its own edge pixels (what linear filtering reads past its edge), places
// never overlap, large pictures are refused, and an emptied page is reused.
#include "RenderFixture.h"

#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <vector>

using namespace engine;
using namespace rendertest;

namespace {

// Members are initialised in declaration order, so the surface exists before the renderer that
// draws into it; the destructor releases them the other way round. A test declares its atlas after
// this, so the atlas is destroyed while the renderer is still alive.
struct Renderer {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(out);
    ~Renderer()
    {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(out);
    }
};

// `rect` of `page` as ARGB8888 pixels, rows top first.
std::vector<std::uint32_t> readArea(SDL_Renderer* renderer, SDL_Texture* page, SDL_Rect rect)
{
    // Without blending the copy replaces what the target holds, alpha included, so translucent
    // pixels read back as the page stores them.
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
    const SDL_Rect at{0, 0, rect.w, rect.h};
    // SDL reads pixels back from the render target, not from a texture, so the area is first
    // copied unscaled to the target's top-left corner. It has to fit the 64 x 64 surface.
    SDL_RenderCopy(renderer, page, &rect, &at);
    std::vector<std::uint32_t> pixels(std::size_t(rect.w) * rect.h);
    SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, pixels.data(), rect.w * 4);
    return pixels;
}

// Two 4-wide pictures in one row at x 1 and 6 grow to columns 0..5 and 5..10 and share column 5,
// so they touch; at x 1 and 7 they don't.
bool touches(const SDL_Rect& a, const SDL_Rect& b)
{
    // With their borders: a pixel apart is not enough.
    const SDL_Rect grown{a.x - 1, a.y - 1, a.w + 2, a.h + 2};
    const SDL_Rect other{b.x - 1, b.y - 1, b.w + 2, b.h + 2};
    return SDL_HasIntersection(&grown, &other);
}

} // namespace

TEST(TextureAtlas, PictureLandsWithABorderOfItsEdgePixels)
{
    Renderer renderer;
    TextureAtlas atlas(renderer.sdl);
    // Each of the six pixels gets its own colour, so a shifted or swapped one shows; pixel (2, 1)
    // is 0x30600080.
    auto colour = [](int x, int y) { return std::uint32_t(0x10000000u * (x + 1) + 0x00300000u * (y + 1) + 0x80); };
    SDL_Surface* picture = makeSurface(3, 2, colour);
    const TextureAtlas::Place place = atlas.add(picture);
    SDL_FreeSurface(picture);
    ASSERT_NE(place.page, nullptr);
    ASSERT_EQ(place.rect.w, 3);
    ASSERT_EQ(place.rect.h, 2);
    const std::vector<std::uint32_t> area =
        readArea(renderer.sdl, place.page, SDL_Rect{place.rect.x - 1, place.rect.y - 1, 5, 4});
    // Clamping maps border positions to the nearest picture pixel: (4, 3) expects colour(2, 1),
    // the bottom-right corner.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(area[std::size_t(y) * 5 + x], toArgb(colour(std::clamp(x - 1, 0, 2), std::clamp(y - 1, 0, 1))))
                << "at " << x << ", " << y;
}

TEST(TextureAtlas, PlacesNeverOverlapLargePicturesAreRefusedAndAnEmptiedPageIsReused)
{
    Renderer renderer;
    TextureAtlas atlas(renderer.sdl);
    constexpr SDL_Point kSizes[] = {{512, 512}, {480, 320}, {7, 300}, {100, 30}, {512, 1}, {1, 512}, {300, 500}};
    std::vector<TextureAtlas::Place> places;
    for (int round = 0; round < 4; ++round)
        for (SDL_Point size : kSizes) {
            SDL_Surface* picture = makeSurface(size.x, size.y, [](int, int) { return kRed; });
            places.push_back(atlas.add(picture));
            SDL_FreeSurface(picture);
            ASSERT_NE(places.back().page, nullptr) << size.x << "x" << size.y;
        }
    for (std::size_t i = 0; i < places.size(); ++i) {
        for (std::size_t j = i + 1; j < places.size(); ++j) {
            // Places on different pages may have the same coordinates.
            if (places[i].page == places[j].page) {
                EXPECT_FALSE(touches(places[i].rect, places[j].rect)) << i << " and " << j;
            }
        }
    }

    // One side over 512 is enough to be refused, however short the other.
    for (SDL_Point size : {SDL_Point{513, 10}, SDL_Point{10, 513}}) {
        SDL_Surface* large = makeSurface(size.x, size.y, [](int, int) { return kRed; });
        EXPECT_EQ(atlas.add(large).page, nullptr);
        SDL_FreeSurface(large);
    }

    SDL_Texture* first = places.front().page;
    // Only the first page is emptied; the other places stay taken.
    for (const TextureAtlas::Place& place : places)
        if (place.page == first)
            atlas.remove(place);
    SDL_Surface* again = makeSurface(4, 4, [](int, int) { return kBlue; });
    const TextureAtlas::Place reused = atlas.add(again);
    SDL_FreeSurface(again);
    EXPECT_EQ(reused.page, first);
    // At (1, 1) the picture leaves row 0 and column 0 for its border.
    EXPECT_EQ(reused.rect.x, 1);
    EXPECT_EQ(reused.rect.y, 1);
}
