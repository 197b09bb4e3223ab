// Menus: taps, the pressed look, hidden and disabled items, layout, and
// call-backs that take their own menu away.
#include "TestNodes.h"

#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

// Runs menus on a 480 x 320 stage and checks how many taps reach the items, which picture they
// show and where they are laid out. Tests that need touches build an item, wrap it in a menu, add
// that menu to the running scene and then send touches through the harness. A menu's origin is the
// window centre, so an item left where it was created is hit at (240, 160), while item positions
// are offsets from that centre. The scene, the harness and the engine's shared Director carry
// state between these steps, so a menu has to be on the scene before it is touched.
Node* picture(float w, float h)
{
    Node* node = Node::create();
    node->setContentSize({w, h});
    return node;
}

class Menus : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        harness.runScene(scene);
    }

    // An item of w x h with a normal and a pressed picture, counting taps.
    MenuItemSprite* makeItem(float w, float h, int* taps)
    {
        // The call-back keeps the pointer `taps`, so the counter must live for as long as the item
        // can still be tapped.
        auto* item = new MenuItemSprite();
        // The two pictures are separate nodes of the same size, which lets a test tell the looks
        // apart by comparing pointers.
        item->initWithNodes(picture(w, h), picture(w, h), nullptr, [taps](Object*) { ++*taps; });
        // Gives the reference from `new` to the pool. The caller gets a plain pointer and must put
        // the item in a menu, or hold it, before the pool is drained.
        item->autorelease();
        return item;
    }

    testsupport::EngineHarness harness{480, 320, false};
    Scene* scene = nullptr;
};

} // namespace

TEST_F(Menus, NewMenuSitsAtTheWindowCentre)
{
    Menu* menu = Menu::create();
    EXPECT_EQ(Vec2(240, 160), menu->getPosition());
    EXPECT_EQ(Size(480, 320), menu->getContentSize());
    // With no size, the item's corner and centre are the same point, so the world position read
    // below is the menu's origin itself.
    Node* item = picture(0, 0);
    menu->addChild(item);
    EXPECT_EQ(Vec2(240, 160), item->convertToWorldSpace({0, 0}));
}

TEST_F(Menus, TapOnAnItemCallsItsCallBackOnce)
{
    int taps = 0;
    MenuItemSprite* item = makeItem(60, 40, &taps);
    scene->addChild(Menu::create({item}));
    // The item is centred on the menu's origin, the window centre (240, 160 from the top too).
    harness.tap(240, 160);
    EXPECT_EQ(1, taps);
    // The item spans 30 to each side and 20 up and down, so 29 and 19 are just inside its corner.
    harness.tap(240 + 29, 160 - 19);
    EXPECT_EQ(2, taps);
    // At 60 wide the item is already over 48, so its width is not grown and 31 from the centre
    // misses.
    harness.tap(240 + 31, 160);
    // 40 high, its touch area is 48: it ends 24 below the centre.
    harness.tap(240, 160 + 25);
    EXPECT_EQ(2, taps) << "outside the item";
}

TEST_F(Menus, ItemsThatCannotBeTappedTakeNoTaps)
{
    // `spoil` gets the menu, the item and the menu's parent, so that each case can switch off one
    // link of the chain and leave the others working.
    struct Case {
        const char* title;
        std::function<void(Menu*, MenuItem*, Node*)> spoil;
    };
    const Case cases[] = {
        {"hidden item", [](Menu*, MenuItem* item, Node*) { item->setVisible(false); }},
        {"disabled item", [](Menu*, MenuItem* item, Node*) { item->setEnabled(false); }},
        {"hidden menu", [](Menu* menu, MenuItem*, Node*) { menu->setVisible(false); }},
        {"hidden ancestor", [](Menu*, MenuItem*, Node* holder) { holder->setVisible(false); }},
        {"disabled menu", [](Menu* menu, MenuItem*, Node*) { menu->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        int taps = 0;
        MenuItemSprite* item = makeItem(60, 40, &taps);
        Menu* menu = Menu::create({item});
        Node* holder = Node::create();
        holder->addChild(menu);
        scene->addChild(holder);
        c.spoil(menu, item, holder);
        harness.tap(240, 160);
        EXPECT_EQ(0, taps) << c.title;
        // Takes this round's menu off the stage, so that it does not lie under the tap of the next
        // round, which lands on the same point.
        holder->removeFromParent();
    }
}

TEST_F(Menus, PressedLookWhileTheTouchIsDown)
{
    int taps = 0;
    MenuItemSprite* item = makeItem(60, 40, &taps);
    scene->addChild(Menu::create({item}));

    harness.touchDown(240, 160);
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(item->getSelectedImage(), item->currentImage());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());

    // Leaving the item clears the look but does not end the tracking: the same touch presses it
    // again when it returns.
    harness.touchMove(400, 300); // off the item
    EXPECT_FALSE(item->isSelected());
    harness.touchMove(250, 165); // back on
    EXPECT_TRUE(item->isSelected());
    // The tap counts where the touch is released, so having slid off and back on does not spoil
    // it.
    harness.touchUp(250, 165);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(item->getNormalImage(), item->currentImage());
    EXPECT_EQ(1, taps);

    harness.touchDown(240, 160);
    harness.touchMove(10, 10);
    harness.touchUp(10, 10);
    EXPECT_EQ(1, taps) << "released off the item";
    EXPECT_FALSE(item->isSelected());
}

TEST_F(Menus, AGatedTouchEndKeepsThePressedLookAndWhatCameAfterUntilTheGateOpens)
{
    int taps = 0;
    MenuItemSprite* item = makeItem(60, 40, &taps);
    scene->addChild(Menu::create({item}));
    bool closed = true;
    int asked = 0;
    // Returning true holds the touch end back. This gate holds it while `closed` is set and the
    // item is pressed, and counts how often it is asked.
    Director::instance()->setTouchEndGate([&](int, Vec2) {
        ++asked;
        return closed && item->isSelected();
    });

    // The down half goes through and presses the item, then the gate meets a pressed item and
    // holds the up half.
    harness.tap(240, 160);
    // A second tap behind the held end waits with it, in order.
    harness.touchDown(240, 160, 1);
    // More than 3 questions are expected after three frames: one for each frame, on top of the one
    // asked by the tap itself.
    harness.step(3);
    EXPECT_EQ(0, taps);
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(item->getSelectedImage(), item->currentImage());
    EXPECT_FALSE(Director::instance()->isIdle()) << "held input is input still to come";
    EXPECT_GT(asked, 3) << "asked again each frame";

    closed = false;
    // One frame delivers the held end, which makes the first tap, and then the waiting touch 1,
    // which presses the item again.
    harness.step();
    EXPECT_EQ(1, taps);
    EXPECT_TRUE(item->isSelected()) << "the touch behind it is down now";
    // The gate is open now, so this end is delivered at once and the count rises without another
    // step.
    harness.touchUp(240, 160, 1);
    EXPECT_EQ(2, taps);
    // The gate refers to locals of this test, while the Director is shared, so it has to be
    // cleared before they go out of scope.
    Director::instance()->setTouchEndGate({});
}

TEST_F(Menus, PressedLookSetAndClearedByCode)
{
    int taps = 0;
    MenuItemSprite* item = makeItem(60, 40, &taps);
    // The item is in no menu and on no scene here: the look can be switched without any touch.
    item->selected();
    EXPECT_EQ(item->getSelectedImage(), item->currentImage());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    item->unselected();
    EXPECT_EQ(item->getNormalImage(), item->currentImage());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_EQ(0, taps);
}

TEST_F(Menus, ANewTouchCancelsATrackedTouchWhoseEndWasLost)
{
    int taps = 0;
    MenuItemSprite* item = makeItem(60, 40, &taps);
    scene->addChild(Menu::create({item}));

    harness.touchDown(240, 160, 1); // its end never arrives
    ASSERT_TRUE(item->isSelected());
    // Touch 2 starts while touch 1 is still tracked. If the menu went on waiting for touch 1, it
    // would refuse this one and all taps after it.
    harness.touchDown(245, 162, 2);
    EXPECT_TRUE(item->isSelected()) << "the new touch is taken";
    harness.touchUp(245, 162, 2);
    EXPECT_EQ(1, taps);
    EXPECT_FALSE(item->isSelected());

    harness.tap(240, 160);
    EXPECT_EQ(2, taps) << "the menu takes taps again";
    // Touch 1 was given up when touch 2 began, so its end finds nothing to release, though it lies
    // on the item.
    harness.touchUp(240, 160, 1); // the lost end, late
    EXPECT_EQ(2, taps) << "a cancelled touch taps nothing";
}

TEST_F(Menus, ALookPressedByCodeSurvivesATouchThatSlidesOff)
{
    int taps = 0;
    MenuItemSprite* item = makeItem(60, 40, &taps);
    scene->addChild(Menu::create({item}));
    item->selected();

    harness.touchDown(240, 160);
    // Sliding off puts back the look the item had before the touch, which was pressed here, and
    // does not simply clear it.
    harness.touchMove(400, 300);
    EXPECT_TRUE(item->isSelected()) << "slid off";
    harness.touchMove(240, 160);
    harness.touchMove(10, 10);
    harness.touchUp(10, 10);
    EXPECT_TRUE(item->isSelected()) << "released off the item";
    EXPECT_EQ(item->getSelectedImage(), item->currentImage());
    EXPECT_EQ(0, taps);

    // A completed tap is different: it clears the look even though code had set it.
    harness.tap(240, 160);
    EXPECT_EQ(1, taps);
    EXPECT_FALSE(item->isSelected()) << "a tap ends with the item unpressed, before its call-back";
}

TEST_F(Menus, ScaledItemIsHitOverItsScaledArea)
{
    int taps = 0;
    MenuItemSprite* item = makeItem(40, 40, &taps);
    item->setScale(2);
    scene->addChild(Menu::create({item}));
    // Scaled by 2 the item is 80 x 80 and reaches 40 from the centre, so 35 hits and 45 misses.
    // Without the scale the area would end at 24, and 35 would miss too.
    harness.tap(240 + 35, 160 + 35);
    EXPECT_EQ(1, taps);
    harness.tap(240 + 45, 160);
    EXPECT_EQ(1, taps);
}

TEST_F(Menus, CallBackRemovingItsSenderAndItsMenuIsSafe)
{
    Node* holder = Node::create();
    scene->addChild(holder);
    // Weak references do not keep their objects alive and turn false once these are freed, which
    // is how the test sees that nothing is left over.
    WeakRef<Node> weakHolder(holder);
    WeakRef<MenuItem> weakItem;
    WeakRef<Menu> weakMenu;
    Object* seen = nullptr;
    auto* item = new MenuItemSprite();
    item->initWithNodes(picture(60, 40), picture(60, 40), nullptr, [&](Object* sender) {
        seen = sender;
        auto* self = static_cast<MenuItem*>(sender);
        // The item leaves its menu first, then the menu goes with its parent. After that no parent
        // holds either of them, so whoever makes the call must keep them alive until it returns.
        self->removeFromParentAndCleanup(true);    // the sender
        holder->removeFromParentAndCleanup(true);  // its menu, through the parent
        // Both are still usable until the call-back returns.
        EXPECT_FALSE(self->isSelected());
        EXPECT_EQ(nullptr, self->getParent());
    });
    item->autorelease();
    weakItem = WeakRef<MenuItem>(item);
    Menu* menu = Menu::create({item});
    weakMenu = WeakRef<Menu>(menu);
    holder->addChild(menu);

    harness.tap(240, 160);
    // Compares addresses only. The item is expected to be freed by now, so it must not be read
    // through this pointer.
    EXPECT_EQ(item, seen);
    EXPECT_FALSE(weakItem);
    EXPECT_FALSE(weakMenu);
    EXPECT_FALSE(weakHolder);
    // The removed menu must also have left the dispatcher, or the next tap would be sent to a
    // freed object.
    EXPECT_EQ(0u, Director::instance()->touchDispatcher().delegateCount());
    harness.tap(240, 160); // nothing left to hit
}

TEST_F(Menus, MenuSwallowsTouchesOnItsItemsOnly)
{
    enginetest::Events events;
    // The probe claims any touch offered to it, so an empty event list means that the menu took
    // the touch first.
    auto* layer = enginetest::ProbeLayer::create("layer", &events, true);
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    int taps = 0;
    scene->addChild(Menu::create({makeItem(60, 40, &taps)}));
    harness.tap(240, 160);
    EXPECT_EQ(1, taps);
    EXPECT_TRUE(events.empty());
    // No item lies at this point, so the menu lets the touch pass on to the layer.
    harness.tap(20, 20);
    EXPECT_EQ((enginetest::Events{"began layer", "ended layer"}), events);
}

TEST_F(Menus, HorizontalAlignmentUsesScaledWidthsAndPadding)
{
    int taps = 0;
    MenuItemSprite* a = makeItem(40, 10, &taps);
    MenuItemSprite* b = makeItem(60, 10, &taps);
    MenuItemSprite* c = makeItem(20, 10, &taps);
    b->setScale(0.5f);
    c->setScale(2);
    // The closing nullptr marks the end of the item list.
    Menu* menu = Menu::create(a, b, c, nullptr);
    // Going right from -65, the spans are -65..-25, -15..15 and 25..65, and their middles are the
    // positions expected below.
    menu->alignItemsHorizontallyWithPadding(10);
    // widths 40 + 30 + 40 and two gaps of 10: 130, from -65 to 65
    EXPECT_EQ(Vec2(-45, 0), a->getPosition());
    EXPECT_EQ(Vec2(0, 0), b->getPosition());
    EXPECT_EQ(Vec2(45, 0), c->getPosition());

    // Going down from 17.5, the spans are 17.5..7.5, 7.5..2.5 and 2.5..-17.5. The x values of the
    // row before must be back at 0.
    menu->alignItemsVerticallyWithPadding(0);
    // heights 10 + 5 + 20: 35, from 17.5 down to -17.5
    EXPECT_EQ(Vec2(0, 12.5f), a->getPosition());
    EXPECT_EQ(Vec2(0, 5), b->getPosition());
    EXPECT_EQ(Vec2(0, -7.5f), c->getPosition());
}

TEST_F(Menus, ImageItemShowsItsPicturesAndTheTarget)
{
    struct Target : Node {
        void pressed(Object* sender) { last = sender; }
        Object* last = nullptr;
    };
    const std::string folder = harness.writablePath();
    ASSERT_TRUE(enginetest::writePicture(folder + "button.png", 50, 30, 0xff0000ff));
    ASSERT_TRUE(enginetest::writePicture(folder + "button-down.png", 50, 30, 0x00ff00ff));
    // The item's call-back is bound to a plain pointer, so the test holds the target itself until
    // the touches are over.
    Ref<Target> target = makeRef<Target>();
    MenuItemImage* item = MenuItemImage::create(folder + "button.png", folder + "button-down.png",
                                                bind<&Target::pressed>(target.get()));
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(Size(50, 30), item->getContentSize());
    scene->addChild(Menu::create({item}));
    EXPECT_EQ(folder + "button.png", item->pictureFile());
    // The file name follows the picture on show, so it changes on the press and back on the
    // release.
    harness.touchDown(240, 160);
    EXPECT_EQ(folder + "button-down.png", item->pictureFile());
    harness.touchUp(240, 160);
    EXPECT_EQ(folder + "button.png", item->pictureFile());
    EXPECT_EQ(item, target->last);
}

// Small items are hit within a touch area grown to 48 points about their
// centre, cut halfway across the gap to a neighbour and kept in the window.
TEST_F(Menus, SmallItemsAreHitInAGrownTouchAreaThatStopsAtNeighboursAndTheEdge)
{
    int taps = 0;
    MenuItemSprite* left = makeItem(20, 20, &taps);   // art 210..230 x 150..170
    MenuItemSprite* right = makeItem(20, 20, &taps);  // art 250..270
    MenuItemSprite* atEdge = makeItem(20, 20, &taps); // art 5..25
    left->setPosition(-20, 0);
    right->setPosition(20, 0);
    atEdge->setPosition(-225, 0);
    Menu* menu = Menu::create({left, right, atEdge});
    scene->addChild(menu);

    // The left item reaches 196..244 about its centre 220, but the gap 230..250 is cut at 240: 238
    // is left and 242 is right. The right one spans 240..284. The edge item would span -9..39 and
    // is cut to 0..39. All run from 136 to 184 in y, so 185 and 186 miss.
    const struct {
        Vec2 point;
        MenuItem* hit;
    } cases[] = {
        {{198, 138}, left},  {{195, 160}, nullptr}, {{238, 160}, left},     {{242, 160}, right},
        {{283, 183}, right}, {{286, 160}, nullptr}, {{0.5f, 160}, atEdge},  {{38, 160}, atEdge},
        {{40, 160}, nullptr}, {{15, 185}, nullptr}, {{220, 186}, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(menu->itemAt(c.point), c.hit) << c.point.x << "," << c.point.y;

    // The areas follow the items when they move.
    right->setPosition(60, 0); // art 290..310: the gap is now 230..290
    // Halfway across the new gap is 260, which neither area reaches: left ends at its full 244 and
    // right starts at 276. Before the move, 243 belonged to the right item.
    EXPECT_EQ(menu->itemAt({243, 160}), left);
    EXPECT_EQ(menu->itemAt({277, 160}), right);
}
