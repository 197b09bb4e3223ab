// A game controller's buttons and stick as focus actions.
#include "runner/PadInput.h"

#include <gtest/gtest.h>

#include <vector>

using runner::PadInput;
using Action = runner::FocusInput::Action;

namespace {

// The event starts zeroed, and its pad id 3 is the same as the default in axis(), so both helpers
// speak for one controller.
SDL_Event button(Uint8 which, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = 3;
    event.cbutton.button = which;
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

SDL_Event axis(Uint8 which, Sint16 value, SDL_JoystickID pad = 3)
{
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = pad;
    event.caxis.axis = which;
    event.caxis.value = value;
    return event;
}

// Keeps the actions in the order they arrive. The list is declared before the pads because their
// call-back writes to it.
class PadInputs : public ::testing::Test {
protected:
    std::vector<Action> actions;
    PadInput pads{[this](Action action) { actions.push_back(action); }};
};

} // namespace

// A is the one button here whose release matters, since a press can be held. Releases of the
// others and the unused X give no action, yet handle() still returns true: the event belongs to a
// controller even when nothing follows from it.
TEST_F(PadInputs, ButtonsMoveAPressesAndBIsBack)
{
    struct Case {
        Uint8 button;
        bool down;
        std::vector<Action> actions;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, true, {Action::PressDown}},
        {SDL_CONTROLLER_BUTTON_A, false, {Action::PressUp}},
        {SDL_CONTROLLER_BUTTON_B, true, {Action::Back}},
        {SDL_CONTROLLER_BUTTON_B, false, {}},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, true, {Action::Previous}},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true, {Action::Next}},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, true, {Action::Up}},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, true, {Action::Down}},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, false, {}},
        {SDL_CONTROLLER_BUTTON_X, true, {}},
    };
    for (const Case& c : cases) {
        actions.clear();
        EXPECT_TRUE(pads.handle(button(c.button, c.down)));
        EXPECT_EQ(actions, c.actions) << int(c.button) << (c.down ? " down" : " up");
    }
}

// The rows share one PadInput and build on each other, so their order matters. They place a tilt
// above 12000 and at most at 20000, while the stick is ready again at 3000 but not yet at 12000.
// That gap keeps a stick trembling near the upper limit from moving the focus again and again. A
// flick to the other side counts without a stop in the middle.
TEST_F(PadInputs, AStickMovesOncePerTiltAndAgainAfterTheMiddle)
{
    struct Case {
        Uint8 axis;
        Sint16 value;
        std::vector<Action> actions;
    } cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, {}},            // not half way yet
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, {Action::Next}},
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, {}},            // still the same tilt
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, {}},            // not back in the middle
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, 3000, {}},             // let go
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, {Action::Next}},
        {SDL_CONTROLLER_AXIS_LEFTX, -20000, {Action::Previous}}, // flicked across
        {SDL_CONTROLLER_AXIS_LEFTY, 30000, {Action::Down}},
        {SDL_CONTROLLER_AXIS_LEFTY, 0, {}},
        {SDL_CONTROLLER_AXIS_LEFTY, -30000, {Action::Up}},
        {SDL_CONTROLLER_AXIS_RIGHTX, 30000, {}},
    };
    for (const Case& c : cases) {
        actions.clear();
        EXPECT_TRUE(pads.handle(axis(c.axis, c.value)));
        EXPECT_EQ(actions, c.actions) << int(c.axis) << " at " << c.value;
    }
}

// With one state for both controllers, the second event would look like the same tilt still held
// and give no action.
TEST_F(PadInputs, EachControllersStickIsItsOwn)
{
    pads.handle(axis(SDL_CONTROLLER_AXIS_LEFTX, 30000, 1));
    pads.handle(axis(SDL_CONTROLLER_AXIS_LEFTX, 30000, 2));
    EXPECT_EQ(actions, (std::vector<Action>{Action::Next, Action::Next}));
}

// The false result leaves a keyboard event for other handlers.
TEST_F(PadInputs, OtherEventsAreNotTaken)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(pads.handle(key));
    EXPECT_TRUE(actions.empty());
}
