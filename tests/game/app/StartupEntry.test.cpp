// Start-up and life cycle: the first launch, later surfaces, background and
// foreground, the back key on the start scene. One launch per process: a
// test environment launches once and every test looks at or drives it.
#include "bridge/HostBridge.h"
#include "engine/core/Application.h"
#include "engine/services/Audio.h"
#include "engine/scene/Director.h"
#include "engine/services/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/render/View.h"
#include "shell/StartupEntry.h"

#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Director;

// Everything the outside world saw, in order: "host:<method>",
// "scene", "audio:<call> <file>[ loop]", "note:<notification>".
std::vector<std::string> g_events;

// Performs the single launch before any test runs and keeps its results in static members. The
// tests share that running game, so each must leave it usable for the next.
class LaunchedGame : public ::testing::Environment {
public:
    void SetUp() override
    {
        harness = std::make_unique<testsupport::EngineHarness>(480, 320);
        // The observers go in before game::startup, because anything the launch does earlier than
        // that would be missing from the event list.
        HostBridge::setCallObserver([](const std::string&, const std::string& method) {
            g_events.push_back("host:" + method);
        });
        engine::AudioPlayer::shared()->setObserver([](const engine::AudioCall& call) {
            g_events.push_back("audio:" + call.call + " " + call.file + (call.loop ? " loop" : ""));
        });
        Director* director = Director::instance();
        director->setSceneObserver([](engine::Scene*) { g_events.push_back("scene"); });
        engine::NotificationCenter::shared()->addObserver(
            "event_come_to_foreground", [](engine::Object*) { g_events.push_back("note:event_come_to_foreground"); });

        // A fresh process: no view yet, and director settings the launch must change.
        director->setView(nullptr);
        // Both values differ from what the launch is expected to leave, stats off and 1/60 of a
        // second, so finding those later proves that the launch set them.
        director->setDisplayStats(true);
        director->setAnimationInterval(0.5);

        game::startup(480, 320);
        // Copied before the first step, so it holds only what happened up to the end of startup
        // itself; `g_events` is cleared by each test.
        launchEvents = g_events;
        harness->step();
        // Kept so that a later surface can be checked to reuse the same application object.
        application = engine::Application::shared();
    }
    void TearDown() override
    {
        HostBridge::setCallObserver({});
        Director::instance()->setSceneObserver({});
        harness.reset();
    }

    // Static, since the tests reach these by class name and hold no pointer to the environment.
    static inline std::unique_ptr<testsupport::EngineHarness> harness;
    static inline std::vector<std::string> launchEvents;
    static inline engine::Application* application = nullptr;
};

// The initializer registers the environment before main runs the tests. GoogleTest takes ownership
// of the object, so it must not be deleted here.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new LaunchedGame);

class Launched : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
};

TEST_F(Launched, LaunchAsksForTheBannerFirstThenRunsTheStartSceneAndItsMusic)
{
    const std::vector<std::string> expected{
        "host:loadAD",
        "scene",
        "audio:preloadMusic game.mp3",
        "audio:playMusic game.mp3 loop",
        "audio:preloadEffect main_button.wav",
        "audio:preloadEffect sub_button.wav",
    };
    // The start scene's own set-up may ask the host (banner) between the
    // director's scene and the music; the launch's own steps keep their order.
    std::vector<std::string> launchOwn;
    // rfind with position 0 can match only at the start, which makes it a prefix test for
    // "audio:". Other host requests are left out of the comparison.
    for (const auto& event : LaunchedGame::launchEvents)
        if (event == "host:loadAD" || event == "scene" || event.rfind("audio:", 0) == 0) launchOwn.push_back(event);
    // An assertion, not an expectation, because front() on an empty vector is undefined.
    ASSERT_FALSE(LaunchedGame::launchEvents.empty());
    EXPECT_EQ(LaunchedGame::launchEvents.front(), "host:loadAD");
    EXPECT_EQ(launchOwn, expected);
    EXPECT_TRUE(engine::AudioPlayer::shared()->isBackgroundMusicPlaying());
}

TEST_F(Launched, LaunchConfiguresTheDirector)
{
    Director* director = Director::instance();
    EXPECT_EQ(director->getView(), engine::View::shared());
    EXPECT_EQ(director->getProjection(), Director::Projection::TwoD);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(engine::View::shared()->getFrameSize(), engine::Size(480, 320));
    EXPECT_NE(director->getRunningScene(), nullptr);
    EXPECT_NE(LaunchedGame::application, nullptr);
}

// Each further startup call yields one foreground note and nothing else: no host request, scene or
// sound. The new sizes are ignored, so the frame stays 480 by 320.
TEST_F(Launched, LaterSurfaceOnlyReloadsAndAnnouncesTheForeground)
{
    Director* director = Director::instance();
    engine::Scene* running = director->getRunningScene();

    game::startup(800, 600);
    game::startup(1024, 768);
    LaunchedGame::harness->step();

    EXPECT_EQ(g_events, (std::vector<std::string>{"note:event_come_to_foreground", "note:event_come_to_foreground"}));
    EXPECT_EQ(engine::View::shared()->getFrameSize(), engine::Size(480, 320));
    EXPECT_EQ(engine::Application::shared(), LaunchedGame::application);
    EXPECT_EQ(director->getRunningScene(), running);
}

TEST_F(Launched, BackgroundAndForegroundOnlyPauseAndResumeTheDirector)
{
    Director* director = Director::instance();
    engine::Scene* running = director->getRunningScene();
    // Remembered instead of assumed to be true, so this test does not depend on what earlier tests
    // did to the music.
    const bool musicPlaying = engine::AudioPlayer::shared()->isBackgroundMusicPlaying();

    LaunchedGame::application->applicationDidEnterBackground();
    EXPECT_TRUE(director->isPaused());
    const double pausedAt = director->getTotalTime();
    // Three frames while paused must leave the total time untouched; after resuming, a single
    // frame has to move it on.
    LaunchedGame::harness->step(3);
    EXPECT_EQ(director->getTotalTime(), pausedAt);

    LaunchedGame::application->applicationWillEnterForeground();
    EXPECT_FALSE(director->isPaused());
    LaunchedGame::harness->step();
    EXPECT_GT(director->getTotalTime(), pausedAt);

    // The streamed part is evaluated only when the check fails, that is when the list has an
    // entry, so front() is not called on an empty one.
    EXPECT_TRUE(g_events.empty()) << g_events.front();
    EXPECT_EQ(engine::AudioPlayer::shared()->isBackgroundMusicPlaying(), musicPlaying);
    EXPECT_EQ(director->getRunningScene(), running);
}

TEST_F(Launched, BackKeyOnTheStartSceneAsksTheHostOncePerPress)
{
    Director* director = Director::instance();
    LaunchedGame::harness->advance(5.0f); // past any opening animation
    engine::Scene* running = director->getRunningScene();
    // Discards whatever the scene did during those five seconds, leaving only events caused by the
    // keys.
    g_events.clear();

    for (int press = 1; press <= 2; ++press) {
        engine::View::shared()->handleKey(engine::Key::Back);
        LaunchedGame::harness->step();
        // Events add up over the loop, so the expected list holds one entry after the first press
        // and two after the second.
        EXPECT_EQ(g_events, std::vector<std::string>(press, "host:showExitConfirmDlg"));
    }
    engine::View::shared()->handleKey(engine::Key::Menu);
    LaunchedGame::harness->step();
    // Still the two entries from the back key, so the menu key added none.
    EXPECT_EQ(g_events.size(), 2u);
    EXPECT_EQ(director->getRunningScene(), running);
}

} // namespace
