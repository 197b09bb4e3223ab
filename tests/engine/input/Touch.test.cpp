// Targeted touch dispatch: who is asked, in what order, who gets the rest
// of the touch, and changes to the handler list during an event.
#include "TestNodes.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cctype>

using namespace engine;
using enginetest::Events;
using enginetest::ProbeLayer;

namespace {

// Scripts touches against a TouchDispatcher whose handlers are ProbeLayers, each adding a line
// such as "began a" to one shared Events list, so a single comparison checks both who was called
// and in what order. The table-driven suite registers the handlers of one case and sends one whole
// touch through them. The fixture tests write out their own sequences, some with an onBegan or
// onEnded hook that changes the handler list while the dispatcher is still calling. The last test
// leaves the local dispatcher alone and goes through the Director's.
struct HandlerSpec {
    const char* name;
    int priority;
    // Counts only together with a claim: a swallowing handler that declines still leaves the touch
    // to the next one.
    bool swallows;
    bool claims;
};

struct OrderCase {
    const char* title;
    std::vector<HandlerSpec> handlers; // in registration order
    Events expected;                   // a began, then an ended
};

// Failures name the case, not its bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.title; }

class TouchOrder : public ::testing::TestWithParam<OrderCase> {
protected:
    testsupport::EngineHarness harness{480, 320, false};
};

} // namespace

TEST_P(TouchOrder, AskedInPriorityOrderAndClaimsGetTheEnd)
{
    const OrderCase& c = GetParam();
    Events events;
    TouchDispatcher dispatcher;
    // Holds a reference to each probe while the touch is sent, so the test does not lean on the
    // dispatcher to keep them.
    std::vector<Ref<ProbeLayer>> layers;
    for (const HandlerSpec& h : c.handlers) {
        layers.emplace_back(ProbeLayer::create(h.name, &events, h.claims));
        dispatcher.addTargetedDelegate(layers.back().get(), h.priority, h.swallows);
    }
    // "mixed priorities" traced: b at -5 is asked first, claims and swallows, so c at 0 and a at 5
    // hear nothing and the list is "began b", "ended b".
    dispatcher.touchBegan(1, {10, 10});
    dispatcher.touchEnded(1, {10, 10});
    EXPECT_EQ(c.expected, events) << c.title;
}

INSTANTIATE_TEST_SUITE_P(Dispatch, TouchOrder, ::testing::Values(
    OrderCase{"equal priority: last registered first", {{"a", 0, false, true}, {"b", 0, false, true}},
              {"began b", "began a", "ended b", "ended a"}},
    OrderCase{"lower number first, swallowed", {{"layer", 0, true, true}, {"menu", -128, true, true}},
              {"began menu", "ended menu"}},
    OrderCase{"a swallowing handler that declines passes it on", {{"menu", -128, true, false}, {"layer", 0, false, true}},
              {"began menu", "began layer", "ended layer"}},
    OrderCase{"mixed priorities", {{"a", 5, false, true}, {"b", -5, true, true}, {"c", 0, false, true}},
              {"began b", "ended b"}},
    OrderCase{"non-swallowing claim lets later handlers see it", {{"a", 2, false, true}, {"b", 1, false, true}},
              {"began b", "began a", "ended b", "ended a"}},
    OrderCase{"nobody claims", {{"a", 0, false, false}, {"b", 1, false, false}}, {"began a", "began b"}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, and they must
        // differ within the suite; "mixed priorities" becomes "mixed_priorities".
        std::string name = info.param.title;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

class TouchDispatch : public ::testing::Test {
protected:
    testsupport::EngineHarness harness{480, 320, false};
    Events events;
    TouchDispatcher dispatcher;
};

TEST_F(TouchDispatch, MovesAndCancelGoOnlyToTheClaimer)
{
    Ref<ProbeLayer> taker(ProbeLayer::create("taker", &events, true));
    Ref<ProbeLayer> other(ProbeLayer::create("other", &events, false));
    // At 0, other is asked before taker at 1. The other way round, taker would swallow the touch
    // and other would not be asked at all.
    dispatcher.addTargetedDelegate(other.get(), 0, false);
    dispatcher.addTargetedDelegate(taker.get(), 1, true);
    dispatcher.touchBegan(3, {1, 1});
    dispatcher.touchMoved(3, {2, 2});
    dispatcher.touchCancelled(3, {2, 2});
    dispatcher.touchMoved(3, {4, 4}); // over: nobody
    EXPECT_EQ((Events{"began other", "began taker", "moved taker", "cancelled taker"}), events);
}

TEST_F(TouchDispatch, TwoFingersAreTrackedApart)
{
    Ref<ProbeLayer> a(ProbeLayer::create("a", &events, true));
    dispatcher.addTargetedDelegate(a.get(), 0, true);
    dispatcher.touchBegan(1, {1, 1});
    // Changes the answer between the two fingers: finger 1 stays claimed, finger 2 is declined. So
    // the list has two "began a" but one "ended a", which belongs to finger 1.
    a->claims = false;
    dispatcher.touchBegan(2, {5, 5});
    dispatcher.touchEnded(2, {5, 5});
    dispatcher.touchEnded(1, {1, 1});
    EXPECT_EQ((Events{"began a", "began a", "ended a"}), events);
}

TEST_F(TouchDispatch, HandlerRemovedBeforeItsTurnIsNotAsked)
{
    Ref<ProbeLayer> first(ProbeLayer::create("first", &events, false));
    Ref<ProbeLayer> second(ProbeLayer::create("second", &events, true));
    dispatcher.addTargetedDelegate(first.get(), -1, false);
    dispatcher.addTargetedDelegate(second.get(), 0, false);
    // Runs while touchBegan is still going through the handlers, with second next in line. As
    // first neither claims nor swallows, only the removal can keep second from being asked.
    first->onBegan = [&] { dispatcher.removeDelegate(second.get()); };
    dispatcher.touchBegan(1, {0, 0});
    dispatcher.touchEnded(1, {0, 0});
    EXPECT_EQ(Events{"began first"}, events);
    EXPECT_EQ(1u, dispatcher.delegateCount());
}

TEST_F(TouchDispatch, HandlerAddedDuringAnEventWaitsForTheNext)
{
    Ref<ProbeLayer> first(ProbeLayer::create("first", &events, false));
    Ref<ProbeLayer> added(ProbeLayer::create("added", &events, false));
    dispatcher.addTargetedDelegate(first.get(), 0, false);
    first->onBegan = [&] {
        // Priority 5 places it behind first, so its turn would still lie ahead in the running
        // event; its silence there comes from the wait and not from its place in the order.
        dispatcher.addTargetedDelegate(added.get(), 5, false);
        first->onBegan = nullptr;
    };
    dispatcher.touchBegan(1, {0, 0});
    EXPECT_EQ(Events{"began first"}, events);
    dispatcher.touchBegan(2, {0, 0});
    EXPECT_EQ((Events{"began first", "began first", "began added"}), events);
}

TEST_F(TouchDispatch, HandlerMayDropItsLastReferenceInsideItsCallBack)
{
    WeakRef<ProbeLayer> weak;
    {
        ProbeLayer* layer = ProbeLayer::create("self", &events, true);
        weak = WeakRef<ProbeLayer>(layer);
        dispatcher.addTargetedDelegate(layer, 0, true);
        // Captures the plain pointer on purpose: a Ref stored in the layer's own hook would keep
        // the layer alive by itself, and weak could not go empty.
        layer->onEnded = [&, layer] { dispatcher.removeDelegate(layer); };
    }
    AutoreleasePool::drain(); // the dispatcher alone holds it now
    ASSERT_TRUE(weak);
    dispatcher.touchBegan(1, {0, 0});
    dispatcher.touchEnded(1, {0, 0});
    EXPECT_FALSE(weak);
    EXPECT_EQ((Events{"began self", "ended self"}), events);
}

TEST_F(TouchDispatch, TouchLocationIsFlippedToYUp)
{
    // The touch is given with y counted down from the top of the 320-high view, so 20 becomes 320
    // - 20 = 300.
    Touch touch(0, {30, 20});
    EXPECT_EQ(Vec2(30, 300), touch.getLocation());
    touch.moveTo({40, 320});
    EXPECT_EQ(Vec2(40, 0), touch.getLocation());
    EXPECT_EQ(Vec2(30, 300), touch.getPreviousLocation());
}

TEST_F(TouchDispatch, TouchLayerRegistersOnlyWhileOnTheStage)
{
    Scene* scene = Scene::create();
    harness.runScene(scene);
    // The layer registers itself with the Director's dispatcher, so the counts are read there and
    // not from the fixture's member.
    TouchDispatcher& shared = Director::instance()->touchDispatcher();
    ProbeLayer* layer = ProbeLayer::create("layer", &events, true);
    layer->setTouchEnabled(true);
    // Enabling touch is not enough without a place in the running scene; addChild below brings the
    // count to 1.
    EXPECT_EQ(0u, shared.delegateCount());
    scene->addChild(layer);
    EXPECT_EQ(1u, shared.delegateCount());
    harness.tap(100, 100);
    EXPECT_EQ((Events{"began layer", "ended layer"}), events);
    layer->removeFromParent();
    EXPECT_EQ(0u, shared.delegateCount());
}
