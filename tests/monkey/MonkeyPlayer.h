// A seeded random player, as phone QA runs them: taps (mostly on visible
// buttons), drags, long presses, the back and menu keys, background and
// foreground, a re-created surface and waits, at random moments (during
// transitions and pop-up animations too).
#pragma once

#include "EngineHarness.h"

#include <ostream>
#include <random>

// The window size and seed of one random play.
struct MonkeyCase {
    int width;
    int height;
    unsigned seed;
};

// Failures name the case, not its bytes.
inline void PrintTo(const MonkeyCase& c, std::ostream* os) { *os << c.width << "x" << c.height << " seed " << c.seed; }

// Plays random events on the harness's running game.
class MonkeyPlayer {
public:
    MonkeyPlayer(testsupport::EngineHarness& harness, const MonkeyCase& c)
        : m_harness(harness), m_case(c), m_random(c.seed) {}

    // One random event; returns a short name for the log of the last events.
    const char* event();

private:
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }
    engine::Vec2 anywhere();
    const char* tapButton();
    const char* tapAnywhere();
    const char* drag();
    const char* longPress();
    const char* backgroundAndBack();

    testsupport::EngineHarness& m_harness;
    MonkeyCase m_case;
    std::mt19937 m_random;
};
