// The director: scene changes, the transition timeline, input blocked while
// a change is on its way, keys, pause and the statistics overlay.
#include "TestNodes.h"

#include "engine/scene/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Transition.h"
#include "engine/render/View.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using enginetest::Events;
using enginetest::ProbeLayer;
using enginetest::ProbeNode;

namespace {

// Changes scenes through the director and checks who is told what, and when. Probe nodes and
// layers write the calls they get into one list of events, while an observer lists the scenes the
// director was asked to show, so a test can compare whole histories in order. A change is asked
// for first and carried out in a later frame, so tests step the harness between asking and
// looking. During a transition the old and the new scene both run, and touches and keys are held
// back from them. The last two tests use a harness of their own to check drawing and settings.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The observer gets the scene passed to the director. For a transition that is the
        // transition itself and not the scene it brings in.
        Director::instance()->setSceneObserver([this](Scene* s) { requested.push_back(s); });
    }
    // Declared before the harness, which ends the scenes that record here.
    std::vector<Scene*> requested;
    Events events;
    testsupport::EngineHarness harness{480, 320, false};
};

// A scene holding one probe node named `name`.
Scene* probeScene(const std::string& name, Events* events, ProbeNode** probe = nullptr)
{
    Scene* scene = Scene::create();
    ProbeNode* node = ProbeNode::create(name, events);
    scene->addChild(node);
    // The scene owns the node. A caller that looks at it after the scene is gone has to hold its
    // own reference.
    if (probe) *probe = node;
    return scene;
}

} // namespace

TEST_F(Scenes, ReplaceSceneHappensAtTheNextFrame)
{
    Scene* first = probeScene("first", &events);
    harness.runScene(first);
    EXPECT_EQ(first, Director::instance()->getRunningScene());
    EXPECT_EQ(Events{"enter first"}, events);

    Scene* second = probeScene("second", &events);
    // This call just notes the change: the first scene goes on running, and the second counts as
    // the next one until a frame is stepped.
    Director::instance()->replaceScene(second);
    EXPECT_TRUE(Director::instance()->isInTransition());
    EXPECT_EQ(second, Director::instance()->getNextScene());
    EXPECT_EQ(first, Director::instance()->getRunningScene());
    harness.step();
    EXPECT_EQ(second, Director::instance()->getRunningScene());
    // In a plain change the old scene leaves and is cleaned up before the new one enters, so the
    // two are never on the stage together.
    EXPECT_EQ((Events{"enter first", "exit first", "cleanup first", "enter second"}), events);
    EXPECT_EQ((std::vector<Scene*>{first, second}), requested);
    EXPECT_FALSE(Director::instance()->isInTransition());
}

TEST_F(Scenes, SlideInFromTheRightTimeline)
{
    ProbeNode* oldProbe = nullptr;
    Scene* oldScene = probeScene("old", &events, &oldProbe);
    harness.runScene(oldScene);
    // At ten seconds this move is far from done when the slide ends, so finding no action later
    // proves clean-up and not a natural end.
    oldProbe->runAction(MoveBy::create(10, {100, 0}));
    Ref<ProbeNode> keepProbe(oldProbe); // to look at it after its scene is gone
    WeakRef<Scene> weakOld(oldScene);

    Scene* newScene = probeScene("new", &events);
    auto* slide = TransitionSlideInR::create(0.5f, newScene);
    Director::instance()->replaceScene(slide);
    // This frame brings the slide in but does not advance it; the samples below count from here.
    harness.step();
    EXPECT_EQ(slide, Director::instance()->getRunningScene());
    EXPECT_TRUE(newScene->isRunning());
    EXPECT_TRUE(oldScene->isRunning()) << "the old scene stays while the new one slides";
    // During a transition the next scene is the one being brought in, not the transition that is
    // running.
    EXPECT_EQ(newScene, Director::instance()->getNextScene());

    const struct {
        int frame;
        float x;
    } samples[] = {{15, 240}, {24, 96}, {29, 16}};
    int frame = 0; // frames since the transition began
    for (const auto& s : samples) {
        harness.step(s.frame - frame);
        frame = s.frame;
        EXPECT_NEAR(s.x, newScene->getPosition().x, 1e-2) << "frame " << s.frame;
        EXPECT_FLOAT_EQ(0, oldScene->getPosition().x);
    }
    EXPECT_TRUE(oldScene->isRunning());
    // Forgets the enter events, so that the list below holds the handover alone.
    events.clear();
    harness.step(); // 0.5 s: hands over
    EXPECT_EQ(newScene, Director::instance()->getRunningScene());
    // Compared without a tolerance: the end has to put the scene exactly at the origin.
    EXPECT_EQ(Vec2(0, 0), newScene->getPosition());
    EXPECT_EQ((Events{"exit old", "cleanup old"}), events);
    EXPECT_EQ(0u, oldProbe->getNumberOfRunningActions()) << "cleaned up";
    EXPECT_FALSE(Director::instance()->isInTransition());
    // The probe kept above does not keep its parent alive, so the scene is freed in the same frame
    // that ends the slide.
    EXPECT_FALSE(weakOld) << "the old scene is freed";
    EXPECT_EQ((std::vector<Scene*>{oldScene, slide}), requested);
}

TEST_F(Scenes, PicturesOfTheOldSceneLeaveTheCacheWhenItIsGone)
{
    Scene* oldScene = Scene::create();
    oldScene->addChild(Sprite::create("old-only.png"));
    oldScene->addChild(Sprite::create("shared.png"));
    harness.runScene(oldScene);
    Scene* newScene = Scene::create();
    // Both scenes use this picture, so it has to survive the old scene, while the other one has no
    // user left.
    newScene->addChild(Sprite::create("shared.png"));
    Director::instance()->replaceScene(TransitionSlideInR::create(0.5f, newScene));
    harness.step(5);
    EXPECT_NE(nullptr, TextureCache::shared()->textureForKey("old-only.png")) << "shown while the scene slides";
    harness.advance(0.5f);
    EXPECT_EQ(newScene, Director::instance()->getRunningScene());
    // Looking up a key does not load the file, so a null here means the picture has left the
    // cache.
    EXPECT_EQ(nullptr, TextureCache::shared()->textureForKey("old-only.png"));
    EXPECT_NE(nullptr, TextureCache::shared()->textureForKey("shared.png"));
}

TEST_F(Scenes, FadeGoesThroughTheColour)
{
    Scene* oldScene = probeScene("old", &events);
    harness.runScene(oldScene);
    WeakRef<Scene> weakOld(oldScene);
    Scene* newScene = probeScene("new", &events);
    auto* fade = TransitionFade::create(1.0f, newScene, {0, 0, 0});
    harness.runScene(fade); // one frame in
    const struct {
        int frame;
        float cover;
        // The scene seen under the cover, which changes halfway through the fade.
        Scene* shown;
    } samples[] = {{15, 0.5f, oldScene}, {29, 29 / 30.0f, oldScene}, {31, 29 / 30.0f, newScene},
                   {45, 0.5f, newScene}, {59, 1 / 60.0f * 2, newScene}};
    int frame = 0; // frames since the transition began
    for (const auto& s : samples) {
        harness.step(s.frame - frame);
        frame = s.frame;
        EXPECT_NEAR(s.cover, fade->overlayOpacity(), 1e-3) << "frame " << s.frame;
        EXPECT_EQ(s.shown, fade->shownScene()) << "frame " << s.frame;
    }
    harness.step();
    EXPECT_EQ(newScene, Director::instance()->getRunningScene());
    EXPECT_FALSE(weakOld) << "ended and freed";
    // Unlike in a plain change, the new scene enters before the old one exits, because both live
    // through the fade.
    EXPECT_EQ((Events{"enter old", "enter new", "exit old", "cleanup old"}), events);
}

TEST_F(Scenes, SecondTapDuringTheTransitionDoesNotReplaceAgain)
{
    Scene* start = Scene::create();
    int presses = 0;
    auto* done = new MenuItemSprite();
    Node* picture = Node::create();
    // An empty node draws nothing, but its size gives the item an area to tap, and the taps go to
    // the middle of the 480 x 320 window.
    picture->setContentSize({100, 100});
    done->initWithNodes(picture, nullptr, nullptr, [&](Object*) {
        ++presses;
        Director::instance()->replaceScene(TransitionSlideInR::create(0.5f, Scene::create()));
    });
    // Hands the reference that came with new to the pool, so the item lives on through its menu.
    done->autorelease();
    start->addChild(Menu::create({done}));
    harness.runScene(start);
    // Drops the first scene from the list, so the count below is of changes asked for by presses.
    requested.clear();

    harness.tap(240, 160);
    harness.tap(240, 160); // during the slide
    // Runs well past the 0.5 s slide, so a second press that was merely put off would show up as
    // well.
    harness.advance(1);
    EXPECT_EQ(1, presses);
    EXPECT_EQ(1u, requested.size());
}

TEST_F(Scenes, TapsQueuedInOneFrameStopAtTheChange)
{
    Scene* start = Scene::create();
    int presses = 0;
    auto* done = new MenuItemSprite();
    Node* picture = Node::create();
    picture->setContentSize({100, 100});
    done->initWithNodes(picture, nullptr, nullptr, [&](Object*) {
        ++presses;
        // A plain change with no transition: being asked for is enough to block the next tap, even
        // before the change has taken place.
        Director::instance()->replaceScene(Scene::create());
    });
    done->autorelease();
    start->addChild(Menu::create({done}));
    harness.runScene(start);
    // Both taps go straight to the view without a frame between them, so they wait in one queue.
    // The first press asks for a new scene, and the second must not reach the item that is about
    // to go.
    for (int i = 0; i < 2; ++i) {
        View::shared()->handleTouchBegan(0, 240, 160);
        View::shared()->handleTouchEnded(0, 240, 160);
    }
    harness.step();
    EXPECT_EQ(1, presses);
}

TEST_F(Scenes, KeysPressedDuringATransitionReachTheNewSceneOnceEachWhenItEnds)
{
    Scene* first = Scene::create();
    auto* firstLayer = ProbeLayer::create("first", &events);
    firstLayer->setKeypadEnabled(true);
    first->addChild(firstLayer);
    harness.runScene(first);

    View::shared()->handleKey(Key::Back);
    View::shared()->handleKey(Key::Menu);
    // With no change on its way, both keys are delivered in one frame, in the order pressed.
    harness.step();
    EXPECT_EQ((Events{"back first", "menu first"}), events);

    Scene* second = Scene::create();
    auto* secondLayer = ProbeLayer::create("second", &events);
    secondLayer->setKeypadEnabled(true);
    second->addChild(secondLayer);
    // From here keys are held back. One comes while the change is still waiting for its frame and
    // two more come during the fade.
    Director::instance()->replaceScene(TransitionFade::create(0.5f, second));
    View::shared()->handleKey(Key::Back); // same frame as the pending change
    harness.step();
    View::shared()->handleKey(Key::Menu);
    harness.step();
    View::shared()->handleKey(Key::Back);
    harness.step();
    EXPECT_EQ((Events{"back first", "menu first"}), events) << "nothing reaches a scene during the fade";
    harness.advance(0.5f);
    EXPECT_EQ(second, Director::instance()->getRunningScene());
    // Gives the held keys a few frames to arrive after the fade has ended.
    harness.step(3);
    EXPECT_EQ((Events{"back first", "menu first", "back second", "menu second", "back second"}), events)
        << "each press once, in order, to the new scene only";
    // With the held keys used up, a new press goes through as usual: five events before it, six
    // after, so none is delivered twice.
    View::shared()->handleKey(Key::Back);
    harness.step();
    EXPECT_EQ(events.back(), "back second");
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(Scenes, AHeldKeyThatChangesTheSceneHoldsTheRestForTheNextOne)
{
    // Each back key replaces the scene by a fresh one through a fade: three
    // presses during the first fade ask for exactly three more changes, one
    // after another, each from the scene that is running when it arrives.
    std::vector<Scene*> scenes;
    // A named function object, because the back key's handler calls it again to make the scene
    // after. The handlers refer to locals of this test, so they may run just while its body does.
    std::function<Scene*()> make = [&] {
        Scene* scene = Scene::create();
        // The name is taken before the scene is added to the list, so the first one is s0.
        const std::string name = "s" + std::to_string(scenes.size());
        auto* layer = ProbeLayer::create(name, &events);
        layer->setKeypadEnabled(true);
        layer->onBack = [&] { Director::instance()->replaceScene(TransitionFade::create(0.2f, make())); };
        scene->addChild(layer);
        scenes.push_back(scene);
        return scene;
    };
    harness.runScene(make());
    View::shared()->handleKey(Key::Back);
    harness.step();
    // With the press before the loop this makes four presses, which s0 to s3 answer one each.
    // Every answer makes a scene, so five exist at the end and s4 is the one left running.
    for (int i = 0; i < 3; ++i) {
        View::shared()->handleKey(Key::Back);
        harness.step();
    }
    // Four fades of 0.2 s need 0.8 s, so there is time enough for a change too many to show.
    harness.advance(2.0f);
    EXPECT_EQ((Events{"back s0", "back s1", "back s2", "back s3"}), events);
    EXPECT_EQ(scenes.size(), 5u);
    EXPECT_EQ(scenes.back(), Director::instance()->getRunningScene());
}

TEST_F(Scenes, TouchInProgressIsCancelledWhenAChangeStarts)
{
    Scene* first = Scene::create();
    auto* layer = ProbeLayer::create("layer", &events, true);
    layer->setTouchEnabled(true);
    first->addChild(layer);
    harness.runScene(first);
    harness.touchDown(10, 10);
    // The finger is still down when the change is asked for. The layer is told that its touch was
    // cancelled, and the release that follows no longer reaches it.
    Director::instance()->replaceScene(TransitionSlideInR::create(0.5f, Scene::create()));
    harness.touchUp(10, 10);
    EXPECT_EQ((Events{"began layer", "cancelled layer"}), events);
}

TEST_F(Scenes, ANewWindowSizeEndsASlideAndLaysOutTheSceneItBrings)
{
    harness.runScene(probeScene("old", &events));
    Scene* newScene = Scene::create();
    Layer* corner = Layer::create();
    std::vector<Size> rules;
    // Kept at the window's right edge, as a corner fit does.
    corner->setLayoutRule([&rules](Node& node, Size window) {
        // The list shows how often the rule ran and with what size, not just where the layer ended
        // up.
        rules.push_back(window);
        node.setPosition(window.width - 100, 0);
    });
    newScene->addChild(corner);
    harness.runScene(TransitionSlideInR::create(0.5f, newScene));
    // Five of 30 frames: the new scene is still well to the right when the window changes.
    harness.step(5);
    events.clear();

    Director::instance()->setWinSize(Size(600, 200));
    EXPECT_EQ(Director::instance()->getWinSize(), Size(600, 200));
    // No frame is stepped in between, so setting the size has to end the slide itself, including
    // the old scene's exit and clean-up.
    EXPECT_EQ(newScene, Director::instance()->getRunningScene()) << "the slide ended at once";
    EXPECT_EQ(Vec2(0, 0), newScene->getPosition());
    EXPECT_EQ((Events{"exit old", "cleanup old"}), events);
    EXPECT_EQ(newScene->getContentSize(), Size(600, 200));
    EXPECT_EQ(corner->getContentSize(), Size(600, 200));
    // A single entry: neither setting the rule nor entering the stage had run it before, and
    // ending the slide does not run it twice.
    EXPECT_EQ((std::vector<Size>{Size(600, 200)}), rules);
    // The rule puts the corner 100 in from the right edge: 600 - 100.
    EXPECT_EQ(Vec2(500, 0), corner->getPosition());

    Director::instance()->setWinSize(Size(600, 200));
    EXPECT_EQ(rules.size(), 1u) << "the same size lays nothing out again";
    // A scene waiting to come in is laid out too.
    Scene* waiting = Scene::create();
    Director::instance()->replaceScene(waiting);
    // The change has not happened yet, so the waiting scene is reached through the request and not
    // through the stage.
    Director::instance()->setWinSize(Size(300, 400));
    EXPECT_EQ(waiting->getContentSize(), Size(300, 400));
}

TEST_F(Scenes, ANewWindowSizeCancelsATouchInProgress)
{
    Scene* scene = Scene::create();
    auto* layer = ProbeLayer::create("layer", &events, true);
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    harness.runScene(scene);
    harness.touchDown(10, 10);
    // A new size cancels a touch just as a scene change does, although the same scene goes on
    // running.
    Director::instance()->setWinSize(Size(640, 320));
    harness.touchUp(10, 10);
    EXPECT_EQ((Events{"began layer", "cancelled layer"}), events);
}

TEST_F(Scenes, EndingTheRunEndsTheRunningSceneAndATransition)
{
    Scene* oldScene = probeScene("old", &events);
    harness.runScene(oldScene);
    // The run ends in the middle of this slide, so two scenes are on the stage and both have to be
    // taken down.
    harness.runScene(TransitionSlideInR::create(1, probeScene("new", &events)));
    events.clear();
    harness.endRun();
    EXPECT_EQ(nullptr, Director::instance()->getRunningScene());
    // The old scene goes first and the new one after it, each with its exit before its clean-up.
    EXPECT_EQ((Events{"exit old", "cleanup old", "exit new", "cleanup new"}), events);
}

TEST_F(Scenes, EndingTheRunReleasesWhatWaitsForTheNextFrame)
{
    // A run that ends before its first frame: the scene was handed over and
    // objects were made, but no frame drained them.
    ProbeNode* node = nullptr;
    // Goes to the director directly, because the harness's own call steps a frame and would drain
    // the pool.
    Director::instance()->runWithScene(probeScene("first", &events, &node));
    WeakRef<ProbeNode> made(ProbeNode::create("loose", &events));
    WeakRef<ProbeNode> held(node);
    // Makes sure that something is waiting, as the checks below would otherwise pass without
    // proving anything.
    ASSERT_GT(AutoreleasePool::pending(), 0u);
    harness.endRun();
    EXPECT_EQ(AutoreleasePool::pending(), 0u);
    EXPECT_EQ(made.get(), nullptr) << "an object made before the first frame outlived the director";
    EXPECT_EQ(held.get(), nullptr) << "the first scene's nodes outlived the director";
}

TEST(DirectorDrawing, StatisticsOverlayDrawsOnlyWhenOn)
{
    // This harness has a device, whose pixels can be read back; the scene tests above run without
    // one.
    testsupport::EngineHarness harness(200, 100, true);
    ASSERT_NE(nullptr, harness.device());
    Director* director = Director::instance();
    harness.runScene(Scene::create());
    auto litPixels = [&] {
        // Alpha is left out of the count, since an opaque black pixel would otherwise count as
        // lit.
        int lit = 0;
        const Image image = harness.device()->readPixels();
        const std::uint8_t* rgba = image.data();
        for (int i = 0; i < image.width() * image.height(); ++i)
            if (rgba[i * 4] || rgba[i * 4 + 1] || rgba[i * 4 + 2]) ++lit;
        return lit;
    };
    director->setDisplayStats(false);
    director->drawScene();
    EXPECT_EQ(0, litPixels()) << "off: a black window";
    director->setDisplayStats(true);
    // Lets some frames go by with the overlay on before it is drawn and read.
    harness.step(5);
    director->drawScene();
    EXPECT_GT(litPixels(), 0) << "on: the frame count shows";
}

TEST(DirectorSettings, ProjectionIntervalAndWindowSize)
{
    testsupport::EngineHarness harness(800, 480, false);
    Director* director = Director::instance();
    EXPECT_EQ(Size(800, 480), director->getWinSize());
    // The view counts y from the top and the scene from the bottom, so 10 becomes 480 - 10 = 470,
    // and the same sum leads back.
    EXPECT_EQ(Vec2(10, 470), director->viewToScene({10, 10}));
    EXPECT_EQ(Vec2(10, 10), director->sceneToView({10, 470}));
    director->setProjection(Director::Projection::TwoD);
    EXPECT_EQ(Director::Projection::TwoD, director->getProjection());
    director->setAnimationInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(1.0 / 30, director->getAnimationInterval());
    director->restoreDrawingDefaults();
    Layer* layer = Layer::create();
    // A layer takes the window's size when it is made, before it belongs to any scene.
    EXPECT_EQ(Size(800, 480), layer->getContentSize());
    harness.runScene(Scene::create());
    // Starting the scene has stepped one frame already, so 59 more make 60, which at 1/60 s each
    // add up to one second.
    harness.step(59);
    EXPECT_EQ(60u, director->getFrameCount());
    EXPECT_NEAR(1.0, director->getTotalTime(), 1e-4);
}
