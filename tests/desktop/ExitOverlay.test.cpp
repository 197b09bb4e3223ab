// The exit question over the game: every way of answering it, and that a
// child pressing whatever is at hand plays on.
#include "desktop/ExitOverlay.h"
#include "runner/PadInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using desktop::ExitOverlay;
using Outcome = ExitOverlay::Outcome;

namespace {

// Puts the exit question through controller buttons, keys and pointer presses, and checks both the
// outcome returned and whether the question is still open. Controller presses are built as SDL
// events and pass through the runner's pad input, which turns them into actions for the question;
// keys and pointer presses go to it directly. The question has to be opened with a window size
// first, and an answer closes it, so it must be opened again before another can be given.
SDL_Event padButton(Uint8 which, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = 1;
    event.cbutton.button = which;
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

// A controller's buttons pressed and let go in turn, through the runner's
// pad input as the window routes them; the outcome after the last.
Outcome answerWithPad(ExitOverlay& question, const std::vector<Uint8>& buttons)
{
    // Stays Open when no button leads to an action.
    Outcome outcome = Outcome::Open;
    runner::PadInput pads([&](runner::FocusInput::Action action) {
        // An action that arrives after the question has closed is dropped, so it cannot overwrite
        // the answer already given.
        if (question.isOpen())
            outcome = question.act(action);
    });
    for (Uint8 button : buttons) {
        pads.handle(padButton(button, true));
        pads.handle(padButton(button, false));
    }
    return outcome;
}

TEST(ExitOverlay, AControllerKeysAndTheMouseAnswer)
{
    struct Case {
        std::string name;
        std::vector<Uint8> pad;         // controller buttons, else
        std::vector<SDL_Keycode> keys;  // keys, in order
        Outcome outcome;
    } cases[] = {
        {"A at once presses No", {SDL_CONTROLLER_BUTTON_A}, {}, Outcome::No},
        {"B is No", {SDL_CONTROLLER_BUTTON_B}, {}, Outcome::No},
        {"right, then A on Yes", {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A}, {}, Outcome::Yes},
        {"right, then B", {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_B}, {}, Outcome::No},
        {"right and left, then A", {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                    SDL_CONTROLLER_BUTTON_A}, {}, Outcome::No},
        {"Enter at once", {}, {SDLK_RETURN}, Outcome::No},
        {"Space at once", {}, {SDLK_SPACE}, Outcome::No},
        {"Escape", {}, {SDLK_ESCAPE}, Outcome::No},
        {"Tab, then Enter", {}, {SDLK_TAB, SDLK_RETURN}, Outcome::Yes},
        {"right, then Space", {}, {SDLK_RIGHT, SDLK_SPACE}, Outcome::Yes},
        {"right, then Escape", {}, {SDLK_RIGHT, SDLK_ESCAPE}, Outcome::No},
        {"letters answer nothing", {}, {SDLK_y, SDLK_q}, Outcome::Open},
    };
    for (const Case& c : cases) {
        ExitOverlay question;
        question.open(960, 640);
        Outcome outcome = Outcome::Open;
        if (!c.pad.empty())
            outcome = answerWithPad(question, c.pad);
        // Each key overwrites the outcome, so only the last one is compared: for Tab, then Enter,
        // that is the Yes from Enter.
        for (SDL_Keycode key : c.keys)
            outcome = question.pressKey(key);
        EXPECT_EQ(outcome, c.outcome) << c.name;
        EXPECT_EQ(question.isOpen(), c.outcome == Outcome::Open) << c.name;
    }
}

TEST(ExitOverlay, ButtonsAreBigApartAndInsideAtEveryShape)
{
    // Three proportions, from 3:2 to the very wide 12:5. The least button height grows with the
    // window's height: 48 at 320, 72 at 480 and 120 at 800.
    for (const SDL_Point size : {SDL_Point{480, 320}, SDL_Point{1280, 800}, SDL_Point{1152, 480}}) {
        ExitOverlay question;
        question.open(size.x, size.y);
        const SDL_Rect no = question.buttonRect(ExitOverlay::kNo);
        const SDL_Rect yes = question.buttonRect(ExitOverlay::kYes);
        EXPECT_FALSE(SDL_HasIntersection(&no, &yes)) << size.x;
        EXPECT_LT(no.x + no.w, yes.x) << "No left of Yes at " << size.x;
        for (const SDL_Rect& rect : {no, yes}) {
            EXPECT_GE(rect.x, 0);
            EXPECT_LE(rect.x + rect.w, size.x);
            EXPECT_LE(rect.y + rect.h, size.y);
            // 48 of the design's 320 points high at least.
            EXPECT_GE(rect.h * 320, 48 * size.y) << size.x;
        }
        // Beside the buttons: nothing; on one: its answer.
        EXPECT_EQ(question.press(1, 1), Outcome::Open);
        EXPECT_EQ(question.press(yes.x + yes.w / 2, yes.y + yes.h / 2), Outcome::Yes);
        // The Yes just given closed the question, so No needs a fresh one; the size is unchanged
        // and the rectangles read earlier still apply.
        question.open(size.x, size.y);
        // Presses the bottom row of pixels near the left edge, to show that the button answers out
        // to its border and not just at its middle.
        EXPECT_EQ(question.press(no.x + 1, no.y + no.h - 1), Outcome::No);
    }
}

} // namespace
