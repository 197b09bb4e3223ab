// The kiosk's held key: full after its time, emptied by letting go, not by a
// repeat that arrives as a release and a press.
#include "desktop/HoldRing.h"

#include <gtest/gtest.h>

#include <vector>

using desktop::HoldRing;

namespace {

TEST(HoldRing, FillsOnlyWhileHeldAndARepeatsReleaseDoesNotStartItAgain)
{
    // Events at times (ms): true a press, false a release; then whether the
    // ring is full at `askedAt`.
    struct Event {
        std::uint32_t at;
        bool press;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::uint32_t askedAt;
        bool full;
    } cases[] = {
        {"held its time", {{1000, true}}, 1000 + HoldRing::kHoldMs, true},
        {"held not quite its time", {{1000, true}}, 999 + HoldRing::kHoldMs, false},
        {"let go before the end", {{1000, true}, {3500, false}}, 1000 + HoldRing::kHoldMs, false},
        {"a repeat's release and press", {{1000, true}, {2000, false}, {2010, true}}, 1000 + HoldRing::kHoldMs, true},
        {"let go and pressed again later", {{1000, true}, {2000, false}, {2500, true}}, 1000 + HoldRing::kHoldMs,
         false},
        {"a repeated press", {{1000, true}, {2000, true}}, 1000 + HoldRing::kHoldMs, true},
    };
    for (const Case& c : cases) {
        HoldRing ring;
        for (const Event& event : c.events) {
            if (event.press)
                ring.press(event.at);
            else
                ring.release(event.at);
        }
        EXPECT_EQ(ring.isFull(c.askedAt), c.full) << c.what;
    }
}

TEST(HoldRing, ProgressRunsToFullAndTheHoldIsDoneOnlyOnceLetGo)
{
    HoldRing ring;
    EXPECT_FLOAT_EQ(ring.progress(500), 0);
    ring.press(1000);
    EXPECT_FLOAT_EQ(ring.progress(1000), 0);
    EXPECT_FLOAT_EQ(ring.progress(1000 + HoldRing::kHoldMs / 2), 0.5f);
    EXPECT_FLOAT_EQ(ring.progress(1000 + 2 * HoldRing::kHoldMs), 1);
    // Let go after its time: full, and done once no repeat follows.
    ring.release(1000 + HoldRing::kHoldMs + 500);
    EXPECT_FLOAT_EQ(ring.progress(1000 + HoldRing::kHoldMs + 510), 1);
    EXPECT_FALSE(ring.isDone(1000 + HoldRing::kHoldMs + 510));
    EXPECT_TRUE(ring.isDone(1000 + HoldRing::kHoldMs + 500 + HoldRing::kGraceMs + 1));
    ring.reset();
    EXPECT_FALSE(ring.isShown());
    ring.press(1005);
    EXPECT_FALSE(ring.isFull(1000 + HoldRing::kHoldMs));
    // Let go early: not done, and not shown.
    ring.release(2000);
    EXPECT_FALSE(ring.isDone(5000));
    EXPECT_FALSE(ring.isShown());
}

} // namespace
