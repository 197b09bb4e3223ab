// Keys and a switch on the focus ring: a press is a tap at the button's
// centre (pressed look while down, the call-back on release), a press on a
// hidden ring only shows it, a pointer hides it, and scanning moves it on.
#include "runner/FocusInput.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

using runner::FocusInput;
using Action = FocusInput::Action;

namespace {

// Two buttons, 60 wide, stand at x = 100 and x = 300, so the ring's left edge tells which one has
// the focus: 70 is the left button and 270 the right one. The counters go up by one for each
// call-back.
class FocusInputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Scene* scene = engine::Scene::create();
        harness.runScene(scene);
        engine::Menu* menu = engine::Menu::create();
        // With the menu at the origin, the items' positions are also their positions in the scene.
        menu->setPosition(0, 0);
        scene->addChild(menu);
        left = add(menu, 100, &leftTaps);
        right = add(menu, 300, &rightTaps);
    }

    engine::MenuItem* add(engine::Menu* menu, float x, int* taps)
    {
        auto* item = new engine::MenuItemSprite();
        engine::Node* look = engine::Node::create();
        look->setContentSize({60, 40});
        item->initWithNodes(look, nullptr, nullptr, [taps](engine::Object*) { ++*taps; });
        // Gives up the reference that new made; from here on the menu keeps the item alive, and
        // the fixture's pointers do not own it.
        item->autorelease();
        item->setPosition(x, 160);
        menu->addChild(item);
        return item;
    }

    // The left edge of the ring's box, in window pixels; -1 while hidden.
    float ringLeft()
    {
        engine::Rect box;
        return focus.ringBox(box) ? box.origin.x : -1;
    }

    // The frame after the action lets the game take in its effect before a test looks.
    void act(Action action)
    {
        focus.act(action);
        harness.step();
    }

    // Declared before the focus, so the engine is set up when the focus is made and is still there
    // when the focus is destroyed.
    testsupport::EngineHarness harness{480, 320, false};
    FocusInput focus;
    engine::MenuItem* left = nullptr;
    engine::MenuItem* right = nullptr;
    int leftTaps = 0;
    int rightTaps = 0;
};

} // namespace

// The second Next moves the ring to the right button, so a tap that went to the first button by
// mistake would show in leftTaps.
TEST_F(FocusInputs, APressIsATapOfTheFocusedButton)
{
    act(Action::Next); // shows the ring on the first button
    act(Action::Next);
    act(Action::PressDown);
    EXPECT_TRUE(right->isSelected()) << "the pressed look while held";
    EXPECT_EQ(rightTaps, 0);
    act(Action::PressUp);
    EXPECT_FALSE(right->isSelected());
    EXPECT_EQ(rightTaps, 1);
    EXPECT_EQ(leftTaps, 0);
}

// The first press and its release are both used up by showing the ring; the second pair taps.
TEST_F(FocusInputs, APressOnAHiddenRingOnlyShowsIt)
{
    EXPECT_EQ(ringLeft(), -1);
    act(Action::PressDown);
    act(Action::PressUp);
    EXPECT_EQ(leftTaps, 0);
    EXPECT_EQ(ringLeft(), 70) << "on the first button, 60 wide about x = 100";
    act(Action::PressDown);
    act(Action::PressUp);
    EXPECT_EQ(leftTaps, 1);
}

// The ring is moved to the right button first, since coming back at 270 and not at 70 proves that
// hiding keeps the place.
TEST_F(FocusInputs, APointerHidesTheRingAndAKeyBringsItBack)
{
    act(Action::Next);
    act(Action::Next);
    focus.pointerUsed();
    EXPECT_EQ(ringLeft(), -1);
    act(Action::PressDown);
    act(Action::PressUp);
    EXPECT_EQ(rightTaps, 0) << "the press only showed the ring";
    EXPECT_EQ(ringLeft(), 270) << "where it was";
}

TEST_F(FocusInputs, ACancelledPressTapsNothing)
{
    act(Action::Next);
    act(Action::PressDown);
    focus.cancelPress();
    harness.step();
    // The release still arrives after the cancel, as it does when a key is let go late, and must
    // find no press to finish.
    act(Action::PressUp);
    EXPECT_FALSE(left->isSelected());
    EXPECT_EQ(leftTaps, 0);
}

// The time adds up over the rows: nothing at 0.5 s, the ring appears at 1.0 s, stays at 1.9 s,
// moves right at 2.0 s and wraps round to the left button at 3.0 s.
TEST_F(FocusInputs, ScanningMovesOnEveryIntervalAndAPressStartsItAgain)
{
    focus.setScanInterval(1.0);
    struct Step {
        double seconds;
        float ringLeft;
    } steps[] = {{0.5, -1}, {0.5, 70}, {0.9, 70}, {0.1, 270}, {1.0, 70}};
    for (const Step& step : steps) {
        focus.advance(step.seconds);
        EXPECT_EQ(ringLeft(), step.ringLeft) << "after " << step.seconds;
    }
    // Leaves 0.6 s on the clock before the press. If the press did not start the interval again,
    // the 0.9 s after the release would make 1.5 s and move the ring too early.
    focus.advance(0.6);
    act(Action::PressDown);
    focus.advance(2.0);
    EXPECT_EQ(ringLeft(), 70) << "the ring stays while a press is held";
    act(Action::PressUp);
    EXPECT_EQ(leftTaps, 1);
    focus.advance(0.9);
    EXPECT_EQ(ringLeft(), 70) << "a whole interval after the press";
    focus.advance(0.1);
    EXPECT_EQ(ringLeft(), 270);
}
