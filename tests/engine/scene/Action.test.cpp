// Actions: positions at sample times, sequences, call-backs, frame
// animation, actions on nodes off the stage, and pause.
#include "engine/scene/Action.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/render/View.h"
#include "engine/render/TextureCache.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

#include <functional>

using namespace engine;

namespace {

// Runs actions on a node of a live scene and checks the node at chosen times. Time moves when a
// test steps the harness, in frames of 1/60 s, or calls the director's main loop with a length of
// its own, so no result depends on the real clock. The fixture sets up the scene and node that the
// plain tests and the table of due times share; the halfway table makes its own. The last tests
// ask the director how long it could sleep before anything changes, and compare a host that sleeps
// so with one that wakes for every frame.
class Actions : public ::testing::Test {
protected:
    // The scene is running before the node joins it, so an action given to the node starts at once
    // instead of waiting for it to enter.
    void SetUp() override
    {
        scene = Scene::create();
        harness.runScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    testsupport::EngineHarness harness{480, 320, false};
    Scene* scene = nullptr;
    // A plain pointer that the scene keeps alive. Once a test removes the node from its parent,
    // the pointer must not be used.
    Node* node = nullptr;
};

struct Sample {
    int frame; // frames of 1/60 s since the action started
    Vec2 position;
};

} // namespace

TEST_F(Actions, MoveThenJumpWithNegativeHeightDipsBelowTheLine)
{
    node->setPosition(312, 560);
    // The jump takes its start from where the move left the node, y 164. Had it been captured when
    // the sequence was built, y 560, half the jump would be at 382 - 30 = 352 and not at 154.
    node->runAction(Sequence::create({MoveTo::create(0.3f, {312, 164}),
                                      JumpTo::create(0.3f, {312, 204}, -30, 1)}));
    const Sample samples[] = {
        {9, {312, 362}},  // half the move
        {18, {312, 164}}, // 0.3 s: the move is done
        {27, {312, 154}}, // 0.45 s: half the jump, 184 on the line, 30 below it
        {36, {312, 204}}, // 0.6 s: landed
        {60, {312, 204}},
    };
    int frame = 0;
    for (const Sample& s : samples) {
        // Samples hold frames since the start, so each round steps just the difference: 9, 9, 9, 9
        // and then 24. Samples must therefore be in rising order.
        harness.step(s.frame - frame);
        frame = s.frame;
        EXPECT_NEAR(s.position.x, node->getPosition().x, 1e-2) << "frame " << s.frame;
        EXPECT_NEAR(s.position.y, node->getPosition().y, 1e-2) << "frame " << s.frame;
    }
    // An action that has ended is taken off its node, here well before frame 60.
    EXPECT_EQ(0u, node->getNumberOfRunningActions());
}

TEST_F(Actions, JumpsSplitTheArcs)
{
    node->setPosition(0, 0);
    node->runAction(JumpTo::create(1, {120, 0}, 40, 2));
    // Two jumps in one second last 30 frames each, so the tops are at frames 15 and 45 and the
    // node touches the line at frame 30. A single arc would be at its top, 40, there.
    const Sample samples[] = {{15, {30, 40}}, {30, {60, 0}}, {45, {90, 40}}, {60, {120, 0}}};
    int frame = 0;
    for (const Sample& s : samples) {
        harness.step(s.frame - frame);
        frame = s.frame;
        EXPECT_NEAR(s.position.x, node->getPosition().x, 1e-2) << "frame " << s.frame;
        EXPECT_NEAR(s.position.y, node->getPosition().y, 1e-2) << "frame " << s.frame;
    }
}

struct HalfwayCase {
    const char* name;
    // A factory and not a finished action: the table is built when the tests are registered,
    // before any harness is there, and the action has to be made inside the running test.
    std::function<Action*()> make;
    std::function<float(Node*)> read;
    // The value read before the first step, after 30 frames and after 60, which is the full second
    // each action in the table lasts.
    float start, half, end;
};

// Failures name the case, not its bytes.
void PrintTo(const HalfwayCase& c, std::ostream* os) { *os << c.name; }

class ActionHalfway : public ::testing::TestWithParam<HalfwayCase> {
protected:
    testsupport::EngineHarness harness{480, 320, false};
};

TEST_P(ActionHalfway, StartHalfAndEnd)
{
    const HalfwayCase& c = GetParam();
    Scene* scene = Scene::create();
    harness.runScene(scene);
    Node* node = Node::create();
    node->setPosition(10, 10);
    node->setOpacity(100);
    scene->addChild(node);
    node->runAction(c.make());
    // The wide tolerance at the start and at half leaves room for opacity, which is a whole
    // number: half of 255 is 127.5 and the table says 128.
    EXPECT_NEAR(c.start, c.read(node), 1.01) << c.name;
    harness.step(30);
    EXPECT_NEAR(c.half, c.read(node), 1.01) << c.name;
    harness.step(30);
    EXPECT_NEAR(c.end, c.read(node), 1e-3) << c.name;
    // Another half second past the end shows that nothing overshoots: a MoveTo that went on at its
    // pace would reach 160 instead of staying at 110.
    harness.step(30);
    EXPECT_NEAR(c.end, c.read(node), 1e-3) << c.name << " stays";
}

// The node starts at (10, 10) with opacity 100, scale 1 and rotation 0. FadeIn and FadeOut ignore
// that opacity once they run: both are at 128 halfway, where a fade from 100 would be at about 178
// or 50. Their start is still 100, as giving the node an action changes nothing before the first
// step. In the Spawn case the move is over after 0.5 s and holds its end while the longer delay
// runs on.
INSTANTIATE_TEST_SUITE_P(Actions, ActionHalfway, ::testing::Values(
    HalfwayCase{"MoveTo", [] { return MoveTo::create(1, {110, 0}); }, [](Node* n) { return n->getPosition().x; }, 10, 60, 110},
    HalfwayCase{"MoveBy", [] { return MoveBy::create(1, {0, -50}); }, [](Node* n) { return n->getPosition().y; }, 10, -15, -40},
    HalfwayCase{"FadeIn", [] { return FadeIn::create(1); }, [](Node* n) { return float(n->getOpacity()); }, 100, 128, 255},
    HalfwayCase{"FadeOut", [] { return FadeOut::create(1); }, [](Node* n) { return float(n->getOpacity()); }, 100, 128, 0},
    HalfwayCase{"FadeTo", [] { return FadeTo::create(1, 200); }, [](Node* n) { return float(n->getOpacity()); }, 100, 150, 200},
    HalfwayCase{"ScaleTo", [] { return ScaleTo::create(1, 3); }, [](Node* n) { return n->getScaleY(); }, 1, 2, 3},
    HalfwayCase{"RotateBy", [] { return RotateBy::create(1, -90); }, [](Node* n) { return n->getRotation(); }, 0, -45, -90},
    HalfwayCase{"Spawn", [] { return Spawn::create({MoveBy::create(0.5f, {100, 0}), DelayTime::create(1)}); },
                [](Node* n) { return n->getPosition().x; }, 10, 110, 110}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Actions, SequencePassesLeftoverTimeToTheNextAction)
{
    node->setPosition(0, 0);
    int calls = 0;
    // The parts end at 0.01, 0.11, 0.11 and 0.21 s. None of these falls on a frame boundary below,
    // so time left over by one part has to reach the next or the positions come out short.
    node->runAction(Sequence::create({DelayTime::create(0.01f), MoveBy::create(0.1f, {100, 0}),
                                      CallFunc::create([&](Node*) { ++calls; }), MoveBy::create(0.1f, {0, 100})}));
    Director* director = Director::instance();
    // The main loop is called directly because the test needs long, uneven frames, which the
    // harness's steps do not give.
    director->mainLoop(0.05f); // 0.01 delay, 0.04 of the first move
    EXPECT_NEAR(40, node->getPosition().x, 1e-3);
    director->mainLoop(0.08f); // the move ends at 0.11: 0.02 into the second
    EXPECT_NEAR(100, node->getPosition().x, 1e-3);
    EXPECT_NEAR(20, node->getPosition().y, 1e-3);
    EXPECT_EQ(1, calls);
    // A frame far longer than what is left must end the sequence at its target and not make the
    // call a second time.
    director->mainLoop(1);
    EXPECT_NEAR(100, node->getPosition().y, 1e-3);
    EXPECT_EQ(1, calls);
    EXPECT_EQ(0u, node->getNumberOfRunningActions());
}

TEST_F(Actions, ActionOffTheStageWaitsUntilTheNodeEnters)
{
    // The node has no parent, so this reference is what keeps it alive while the frames below
    // drain the autorelease pool.
    Ref<Node> later(Node::create());
    later->setPosition(100, 0);
    later->runAction(MoveTo::create(0.5f, {200, 0}));
    harness.step(60);
    // A full second would have finished the 0.5 s move, yet the node has not moved and still holds
    // its action.
    EXPECT_FLOAT_EQ(100, later->getPosition().x);
    EXPECT_EQ(1u, later->getNumberOfRunningActions());

    later->setPosition(0, 0); // the start is captured on entering
    scene->addChild(later.get());
    harness.step(15);
    // Half of the way from 0 to 200. With the start captured when the action was given, at x 100,
    // this would be 150.
    EXPECT_NEAR(100, later->getPosition().x, 1e-2);
    harness.step(15);
    EXPECT_NEAR(200, later->getPosition().x, 1e-2);
}

TEST_F(Actions, PausingTheDirectorStopsEveryAction)
{
    node->runAction(MoveBy::create(1, {60, 0}));
    harness.step(30);
    Director::instance()->pause();
    harness.step(60);
    // The 60 paused frames would have been enough to end the move. Paused time is not made up
    // later either: after resuming, the second half takes its own 30 frames.
    EXPECT_NEAR(30, node->getPosition().x, 1e-2);
    Director::instance()->resume();
    harness.step(30);
    EXPECT_NEAR(60, node->getPosition().x, 1e-2);
}

namespace {

class Counter : public Node {
public:
    static Counter* create() { return createAutoreleased<Counter>(); }
    void hit() { ++hits; }
    // Gets the node the action runs on, which need not be the object the call is bound to.
    void hitWith(Node* node) { lastNode = node; ++hits; }
    int hits = 0;
    Node* lastNode = nullptr;
};

} // namespace

TEST_F(Actions, CallFuncCallsAMemberFunctionOnItsTarget)
{
    Counter* counter = Counter::create();
    scene->addChild(counter);
    // Both kinds of member function are bound, one without arguments and one taking the node. The
    // action runs on one node while the calls go to another.
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create(bind<&Counter::hit>(counter)),
                                      CallFunc::create(bind<&Counter::hitWith>(counter))}));
    // The delay of 0.1 s is six frames. Five are too few and seven are past it; six would leave
    // the result to rounding. Both calls take no time, so they come in the same frame.
    harness.step(5);
    EXPECT_EQ(0, counter->hits);
    harness.step(2);
    EXPECT_EQ(2, counter->hits);
    EXPECT_EQ(node, counter->lastNode);
}

TEST_F(Actions, CallFuncSkipsATargetThatIsGone)
{
    // The counter never gets a parent, so the pool holds the one reference that keeps it alive,
    // and draining the pool frees it. The binding must not hold on to it, which the assertion
    // below checks before the call comes due.
    Counter* counter = Counter::create();
    WeakRef<Counter> weak(counter);
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create(bind<&Counter::hit>(counter))}));
    AutoreleasePool::drain();
    ASSERT_FALSE(weak);
    harness.step(10); // must not call into freed memory
    // The skipped call still counts as done, so the sequence ends as usual.
    EXPECT_EQ(0u, node->getNumberOfRunningActions());
}

TEST_F(Actions, CallFuncRemovingItsOwnNodeIsSafe)
{
    // The fixture's pointer dangles after the removal, so the test looks at the node through a
    // weak reference.
    WeakRef<Node> weak(node);
    int after = 0;
    // Neither call takes time, so the second would follow in the same frame if clean-up did not
    // stop the sequence that is being run.
    node->runAction(Sequence::create({CallFunc::create([](Node* n) { n->removeFromParentAndCleanup(true); }),
                                      CallFunc::create([&](Node*) { ++after; })}));
    harness.step(2);
    EXPECT_FALSE(weak);
    EXPECT_EQ(0, after) << "clean-up stopped the rest of the sequence";
}

TEST_F(Actions, RepeatForeverRestartsItsAction)
{
    node->setPosition(0, 0);
    node->runAction(RepeatForever::create(Sequence::create({MoveBy::create(0.25f, {10, 0}), MoveBy::create(0.25f, {-10, 0})})));
    // One round takes 30 frames, out to 10 and back to 0. Frames 15 and 75 are halfway through a
    // round and frame 60 is the end of the second one.
    harness.step(15);
    EXPECT_NEAR(10, node->getPosition().x, 1e-2);
    harness.step(45);
    EXPECT_NEAR(0, node->getPosition().x, 1e-2);
    harness.step(15);
    EXPECT_NEAR(10, node->getPosition().x, 1e-2);
    // The action never finishes by itself, so it is still counted after two and a half rounds.
    EXPECT_EQ(1u, node->getNumberOfRunningActions());
}

TEST_F(Actions, StopActionFromAnotherActionsCallBack)
{
    Action* move = node->runAction(MoveBy::create(1, {60, 0}));
    // The move is stopped while the node's actions are being stepped, so the stepping has to stand
    // a change to its own list.
    node->runAction(CallFunc::create([move](Node* n) { n->stopAction(move); }));
    harness.step(30);
    // The move covers 1 unit a frame, so the range admits a stop before or after its first step;
    // unstopped it would be at 30.
    EXPECT_NEAR(1, node->getPosition().x, 1.01);
    EXPECT_EQ(0u, node->getNumberOfRunningActions());
}

TEST_F(Actions, AnimateShowsEachFrameOnceAndKeepsTheLast)
{
    Sprite* sprite = Sprite::create("frame-start.png");
    ASSERT_NE(nullptr, sprite);
    scene->addChild(sprite);
    Animation* animation = Animation::create();
    for (const char* file : {"frame-1.png", "frame-2.png", "frame-3.png"}) animation->addSpriteFrameWithFileName(file);
    animation->setDelayPerUnit(0.1f);
    EXPECT_NEAR(0.3f, animation->getDuration(), 1e-6);
    sprite->runAction(Animate::create(animation));

    struct Shown {
        int frames;
        const char* file;
    };
    // At 0.1 s each, the pictures change after frames 6 and 12. Samples at 7 and 13 lie just past
    // the changes, 18 is the end of the animation and 40 is long after it.
    const Shown shown[] = {{1, "frame-1.png"}, {5, "frame-1.png"}, {7, "frame-2.png"}, {13, "frame-3.png"},
                           {18, "frame-3.png"}, {40, "frame-3.png"}};
    int frame = 0;
    for (const Shown& s : shown) {
        harness.step(s.frames - frame);
        frame = s.frames;
        // Textures are compared by pointer, which works because the sprite and the cache share one
        // texture for a file.
        EXPECT_EQ(TextureCache::shared()->textureForKey(s.file), sprite->getTexture()) << "frame " << s.frames;
    }
    EXPECT_EQ(0u, sprite->getNumberOfRunningActions());
}

TEST_F(Actions, AnimateCanPutTheFirstPictureBack)
{
    Sprite* sprite = Sprite::create("frame-start.png");
    scene->addChild(sprite);
    Texture* before = sprite->getTexture();
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFileName("frame-1.png");
    animation->setDelayPerUnit(0.1f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    harness.step(1);
    EXPECT_NE(before, sprite->getTexture());
    // Eleven frames are 0.18 s, past the single picture's 0.1 s, so the animation has ended and
    // put the first picture back.
    harness.step(10);
    EXPECT_EQ(before, sprite->getTexture());
}

// How long a host may sleep before a frame changes anything, for what runs.
struct DueCase {
    const char* name;
    // Gets the node and gives nothing back, so a case can start no action, act on a child or use a
    // node that is off the stage.
    std::function<void(Node*)> start; // runs actions on the node
    float after;                      // seconds stepped before asking
    double due;                       // expected (infinity: idle)
};

void PrintTo(const DueCase& c, std::ostream* os) { *os << c.name; }

class ActionsDue : public Actions, public ::testing::WithParamInterface<DueCase> {};

TEST_P(ActionsDue, TimeToTheNextChange)
{
    const DueCase& c = GetParam();
    c.start(node);
    harness.advance(c.after);
    const double due = Director::instance()->timeToNextChange();
    // Infinity is tested apart, since the difference of two infinities is not a number and cannot
    // be held against a tolerance.
    if (std::isinf(c.due))
        EXPECT_TRUE(std::isinf(due)) << due;
    else
        EXPECT_NEAR(due, c.due, 1e-4);
}

const double kNever = std::numeric_limits<double>::infinity();

// A due time is what is left of the running wait: 0.5 s less 0.1 s leaves 0.4. A repeated delay
// carries its surplus on: after 0.6 s the second round is 0.1 s old, so 0.4 s remain. Of two waits
// side by side the shorter counts, 0.3 - 0.1. Anything that changes on each frame gives 0, and an
// action on a node off the stage gives infinity, because it does not run.
INSTANTIATE_TEST_SUITE_P(
    Actions, ActionsDue,
    ::testing::Values(
        DueCase{"Idle", [](Node*) {}, 0.1f, kNever},
        DueCase{"Moving", [](Node* n) { n->runAction(MoveTo::create(1, {10, 10})); }, 0.1f, 0},
        DueCase{"Delay", [](Node* n) { n->runAction(DelayTime::create(0.5f)); }, 0.1f, 0.4},
        DueCase{"DelayThenCall",
                [](Node* n) { n->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([](Node*) {})})); },
                0.2f, 0.3},
        DueCase{"DelayThenMove",
                [](Node* n) { n->runAction(Sequence::create({DelayTime::create(0.25f), MoveTo::create(1, {9, 9})})); },
                0.5f, 0},
        DueCase{"SpawnTheSooner",
                [](Node* n) { n->runAction(Spawn::create({DelayTime::create(0.3f), DelayTime::create(0.8f)})); },
                0.1f, 0.2},
        DueCase{"RepeatedDelay",
                [](Node* n) { n->runAction(RepeatForever::create(DelayTime::create(0.5f))); }, 0.6f, 0.4},
        DueCase{"NextAnimationFrame",
                [](Node* n) {
                    // The animation runs on a child, so the answer has to cover the whole scene
                    // and not the one node. At 0.25 s the second picture shows, and the third is
                    // due at 0.4 s.
                    Sprite* sprite = Sprite::create("frame-start.png");
                    n->addChild(sprite);
                    Animation* animation = Animation::create();
                    for (const char* file : {"frame-1.png", "frame-2.png", "frame-3.png"})
                        animation->addSpriteFrameWithFileName(file);
                    animation->setDelayPerUnit(0.2f);
                    sprite->runAction(Animate::create(animation));
                },
                0.25f, 0.15},
        DueCase{"ScheduledCall", [](Node* n) { n->schedule([](float) {}, 0.25f); }, 0.1f, 0.15},
        DueCase{"EveryFrameCall", [](Node* n) { n->schedule([](float) {}); }, 0.1f, 0},
        DueCase{"ActionOffTheStage", [](Node*) { Node::create()->runAction(DelayTime::create(5)); }, 0, kNever}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Actions, NothingIsDueWithInputQueuedOrATransition)
{
    // On its own this delay would let the host sleep for nearly two seconds. The queued touch, and
    // later the scene change asked for, must each bring that down to zero.
    node->runAction(DelayTime::create(2));
    harness.step();
    View::shared()->handleTouchBegan(0, 10, 10);
    EXPECT_EQ(Director::instance()->timeToNextChange(), 0);
    harness.step();
    Director::instance()->replaceScene(TransitionFade::create(1, Scene::create(), {0, 0, 0}));
    EXPECT_EQ(Director::instance()->timeToNextChange(), 0);
}

// A host that sleeps until the next change and then steps the time slept
// sees every change a 60 Hz host sees, in the same order, waking only for them.
TEST_F(Actions, SleepingUntilEachChangeMissesNoneAndWakesOnlyForThem)
{
    Sprite* sprite = Sprite::create("frame-start.png");
    scene->addChild(sprite);
    int calls = 0;
    Animation* animation = Animation::create();
    const Ref<Animation> kept(animation); // played twice
    for (const char* file : {"frame-1.png", "frame-2.png", "frame-3.png"}) animation->addSpriteFrameWithFileName(file);
    animation->setDelayPerUnit(0.2f);
    sprite->runAction(RepeatForever::create(
        Sequence::create({Animate::create(animation), DelayTime::create(0.7f), CallFunc::create([&](Node*) { ++calls; })})));
    // One step puts the first picture of the animation in place, so both plays start recording
    // from the same state.
    harness.step();

    using State = std::pair<const Texture*, int>;
    // The picture and the count together are all that this play can change.
    auto state = [&] { return State(sprite->getTexture(), calls); };
    // Steps until the given time has passed. Each state that differs from the one before is kept,
    // with the starting state first; wakes counts the steps, whether or not they changed anything.
    auto changes = [&](auto&& stepOnce, double seconds) {
        std::vector<State> seen{state()};
        int wakes = 0;
        for (double t = 0; t < seconds; ++wakes) {
            t += stepOnce();
            if (state() != seen.back()) seen.push_back(state());
        }
        return std::make_pair(seen, wakes);
    };
    Director* director = Director::instance();
    const auto [sleeping, wakes] = changes([&] {
        // At least one frame is stepped, since a due time of 0 would leave the loop's clock
        // standing still for ever.
        const float dt = std::max(float(director->timeToNextChange()), 1.0f / 60);
        director->mainLoop(dt);
        return double(dt);
    }, 3.9);
    // The same play again, from its start, at 60 frames a second.
    sprite->stopAllActions();
    // Stopping the actions leaves the last picture showing, so the picture and the count are put
    // back by hand.
    sprite->setTexture(TextureCache::shared()->addImage("frame-start.png"));
    calls = 0;
    sprite->runAction(RepeatForever::create(
        Sequence::create({Animate::create(animation), DelayTime::create(0.7f), CallFunc::create([&](Node*) { ++calls; })})));
    harness.step();
    const auto [everyFrame, frames] = changes([&] {
        director->mainLoop(1.0f / 60);
        return 1.0 / 60;
    }, 3.9);

    EXPECT_EQ(sleeping, everyFrame);
    // A round lasts 3 * 0.2 + 0.7 = 1.3 s, so three of them fill the 3.9 s.
    ASSERT_GE(everyFrame.size(), 12u) << "three rounds: three frames and a call each";
    // Besides the changes, only each animation's end (which may put a
    // picture back) wakes it: three rounds in 3.9 s.
    EXPECT_LE(wakes, static_cast<int>(sleeping.size()) - 1 + 3);
    // The second play takes about 234 frames, so the sleeping host has to manage with fewer than
    // 24 wakes.
    EXPECT_GT(frames, 10 * wakes);
}
