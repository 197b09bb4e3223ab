// The modal pop layer: what it swallows, self-dismiss, call-backs, the
// dressed-up factory and closing.
#include "uikit/QKPopLayer.h"

#include "support/EngineHarness.h"
#include "UikitTestSupport.h"

#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "uikit/QKUtilities.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using QKUI::QKPopLayer;

// A 960 x 640 window (twice the design area) with a touch recorder at the
// bottom of the scene, below wherever a test puts its pop layer.
class PopLayerTest : public testing::Test {
protected:
    // The recorder goes in first and the scene is running before the test body starts. From then
    // on below->began counts the touches that got past the pop layer.
    void SetUp() override
    {
        scene = engine::Scene::create();
        below = uikittest::TouchRecorder::create();
        scene->addChild(below);
        harness.runScene(scene);
    }
    // Taps the GL point (x, y) (y up).
    void tapAt(float x, float y) { harness.tap(x, static_cast<float>(kHeight) - y); }
    // Adds `pop` to the scene (or `parent`) and lets it enter the stage.
    void show(QKPopLayer* pop, engine::Node* parent = nullptr)
    {
        (parent ? parent : scene)->addChild(pop, 100);
        // The step comes before any tap, so the layer is already on stage when the touch is sent.
        harness.step();
    }

    static constexpr int kWidth = 960;
    // tapAt flips y with this height: GL y 100 goes to the harness as 640 - 100 = 540, counted
    // from the top.
    static constexpr int kHeight = 640;
    testsupport::EngineHarness harness{kWidth, kHeight, false};
    engine::Scene* scene = nullptr;
    uikittest::TouchRecorder* below = nullptr;
};

// One tap against a pair of frames. A touch is swallowed when it lies in the touch frame and not
// in the untouch frame.
struct FrameCase {
    const char* name;
    engine::Rect touchFrame;
    // A hole in the touch frame: touches inside it go on to whatever lies below.
    engine::Rect unTouchFrame;
    engine::Vec2 point; // GL point tapped
    bool swallowed;
};

// Frames have y at their top edge.
const engine::Rect kDefaultTouch(0, 320, 480, 320);
// Has no size and lies outside the window, so no tap here can hit it and the touch frame alone
// decides.
const engine::Rect kDefaultUnTouch(-480, -320, 0, 0);
// With y at the top edge, {100, 200, 50, 50} covers y from 150 to 200: a tap at 180 is swallowed
// and one at 220 passes. The untouch frame {0, 320, 100, 100} covers y from 220 to 320, so (50,
// 300) passes although the touch frame holds it too. The corner (480, 320) shows that the edges
// belong to the frame.
const FrameCase kFrameCases[] = {
    {"inside the design area", kDefaultTouch, kDefaultUnTouch, {100, 100}, true},
    {"at the design area's top-right corner", kDefaultTouch, kDefaultUnTouch, {480, 320}, true},
    {"right of the design area", kDefaultTouch, kDefaultUnTouch, {700, 100}, false},
    {"above the design area", kDefaultTouch, kDefaultUnTouch, {100, 500}, false},
    {"inside a frame hanging from y = 200", {100, 200, 50, 50}, kDefaultUnTouch, {120, 180}, true},
    {"above a frame hanging from y = 200", {100, 200, 50, 50}, kDefaultUnTouch, {120, 220}, false},
    {"inside the untouch frame", kDefaultTouch, {0, 320, 100, 100}, {50, 300}, false},
    {"outside the untouch frame", kDefaultTouch, {0, 320, 100, 100}, {200, 100}, true},
};

TEST_F(PopLayerTest, SwallowsInsideTheTouchFrameOnly)
{
    QKPopLayer* pop = QKPopLayer::create();
    // One layer serves all the rows; with self-dismiss on, the first swallowed tap would remove
    // it.
    pop->setIsSelfDismiss(false);
    show(pop);
    int passed = 0;
    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE(c.name);
        pop->setTouchFrame(c.touchFrame);
        pop->setUnTouchFrame(c.unTouchFrame);
        tapAt(c.point.x, c.point.y);
        // The recorder is not reset between rows, so the expected count is a running total of the
        // taps let through.
        if (!c.swallowed) ++passed;
        EXPECT_EQ(below->began, passed);
    }
    EXPECT_EQ(pop->getParent(), scene);
}

// The tap at (900, 600) is outside the 480 x 320 touch frame in window points, but halved by the
// holder's scale it is (450, 300) and inside. Testing the frame against window points would let it
// through to the recorder.
TEST_F(PopLayerTest, FramesAreInTheLayersOwnCoordinates)
{
    engine::Layer* holder = engine::Layer::create();
    QKUtilities::scaleLayerToLeftbottom(holder, engine::Size(480, 320)); // scale 2 on this window
    scene->addChild(holder);
    QKPopLayer* pop = QKPopLayer::create();
    pop->setIsSelfDismiss(false);
    show(pop, holder);
    tapAt(900, 600); // (450, 300) in the pop layer
    EXPECT_EQ(below->began, 0);
}

TEST_F(PopLayerTest, SelfDismissClosesOnTheFirstTouchAndStillSwallowsIt)
{
    QKPopLayer* pop = QKPopLayer::create();
    // Self-dismiss is on by default; the tests that need the layer to stay turn it off.
    EXPECT_TRUE(pop->getIsSelfDismiss());
    // Closing takes the layer out of its parent, which may hold the last reference. This one keeps
    // it alive so that getParent can still be asked.
    engine::Ref<QKPopLayer> keep(pop);
    show(pop);
    tapAt(100, 100);
    EXPECT_EQ(pop->getParent(), nullptr);
    EXPECT_EQ(below->began, 0);
    // The same tap again now reaches the recorder, which shows that the closed layer no longer
    // takes touches and that the first tap really was swallowed.
    tapAt(100, 100);
    EXPECT_EQ(below->began, 1);
}

TEST_F(PopLayerTest, WithoutSelfDismissItStaysAndSwallowsEveryTouch)
{
    QKPopLayer* pop = QKPopLayer::create();
    pop->setIsSelfDismiss(false);
    show(pop);
    // Repeated, because the first touch must not change how the later ones are handled.
    for (int i = 0; i < 3; ++i) tapAt(100, 100);
    EXPECT_EQ(pop->getParent(), scene);
    EXPECT_EQ(below->began, 0);
}

TEST_F(PopLayerTest, InvisibleLayerOrAncestorTakesNoTouch)
{
    engine::Layer* holder = engine::Layer::create();
    scene->addChild(holder);
    QKPopLayer* pop = QKPopLayer::create();
    show(pop, holder);

    // Hidden, the layer must neither swallow the touch nor dismiss itself, though self-dismiss is
    // still on.
    pop->setVisible(false);
    tapAt(100, 100);
    EXPECT_EQ(below->began, 1);

    pop->setVisible(true);
    // The layer's own flag is on again, so only the hidden parent can stop it from taking the
    // touch.
    holder->setVisible(false);
    tapAt(100, 100);
    EXPECT_EQ(below->began, 2);
    EXPECT_EQ(pop->getParent(), holder) << "an invisible pop layer dismissed itself";
}

// The menu joins when the layer is already taking touches, and must still be asked before the
// layer it sits in. Otherwise the layer would swallow the tap and, being self-dismissing, close
// without running the item.
TEST_F(PopLayerTest, MenuAddedWhileShownStillGetsItsTaps)
{
    QKPopLayer* pop = QKPopLayer::create();
    show(pop);
    int taps = 0;
    engine::MenuItemImage* item =
        engine::MenuItemImage::create("sy_syic1.png", "sy_syic1_1.png", [&](engine::Object*) { ++taps; });
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(240, 160);
    pop->addChild(menu);
    harness.step();

    harness.tapNode(item);
    EXPECT_EQ(taps, 1);
    // The menu item's tap must not fall through to the scene below either.
    EXPECT_EQ(below->began, 0);
    EXPECT_EQ(pop->getParent(), scene) << "the menu's tap reached the self-dismissing layer";
}

TEST_F(PopLayerTest, SetIconWithoutTitleDoesNothing)
{
    QKPopLayer* pop = QKPopLayer::create();
    // The icon is a child of the title bar, so without a bar there is nothing to put it in and the
    // call is ignored.
    pop->setIcon("sy_logo.png");
    EXPECT_EQ(pop->getIconSprite(), nullptr);
    EXPECT_EQ(pop->getChildrenCount(), 0u);

    engine::Sprite* title = pop->setTitleBackground("sy_stb.png");
    ASSERT_NE(title, nullptr);
    pop->setIcon("sy_logo.png");
    engine::Sprite* icon = pop->getIconSprite();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getParent(), title);
    // The position is in the title bar's own coordinates, so half its size is its centre.
    EXPECT_EQ(icon->getPosition(),
              engine::Vec2(title->getContentSize().width / 2, title->getContentSize().height / 2));
}

TEST_F(PopLayerTest, TitleBarHangsFromTheTopLeftAndIsReplaced)
{
    QKPopLayer* pop = QKPopLayer::create();
    engine::Sprite* first = pop->setTitleBackground("sy_stb.png");
    // With the anchor at the top left, (0, 320) pins the bar's upper left corner to that of the
    // 480 x 320 design area, whatever the bar's height.
    EXPECT_EQ(first->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(first->getPosition(), engine::Vec2(0, 320));
    engine::Sprite* second = pop->setTitleBackground("sy_stb.png");
    EXPECT_NE(first, second);
    // The first bar is taken out when the second is set; otherwise both would be children.
    EXPECT_EQ(pop->getChildrenCount(), 1u);
    EXPECT_EQ(pop->getTitleSprite(), second);
}

// Given a scene, the background is placed in window points: centred at (480, 320) and scaled by
// 960 / 480 = 2. It is then no child of the pop layer, so the layer has to take it away itself.
TEST_F(PopLayerTest, BackgroundInTheSceneGoesWithTheLayer)
{
    QKPopLayer* pop = QKPopLayer::create("sy_sybg.png", scene, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(pop, nullptr);
    engine::Sprite* background = pop->getBackgroundSprite();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getParent(), scene);
    EXPECT_EQ(background->getPosition(), engine::Vec2(480, 320));
    EXPECT_NEAR(background->getScale(), 2.0f, 0.001f);

    // Never added anywhere itself: closing still takes the background away.
    pop->removeFromParent();
    EXPECT_EQ(background->getParent(), nullptr);
}

TEST_F(PopLayerTest, BackgroundWithoutASceneLivesInTheLayer)
{
    QKPopLayer* pop = QKPopLayer::create("sy_sybg.png", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    engine::Sprite* background = pop->getBackgroundSprite();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getParent(), pop);
    // Inside the layer the design coordinates apply: the centre of 480 x 320 at scale 1, with no
    // fitting to the window.
    EXPECT_EQ(background->getPosition(), engine::Vec2(240, 160));
    EXPECT_EQ(background->getScale(), 1.0f);
    EXPECT_TRUE(pop->getIsSelfDismiss());
}

TEST_F(PopLayerTest, TitleButtonsCloseTheLayerAndTurnSelfDismissOff)
{
    // The two pictures after the title bar make the first button and the next two the second. The
    // second button's other picture is null here, and the button is still made.
    QKPopLayer* pop = QKPopLayer::create(nullptr, nullptr, "sy_stb.png", "sy_syic1.png", "sy_syic1_1.png",
                                         "sy_syic2.png", nullptr, "sy_logo.png");
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->getIsSelfDismiss());
    engine::Sprite* title = pop->getTitleSprite();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(pop->getIconSprite(), nullptr);

    // The buttons are found by walking the title bar's children: the cast skips children that are
    // not menus, such as the icon. The checks below rely on the left button coming before the
    // right one.
    std::vector<engine::MenuItem*> buttons;
    for (const auto& child : title->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(child.get()))
            for (const auto& item : menu->getChildren()) buttons.push_back(static_cast<engine::MenuItem*>(item.get()));
    ASSERT_EQ(buttons.size(), 2u);
    const float titleHeight = title->getContentSize().height;
    const float leftHalf = buttons[0]->getContentSize().width / 2;
    const float rightHalf = buttons[1]->getContentSize().width / 2;
    // The menu is what gets placed, half a button in from the edge, so that the button's side
    // touches the end of the bar. On the right that is measured from the design width of 480.
    EXPECT_EQ(buttons[0]->getParent()->getPosition(), engine::Vec2(leftHalf, titleHeight / 2));
    EXPECT_EQ(buttons[1]->getParent()->getPosition(), engine::Vec2(480 - rightHalf, titleHeight / 2));

    show(pop);
    tapAt(300, 100); // not self-dismissing: stays
    EXPECT_EQ(pop->getParent(), scene);
    // Taken before the tap that closes the layer, since the parent is read afterwards.
    engine::Ref<QKPopLayer> keep(pop);
    harness.tapNode(buttons[1]);
    EXPECT_EQ(pop->getParent(), nullptr);
    // Neither the tap on the layer nor the one on the button reached the scene below.
    EXPECT_EQ(below->began, 0);
}

// Counts the enter and exit call-backs it gets.
class CallbackRecorder : public engine::Object {
public:
    void entered(engine::Node* node) { enteredWith.push_back(node); }
    void exited(engine::Node* node) { exitedWith.push_back(node); }
    // The nodes are kept rather than a count, so one comparison checks both how often a call-back
    // ran and which node it was given.
    std::vector<engine::Node*> enteredWith, exitedWith;
};

TEST_F(PopLayerTest, EnterAndExitCallTheTargetOnlyWithASelector)
{
    engine::Ref<CallbackRecorder> recorder = engine::makeRef<CallbackRecorder>();

    // A target alone, with no selector set, must cause no call on entering or leaving.
    QKPopLayer* silent = QKPopLayer::create();
    silent->setTarget(recorder.get());
    show(silent);
    silent->removeFromParent();
    EXPECT_TRUE(recorder->enteredWith.empty());
    EXPECT_TRUE(recorder->exitedWith.empty());

    QKPopLayer* pop = QKPopLayer::create();
    engine::Ref<QKPopLayer> keep(pop);
    pop->setTarget(recorder.get());
    pop->setOnEnterSelector(engine::bind<&CallbackRecorder::entered>(recorder.get()));
    pop->setOnExitSelector(engine::bind<&CallbackRecorder::exited>(recorder.get()));
    show(pop);
    // Comparing with a list of one element proves a single call, with the pop layer itself as the
    // argument.
    EXPECT_EQ(recorder->enteredWith, std::vector<engine::Node*>{pop});
    EXPECT_TRUE(recorder->exitedWith.empty());
    // closeView takes the layer off the stage, and that exit is what runs the selector.
    pop->closeView(nullptr);
    EXPECT_EQ(recorder->exitedWith, std::vector<engine::Node*>{pop});
}

// The target is not retained: once it is destroyed the layer forgets it and
// leaving the stage calls nothing.
TEST_F(PopLayerTest, ATargetThatIsGoneIsNotCalled)
{
    engine::Ref<CallbackRecorder> recorder = engine::makeRef<CallbackRecorder>();
    QKPopLayer* pop = QKPopLayer::create();
    engine::Ref<QKPopLayer> keep(pop);
    pop->setTarget(recorder.get());
    pop->setOnExitSelector(engine::bind<&CallbackRecorder::exited>(recorder.get()));
    show(pop);
    // Still 1 after setTarget and bind: neither took a reference, so the reset below really
    // destroys the recorder.
    EXPECT_EQ(recorder->referenceCount(), 1);
    recorder.reset();
    // The layer has to drop its pointer when the target dies; the exit that follows would
    // otherwise call into a destroyed object.
    EXPECT_EQ(pop->getTarget(), nullptr);
    pop->closeView(nullptr);
    EXPECT_EQ(pop->getParent(), nullptr);
}

TEST_F(PopLayerTest, CreateWithChildrenAddsThemInOrder)
{
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    engine::Node* c = engine::Node::create();
    // The closing null ends the list and is not added as a child. The call with a single node
    // further down works without one.
    QKPopLayer* pop = QKPopLayer::create(a, b, c, nullptr);
    ASSERT_EQ(pop->getChildrenCount(), 3u);
    EXPECT_EQ(pop->getChildren()[0].get(), a);
    EXPECT_EQ(pop->getChildren()[1].get(), b);
    EXPECT_EQ(pop->getChildren()[2].get(), c);
    EXPECT_EQ(QKPopLayer::create(engine::Node::create())->getChildrenCount(), 1u);
}

} // namespace

// A null or empty file name (no sprite can be made of it) leaves that piece out: no
// crash, no dangling icon after its title bar is replaced, and the dressed-up
// factory still makes a working layer.
TEST_F(PopLayerTest, MissingPicturesLeaveTheirPieceOut)
{
    QKPopLayer* pop = QKPopLayer::create();
    pop->setTitleBackground("sy_stb.png");
    pop->setIcon("sy_logo.png");
    // Setting a null icon also removes the icon already there.
    pop->setIcon(nullptr);
    EXPECT_EQ(pop->getIconSprite(), nullptr);
    pop->setIcon("sy_logo.png");
    // The icon lives in the old title bar and goes with it, so the layer must forget both pointers
    // at once.
    EXPECT_EQ(pop->setTitleBackground(nullptr), nullptr);
    EXPECT_EQ(pop->getTitleSprite(), nullptr);
    EXPECT_EQ(pop->getIconSprite(), nullptr);
    EXPECT_EQ(pop->getChildrenCount(), 0u);
    EXPECT_EQ(pop->setTitleBackground(""), nullptr);
    pop->setIcon("sy_logo.png");
    EXPECT_EQ(pop->getIconSprite(), nullptr);

    const char* missing = "";
    QKPopLayer* dressed = QKPopLayer::create(missing, scene, missing, missing, missing, missing, missing, missing);
    ASSERT_NE(dressed, nullptr);
    EXPECT_EQ(dressed->getBackgroundSprite(), nullptr);
    EXPECT_EQ(dressed->getTitleSprite(), nullptr);
    QKPopLayer* buttonless =
        QKPopLayer::create(nullptr, nullptr, "sy_stb.png", missing, missing, missing, missing, missing);
    ASSERT_NE(buttonless, nullptr);
    ASSERT_NE(buttonless->getTitleSprite(), nullptr);
    EXPECT_EQ(buttonless->getTitleSprite()->getChildrenCount(), 0u);
    // A title bar without buttons leaves self-dismiss on, unlike the one with buttons, so a touch
    // can still close the layer.
    EXPECT_TRUE(buttonless->getIsSelfDismiss());
    // The tap below closes the layer, and its parent is read after that.
    engine::Ref<QKPopLayer> keep(dressed);
    show(dressed);
    tapAt(100, 100);
    EXPECT_EQ(dressed->getParent(), nullptr);
    EXPECT_EQ(below->began, 0);
}
