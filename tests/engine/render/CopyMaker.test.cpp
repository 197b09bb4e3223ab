// The copy workers: whichever way a queued copy leaves the queue (taken
// while queued or being made, finished, or cancelled), a copy handed back
// holds the pixels CopyMaker::make gives on this thread, and nothing is
// left queued. The thread sanitizer build runs this against the workers.
#include "engine/render/CopyCache.h"
#include "engine/render/CopyMaker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using engine::CopyMaker;

// Makes scaled, mirrored and faded copies through the CopyMaker queue and compares them with the
// same jobs made by CopyMaker::make on the test's thread. Each round queues 18 jobs, takes one at
// once, cancels one owner's, collects the finished ones and then takes whatever is left. A Job
// only points to its surfaces: the test frees the outputs at the end of each round and the sources
// after the last.
SDL_Surface* patterned(int w, int h, int seed)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        // Rows lie pitch bytes apart, which can be more than w * 4, so the step is taken in bytes
        // before the cast.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        // Alpha stays between 21 and 200, so no pixel is fully clear or opaque; the seed shifts
        // alpha and red so that the sources differ.
        for (int x = 0; x < w; ++x)
            row[x] = std::uint32_t(200 - (x * 7 + seed) % 180) << 24 | std::uint32_t(x * 5 + seed) % 256 << 16
                     | std::uint32_t(y * 3) % 256 << 8 | std::uint32_t(x ^ y) % 256;
    }
    return s;
}

bool samePixels(const SDL_Surface* a, const SDL_Surface* b)
{
    // Sizes come first because the loop below reads both surfaces by the width and height of a.
    if (a->w != b->w || a->h != b->h)
        return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch, std::size_t(a->w) * 4)
            != 0)
            return false;
    return true;
}

// The copy `job` should hold, made here.
bool holdsItsCopy(const CopyMaker::Job& job)
{
    CopyMaker::Job here = job;
    here.out = SDL_CreateRGBSurfaceWithFormat(0, job.out->w, job.out->h, 32, SDL_PIXELFORMAT_ARGB8888);
    // With its own output and no spans, the job made here shares only its inputs with the queued
    // one.
    here.spans.reset();
    CopyMaker::make(here);
    const bool same = samePixels(here.out, job.out);
    SDL_FreeSurface(here.out);
    return same;
}

TEST(CopyMaker, EveryWayOffTheQueueLeavesTheCopyMadeHere)
{
    constexpr int kOwners = 6;
    std::vector<SDL_Surface*> sources;
    for (int i = 0; i < kOwners; ++i)
        sources.push_back(patterned(40 + i * 3, 30 + i, i * 11));
    for (int round = 0; round < 8; ++round) {
        CopyMaker maker;
        std::vector<CopyMaker::Job> queued;
        for (int i = 0; i < kOwners; ++i)
            for (int size = 0; size < 3; ++size) {
                CopyMaker::Job job;
                // The source's address doubles as the owner, so three jobs share each owner and
                // one cancel covers all three.
                job.owner = sources[std::size_t(i)];
                job.source = sources[std::size_t(i)];
                job.out = SDL_CreateRGBSurfaceWithFormat(0, 60 + size * 37, 50 + size * 23, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
                // % binds tighter than &, so the sum is first cut to 0..3 and then to the mirror
                // bits.
                job.orientation = (i + size) % 4 & (engine::kMirrorX | engine::kMirrorY);
                job.alpha = std::uint8_t(size == 1 ? 128 : 255);
                maker.add(job);
                queued.push_back(job);
            }
        auto take = [&maker](const CopyMaker::Job& j, CopyMaker::Job& out) {
            // Jobs are looked up by these values, not by address; owner and output size alone
            // already tell the 18 apart.
            return maker.take(j.owner, j.out->w, j.out->h, j.orientation, j.alpha, out);
        };
        std::vector<CopyMaker::Job> back(1);
        // Taken at once: most are still queued or being made.
        ASSERT_TRUE(take(queued[std::size_t(round * 2)], back[0]));
        const void* gone = sources[std::size_t((round + 1) % kOwners)];
        const std::vector<CopyMaker::Job> cancelled = maker.cancel(gone);
        // Three jobs per owner, less the one already taken if it was theirs. In round 0 job 0 of
        // owner 0 is taken and owner 1 is cancelled, so 3 are due, whatever stage the workers have
        // reached.
        EXPECT_EQ(cancelled.size(), 3u - (back[0].owner == gone ? 1u : 0u));
        for (const CopyMaker::Job& job : maker.takeFinished())
            back.push_back(job);
        for (const CopyMaker::Job& job : queued) {
            CopyMaker::Job left;
            if (maker.has(job.owner, job.out->w, job.out->h, job.orientation, job.alpha) && take(job, left))
                back.push_back(left);
        }
        EXPECT_TRUE(maker.empty());
        // Together with the empty queue this shows that no job was lost or handed back twice: both
        // lists must add up to 18.
        EXPECT_EQ(back.size() + cancelled.size(), queued.size());
        for (const CopyMaker::Job& job : back)
            EXPECT_TRUE(holdsItsCopy(job)) << "round " << round;
        // Goes through queued because it names each output exactly once, whichever way the job
        // left.
        for (CopyMaker::Job& job : queued)
            SDL_FreeSurface(job.out);
    }
    for (SDL_Surface* s : sources)
        SDL_FreeSurface(s);
}

} // namespace
