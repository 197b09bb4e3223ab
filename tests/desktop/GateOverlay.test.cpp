// The gate's keypad: presses on its keys type, Cancel closes, a wrong entry asks anew.
#include "desktop/GateOverlay.h"

#include <gtest/gtest.h>

#include <string>

using desktop::GateOverlay;

namespace {

// The middle of a key's rectangle, so a press built from it lands on the key at whatever size the
// gate was opened with.
SDL_Point centreOf(const GateOverlay& gate, int key)
{
    const SDL_Rect rect = gate.keyRect(key);
    return {rect.x + rect.w / 2, rect.y + rect.h / 2};
}

GateOverlay::Outcome pressKey(GateOverlay& gate, int key)
{
    const SDL_Point at = centreOf(gate, key);
    return gate.press(at.x, at.y);
}

// The parameter is a window size: x is taken as the width and y as the height.
class GateOverlayTest : public ::testing::TestWithParam<SDL_Point> {};

TEST_P(GateOverlayTest, TheAnswersDigitsPassAndCancelCloses)
{
    const SDL_Point size = GetParam();
    GateOverlay gate;
    gate.open(7, size.x, size.y);
    // The keys lie inside the game and apart from one another.
    for (int key = 0; key <= GateOverlay::kCancel; ++key) {
        // Each pair is compared once, since `other` stays below `key`. The ids run from 0 through
        // kCancel, digits first.
        const SDL_Rect rect = gate.keyRect(key);
        EXPECT_GE(rect.x, 0);
        EXPECT_LE(rect.y + rect.h, size.y);
        for (int other = 0; other < key; ++other) {
            const SDL_Rect second = gate.keyRect(other);
            EXPECT_FALSE(SDL_HasIntersection(&rect, &second)) << key << " and " << other;
        }
    }
    // Beside the keys: nothing.
    EXPECT_EQ(gate.press(1, 1), GateOverlay::Outcome::Open);

    // A wrong entry: another question, still open.
    const std::string first = gate.question()->words();
    // Copied before typing, because the last wrong digit replaces the question and its answer with
    // it.
    const std::string answer = std::to_string(gate.question()->answer());
    // Every digit moves up by one and 9 wraps to 0, so 56 is typed as 67: the same length, but
    // wrong.
    for (char digit : answer)
        ASSERT_EQ(pressKey(gate, digit == '9' ? 0 : digit - '0' + 1), GateOverlay::Outcome::Open);
    ASSERT_TRUE(gate.isOpen());
    EXPECT_EQ(gate.question()->typed(), "");

    GateOverlay::Outcome last = GateOverlay::Outcome::Open;
    // The string is made once, before the loop, so the gate closing on the last digit cannot
    // disturb it.
    for (char digit : std::to_string(gate.question()->answer()))
        last = pressKey(gate, digit - '0');
    EXPECT_EQ(last, GateOverlay::Outcome::Passed) << first;
    EXPECT_FALSE(gate.isOpen());

    // The same object is opened again after a pass, and once more after a cancel.
    gate.open(8, size.x, size.y);
    EXPECT_EQ(pressKey(gate, GateOverlay::kCancel), GateOverlay::Outcome::Cancelled);
    EXPECT_FALSE(gate.isOpen());
    gate.open(9, size.x, size.y);
    EXPECT_EQ(gate.pressKey(SDLK_ESCAPE), GateOverlay::Outcome::Cancelled);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GateOverlayTest,
                         ::testing::Values(SDL_Point{960, 640}, SDL_Point{480, 320}, SDL_Point{640, 960}));

} // namespace
