// The focus ring: which buttons it reaches, the order it steps through
// them, and where it goes when its button is covered, hidden or gone.
#include "engine/input/FocusRing.h"

#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

using namespace engine;
using Step = FocusRing::Step;

namespace {

// A modal overlay: takes every touch in the window, as a pop layer does.
class Modal : public Layer {
public:
    void registerWithTouchDispatcher() override
    {
        // Uses the priority of the menus themselves, so the order of adding decides between them:
        // menus already there are asked after this layer, and a menu added later is asked before
        // it.
        Director::instance()->touchDispatcher().addTargetedDelegate(this, kMenuHandlerPriority, true);
    }
    // Answers for a point without a real touch, and has to agree with touchBegan() below: both
    // accept everything.
    bool wouldClaimTouchAt(Vec2) const override { return true; }
    bool touchBegan(Touch*) override { return true; }
};

// Public: the cases name the buttons as members.
class FocusRings : public ::testing::Test {
public:
    // Builds a new scene and replaces every button pointer, so a test may call it again to get an
    // unchanged stage.
    void SetUp() override
    {
        scene = Scene::create();
        harness.runScene(scene);
        // Two rows of two (the right one of the top row a little lower), and
        // one wide button below, added out of order.
        menu = Menu::create();
        // With the menu at the origin, button positions are also window positions.
        menu->setPosition(0, 0);
        scene->addChild(menu);
        lowerLeft = add(menu, 100, 140);
        wide = add(menu, 240, 50, 200);
        upperLeft = add(menu, 100, 260);
        upperRight = add(menu, 300, 250);
        lowerRight = add(menu, 380, 140);
    }

    // Adds a button 40 high at the given place. The parent's reference keeps it alive after the
    // pool lets go, so the returned pointer is not owned by the caller.
    MenuItem* add(Menu* parent, float x, float y, float width = 40)
    {
        auto* item = new MenuItemSprite();
        Node* look = Node::create();
        look->setContentSize({width, 40});
        item->initWithNodes(look, nullptr, nullptr, {});
        item->autorelease();
        item->setPosition(x, y);
        parent->addChild(item);
        return item;
    }

    // Declared first, so it is ready before the ring and outlives it. The pointers below belong to
    // the scene tree.
    testsupport::EngineHarness harness{480, 320, false};
    Scene* scene = nullptr;
    Menu* menu = nullptr;
    MenuItem* upperLeft = nullptr;
    MenuItem* upperRight = nullptr;
    MenuItem* lowerLeft = nullptr;
    MenuItem* lowerRight = nullptr;
    MenuItem* wide = nullptr;
    FocusRing ring;
};

} // namespace

TEST_F(FocusRings, ReachesTheButtonsInReadingOrder)
{
    // Reading order goes by rows from the top and then from left to right. The heights 260 and 250
    // count as one row, followed by 140 and 50.
    EXPECT_EQ(FocusRing::reachableButtons(),
              (std::vector<MenuItem*>{upperLeft, upperRight, lowerLeft, lowerRight, wide}));
}

TEST_F(FocusRings, StepsWrapAndRowsGoUpAndDown)
{
    // Buttons are named through member pointers and looked up on the fixture when the case runs.
    // Up and Down go to the nearest button across in the next row: from x = 300, 380 is closer
    // than 100. Past the last row they wrap, so from the wide button at 240, Down reaches 300
    // rather than 100.
    struct Case {
        MenuItem* FocusRings::*from;
        Step step;
        MenuItem* FocusRings::*to;
    } cases[] = {
        {&FocusRings::upperLeft, Step::Next, &FocusRings::upperRight},
        {&FocusRings::upperRight, Step::Next, &FocusRings::lowerLeft},
        {&FocusRings::wide, Step::Next, &FocusRings::upperLeft},
        {&FocusRings::upperLeft, Step::Previous, &FocusRings::wide},
        {&FocusRings::upperRight, Step::Down, &FocusRings::lowerRight},
        {&FocusRings::lowerLeft, Step::Down, &FocusRings::wide},
        {&FocusRings::wide, Step::Down, &FocusRings::upperRight},
        {&FocusRings::upperLeft, Step::Up, &FocusRings::wide},
        {&FocusRings::lowerRight, Step::Up, &FocusRings::upperRight},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // A new ring for each case keeps the cases independent. The walk to the starting button
        // relies on Next visiting every button.
        FocusRing walked;
        walked.step(Step::Next); // shows the ring on the first button
        while (walked.focused() != this->*c.from) walked.step(Step::Next);
        walked.step(c.step);
        EXPECT_EQ(walked.focused(), this->*c.to) << "case " << i;
    }
}

TEST_F(FocusRings, AHiddenRingIsShownWhereItIsBeforeItMoves)
{
    EXPECT_FALSE(ring.isShown());
    // The first step of a hidden ring, whatever its direction, only shows it on the first button;
    // the second one moves.
    ring.step(Step::Down);
    EXPECT_TRUE(ring.isShown());
    EXPECT_EQ(ring.focused(), upperLeft);
    ring.step(Step::Down);
    EXPECT_EQ(ring.focused(), lowerLeft);
}

TEST_F(FocusRings, ButtonsATapCannotReachAreLeftOut)
{
    struct Case {
        const char* what;
        std::function<void(FocusRings&)> change;
    } cases[] = {
        {"hidden", [](FocusRings& f) { f.upperRight->setVisible(false); }},
        {"disabled", [](FocusRings& f) { f.upperRight->setEnabled(false); }},
        {"under another button", [](FocusRings& f) { f.add(f.menu, 300, 250); }},
    };
    for (const Case& c : cases) {
        // Starts over, so that what the previous case hid, disabled or covered does not carry on
        // into this one.
        SetUp();
        c.change(*this);
        const auto buttons = FocusRing::reachableButtons();
        EXPECT_EQ(std::count(buttons.begin(), buttons.end(), upperRight), 0) << c.what;
        // The neighbour must stay, which shows that only the changed button drops out and not its
        // whole row or menu.
        EXPECT_EQ(std::count(buttons.begin(), buttons.end(), upperLeft), 1) << c.what;
    }
    SetUp();
    menu->setEnabled(false);
    EXPECT_TRUE(FocusRing::reachableButtons().empty()) << "a disabled menu";
}

TEST_F(FocusRings, AModalLayerTakesTheRingAndGivesItBack)
{
    ring.step(Step::Next);
    ring.step(Step::Next);
    ASSERT_EQ(ring.focused(), upperRight);

    auto* modal = createAutoreleased<Modal>();
    // Enabling touch is what gets the modal layer registered for touches, and so lets it block the
    // menu below.
    modal->setTouchEnabled(true);
    scene->addChild(modal, 10);
    // Added once the modal layer is on the stage: asked before it.
    Menu* own = Menu::create();
    own->setPosition(0, 0);
    modal->addChild(own);
    MenuItem* close = add(own, 400, 280);
    MenuItem* pick = add(own, 240, 160);
    EXPECT_EQ(FocusRing::reachableButtons(), (std::vector<MenuItem*>{close, pick}));
    // No step was taken: asking for the focused button is enough to move the ring off one that is
    // now covered.
    EXPECT_EQ(ring.focused(), close);
    ring.step(Step::Next);
    EXPECT_EQ(ring.focused(), pick);

    modal->removeFromParentAndCleanup(true);
    // Once the layer is gone the earlier buttons can be reached again, and the ring is back on its
    // old one, also without a step.
    EXPECT_EQ(ring.focused(), upperRight);
}

TEST_F(FocusRings, AButtonThatGoesLeavesTheRingOnTheNearest)
{
    // Next shows the ring on the upper left button, Down goes to the lower left one, and Next to
    // the lower right one.
    ring.step(Step::Next);
    ring.step(Step::Down);
    ring.step(Step::Next);
    ASSERT_EQ(ring.focused(), lowerRight);
    lowerRight->removeFromParentAndCleanup(true);
    harness.step(); // the autorelease pool lets it go
    // Measured between positions, the upper right button is about 136 from the lost one, the wide
    // one 166 and the lower left one 280. The ring has to know the old place without asking the
    // button, which no longer exists.
    EXPECT_EQ(ring.focused(), upperRight);
}
