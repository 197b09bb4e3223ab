// The scaled copies' pixel pool: a freed block comes back for a picture of
// about its size while the kept blocks fit the room given, and never for a
// picture it cannot hold.
#include "engine/render/PixelPool.h"

#include <gtest/gtest.h>

using engine::PixelPool;

TEST(PixelPool, FreedBlockIsReusedForAPictureOfAboutItsSize)
{
    const struct {
        int w, h;      // the next picture, after a freed 100 x 50
        bool reused;
    } cases[] = {
        {100, 50, true},  // the same size
        {50, 100, true},  // turned: the same bytes
        {80, 50, true},   // smaller, within half of the block
        {40, 50, false},  // would waste more than it uses
        {101, 50, false}, // does not fit
    };
    for (const auto& c : cases) {
        PixelPool pool;
        SDL_Surface* first = pool.surface(100, 50);
        ASSERT_TRUE(first);
        void* memory = first->pixels;
        pool.release(first, 1 << 20);
        EXPECT_EQ(pool.spareBytes(), 100u * 50 * 4);
        SDL_Surface* next = pool.surface(c.w, c.h);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->w, c.w);
        EXPECT_EQ(next->pitch, c.w * 4);
        EXPECT_EQ(next->pixels == memory, c.reused) << c.w << "x" << c.h;
        EXPECT_EQ(pool.spareBytes(), c.reused ? 0u : 100u * 50 * 4);
        pool.release(next, 0);
    }
}

TEST(PixelPool, KeepsNoMoreThanTheRoomGiven)
{
    PixelPool pool;
    SDL_Surface* a = pool.surface(100, 100);
    SDL_Surface* b = pool.surface(100, 100);
    pool.release(a, 40000);
    pool.release(b, 40000); // no room left: freed
    EXPECT_EQ(pool.spareBytes(), 40000u);
    pool.shrinkTo(0);
    EXPECT_EQ(pool.spareBytes(), 0u);
    // A surface the pool did not make is freed as SDL frees it.
    pool.release(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888), 1 << 20);
    EXPECT_EQ(pool.spareBytes(), 0u);
}
