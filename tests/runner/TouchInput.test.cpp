// SDL mouse and finger events into touches: the mouse as touch 0, fingers'
// ids, mouse copies of touches, presses outside the picture, cancelling.
#include "runner/TouchInput.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using runner::TouchInput;

namespace {

using Phase = TouchInput::Phase;

// The size that finger fractions are scaled by: 0.5 and 0.25 become 240 and 80.
constexpr int kWidth = 480;
constexpr int kHeight = 320;

// One call of the touch call-back. The comparison of x and y is exact, which works because the
// cases use whole pixels and fractions such as 0.25 and 0.75 that a float holds exactly.
struct Touch {
    Phase phase;
    int id;
    float x;
    float y;
    bool operator==(const Touch&) const = default;
};

// GoogleTest finds this by the argument's namespace and uses it when a comparison fails.
void PrintTo(const Touch& t, std::ostream* os)
{
    // Indexed by the phase's value, so the order has to match the order in Phase, and a new phase
    // needs a name here.
    static const char* const names[] = {"began", "moved", "ended", "cancelled"};
    *os << names[static_cast<int>(t.phase)] << ' ' << t.id << " (" << t.x << ", " << t.y << ')';
}

// A `which` of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a finger; the default 0
// stands for a real mouse.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
{
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event press(int x, int y) { return mouseButton(SDL_MOUSEBUTTONDOWN, x, y); }
SDL_Event release(int x, int y) { return mouseButton(SDL_MOUSEBUTTONUP, x, y); }

// Carries no button state, so whether a move belongs to a touch depends on the presses that
// TouchInput saw before.
SDL_Event motion(int x, int y, Uint32 which = 0)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// `x` and `y` are fractions of the picture, as SDL gives them.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// The events go to one TouchInput in order, so what an event gives depends on those before it. The
// title is also the test's name, so it has to be unique and made of letters and digits.
struct InputCase {
    const char* title;
    bool boundsChecked;
    std::vector<SDL_Event> events;
    std::vector<Touch> expected;
};

// Without this GoogleTest would print the case as raw bytes.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.title; }

class TouchTranslation : public ::testing::TestWithParam<InputCase> {};

// The picture's bounds are half open: a press at x = 479 touches and one at 480 does not. They
// apply to the mouse press alone, so a release at (510, 350) still ends its touch, and a move into
// the picture after a refused press starts none. Finger ids go one above the highest id down: with
// 1 and 2 down and 1 lifted, the next finger gets 3, not the free 1, and once no finger is down
// the ids begin at 1 again. After an ignored mouse copy a real press still begins touch 0.
const InputCase kCases[] = {
    {"MousePressMoveReleaseIsTouchZero", false,
     {press(10, 20), motion(30, 40), release(50, 60)},
     {{Phase::Began, 0, 10, 20}, {Phase::Moved, 0, 30, 40}, {Phase::Ended, 0, 50, 60}}},
    {"MouseMovesWithoutAPressAreNoTouch", false,
     {motion(5, 5), press(10, 20), release(10, 20), motion(30, 40), release(30, 40)},
     {{Phase::Began, 0, 10, 20}, {Phase::Ended, 0, 10, 20}}},
    {"OnlyTheLeftButtonTouches", false,
     {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), motion(30, 40),
      mouseButton(SDL_MOUSEBUTTONUP, 10, 20, SDL_BUTTON_RIGHT)},
     {}},
    {"ASecondPressWhileDownIsIgnored", false,
     {press(10, 20), press(70, 80), release(90, 100)},
     {{Phase::Began, 0, 10, 20}, {Phase::Ended, 0, 90, 100}}},
    {"MouseCopiesOfTouchesAreIgnored", false,
     {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), press(1, 2),
      motion(30, 40, SDL_TOUCH_MOUSEID), mouseButton(SDL_MOUSEBUTTONUP, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
     {{Phase::Began, 0, 1, 2}}},
    {"PressOutsideThePictureIsNoTouchWhenChecked", true,
     {press(-1, 20), release(-1, 20), press(kWidth, 20), press(10, kHeight), press(10, -5), motion(10, 10)},
     {}},
    {"PressOnThePictureEdgesTouchesWhenChecked", true,
     {press(0, 0), release(0, 0), press(kWidth - 1, kHeight - 1), release(kWidth + 30, kHeight + 30)},
     {{Phase::Began, 0, 0, 0}, {Phase::Ended, 0, 0, 0}, {Phase::Began, 0, kWidth - 1, kHeight - 1},
      {Phase::Ended, 0, kWidth + 30, kHeight + 30}}},
    {"PressOutsideThePictureTouchesWhenUnchecked", false,
     {press(-1, kHeight + 4), release(-1, kHeight + 4)},
     {{Phase::Began, 0, -1, kHeight + 4}, {Phase::Ended, 0, -1, kHeight + 4}}},
    {"FingerPositionsAreScaledToThePicture", false,
     {finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), finger(SDL_FINGERMOTION, 77, 0.75f, 1.0f),
      finger(SDL_FINGERUP, 77, 0.0f, 0.5f)},
     {{Phase::Began, 1, 240, 80}, {Phase::Moved, 1, 360, 320}, {Phase::Ended, 1, 0, 160}}},
    {"EachFingerHasItsOwnIdFromOne", false,
     {finger(SDL_FINGERDOWN, 900, 0, 0), finger(SDL_FINGERDOWN, 5, 0, 0), finger(SDL_FINGERMOTION, 900, 0, 0),
      finger(SDL_FINGERUP, 5, 0, 0), finger(SDL_FINGERUP, 900, 0, 0)},
     {{Phase::Began, 1, 0, 0}, {Phase::Began, 2, 0, 0}, {Phase::Moved, 1, 0, 0}, {Phase::Ended, 2, 0, 0},
      {Phase::Ended, 1, 0, 0}}},
    {"ANewFingerTakesTheIdAboveEveryFingerDown", false,
     {finger(SDL_FINGERDOWN, 10, 0, 0), finger(SDL_FINGERDOWN, 20, 0, 0), finger(SDL_FINGERUP, 10, 0, 0),
      finger(SDL_FINGERDOWN, 30, 0, 0), finger(SDL_FINGERUP, 20, 0, 0), finger(SDL_FINGERUP, 30, 0, 0),
      finger(SDL_FINGERDOWN, 40, 0, 0)},
     {{Phase::Began, 1, 0, 0}, {Phase::Began, 2, 0, 0}, {Phase::Ended, 1, 0, 0}, {Phase::Began, 3, 0, 0},
      {Phase::Ended, 2, 0, 0}, {Phase::Ended, 3, 0, 0}, {Phase::Began, 1, 0, 0}}},
    {"AnUnknownFingerMovingOrLiftingIsNoTouch", false,
     {finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f), finger(SDL_FINGERUP, 3, 0.5f, 0.5f)},
     {}},
    {"FingersAreNotBoundsChecked", true,
     {finger(SDL_FINGERDOWN, 8, 1.5f, -0.5f)},
     {{Phase::Began, 1, 720, -160}}},
    {"MouseAndFingerTogether", false,
     {press(10, 20), finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f), release(10, 20), finger(SDL_FINGERUP, 4, 0.5f, 0.5f)},
     {{Phase::Began, 0, 10, 20}, {Phase::Began, 1, 240, 160}, {Phase::Ended, 0, 10, 20}, {Phase::Ended, 1, 240, 160}}},
};

} // namespace

// Compares the whole list, so a touch too many fails a case as much as a missing one.
TEST_P(TouchTranslation, GivesTheExpectedTouches)
{
    const InputCase& c = GetParam();
    std::vector<Touch> touches;
    TouchInput input([&](Phase phase, int id, float x, float y) { touches.push_back({phase, id, x, y}); });
    // Has to come before the events, because finger positions are scaled by this size as they are
    // handled.
    input.setPicture(kWidth, kHeight);
    input.setBoundsChecked(c.boundsChecked);
    // Ignored events, such as the right button or a mouse copy, are also expected to return true:
    // they are taken even though they give no touch.
    for (const SDL_Event& event : c.events)
        EXPECT_TRUE(input.handle(event));
    EXPECT_EQ(c.expected, touches);
}

// Names each test by its case's title in place of a number, so a failure can be read and run by
// name.
INSTANTIATE_TEST_SUITE_P(Cases, TouchTranslation, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<InputCase>& info) { return info.param.title; });

// Counts the calls as well as checking the results, since an event could be refused and still give
// a touch.
TEST(TouchInput, OtherEventsAreNotItsOwn)
{
    int calls = 0;
    TouchInput input([&](Phase, int, float, float) { ++calls; });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(input.handle(key));
    EXPECT_FALSE(input.handle(window));
    EXPECT_EQ(0, calls);
}

// A cancelled touch comes at (0, 0), wherever it was last, so a receiver has to go by the id. The
// mouse comes first, then the fingers by id.
TEST(TouchInput, CancelAllEndsEveryTouchDownAndForgetsIt)
{
    std::vector<Touch> touches;
    TouchInput input([&](Phase phase, int id, float x, float y) { touches.push_back({phase, id, x, y}); });
    input.setPicture(kWidth, kHeight);
    input.handle(press(10, 20));
    input.handle(finger(SDL_FINGERDOWN, 50, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERDOWN, 60, 0.5f, 0.5f));
    // Drops the three began touches, so the comparison sees the cancels alone.
    touches.clear();
    input.cancelAll();
    const std::vector<Touch> cancelled = {{Phase::Cancelled, 0, 0, 0}, {Phase::Cancelled, 1, 0, 0},
                                          {Phase::Cancelled, 2, 0, 0}};
    EXPECT_EQ(cancelled, touches);

    // Nothing is down any more: releases and lifts are no touches, and ids start again.
    touches.clear();
    // This second cancel finds nothing to end. The list may therefore hold just the new finger,
    // which gets id 1 although 1 and 2 were in use before.
    input.cancelAll();
    input.handle(release(10, 20));
    input.handle(finger(SDL_FINGERUP, 50, 0.5f, 0.5f));
    input.handle(finger(SDL_FINGERDOWN, 70, 0.0f, 0.0f));
    const std::vector<Touch> after = {{Phase::Began, 1, 0, 0}};
    EXPECT_EQ(after, touches);
}
