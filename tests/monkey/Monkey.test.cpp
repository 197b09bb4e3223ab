// A seeded random player, as phone QA runs them: taps (mostly on visible
// buttons), drags, long presses, the back and menu keys, background and
// foreground, a re-created surface and waits, at random moments (during
// transitions and pop-up animations too), over several window sizes. The
// game must survive all of it, and a scripted play must still save a
// picture afterwards.
//
// A failing run prints its seed and size; replay one with
//   MONKEY_SEED=<seed> MONKEY_SIZE=<w>x<h> monkey_test --gtest_filter=...
#include "EngineHarness.h"
#include "MonkeyPlayer.h"
#include "ScriptedPlay.h"

#include "app/MaterialObj.h"
#include "engine/core/Application.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/services/Settings.h"
#include "engine/render/View.h"
#include "scenes/start/StartScene.h"
#include "shell/StartupEntry.h"

#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::MenuItem;
using engine::Node;
using engine::Vec2;

std::string caseName(const testing::TestParamInfo<MonkeyCase>& info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_seed" +
           std::to_string(info.param.seed);
}

// Every run plays this many events, so a seed explores the same on every
// machine, however fast; the time it took is printed.
constexpr int kEvents = 20000;

class Monkey : public testing::TestWithParam<MonkeyCase> {};

TEST_P(Monkey, SurvivesRandomPlayAndStillSaves)
{
    MonkeyCase c = GetParam();
    if (const char* seed = std::getenv("MONKEY_SEED")) c.seed = static_cast<unsigned>(std::strtoul(seed, nullptr, 10));
    if (const char* size = std::getenv("MONKEY_SIZE")) std::sscanf(size, "%dx%d", &c.width, &c.height);
    std::fprintf(stderr, "monkey: seed %u, window %dx%d\n", c.seed, c.width, c.height);
    SCOPED_TRACE("replay with MONKEY_SEED=" + std::to_string(c.seed) + " MONKEY_SIZE=" + std::to_string(c.width) +
                 "x" + std::to_string(c.height));

    testsupport::EngineHarness harness(c.width, c.height);
    srand48(static_cast<long>(c.seed));
    // The start-up entry launches only while the director has no view.
    Director::instance()->setView(nullptr);
    game::startup(c.width, c.height);
    ASSERT_NE(Director::instance()->getRunningScene(), nullptr);

    MonkeyPlayer player(harness, c);
    const auto start = std::chrono::steady_clock::now();
    std::vector<const char*> recent;
    int done = 0;
    for (; done < kEvents; ++done) {
        recent.push_back(player.event());
        if (recent.size() > 12) recent.erase(recent.begin());
        if (done % 20 == 0) Director::instance()->drawScene();
        ASSERT_NE(Director::instance()->getRunningScene(), nullptr)
            << "after event " << done << ", the last ones: " << scriptedplay::join(recent);
    }
    std::fprintf(stderr, "monkey: %d events in %.1f s\n", done,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

    // Whatever state the monkey left, the director can leave it: the game
    // stays playable to a saved picture.
    engine::Application::shared()->applicationWillEnterForeground();
    harness.advance(1.0f);
    const std::string saved = scriptedplay::playCatToSavedPicture(harness);
    engine::Image picture;
    ASSERT_TRUE(picture.loadFromFile(saved)) << saved;
    EXPECT_EQ(picture.width(), c.width);
    EXPECT_EQ(picture.height(), c.height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Monkey,
                         testing::Values(MonkeyCase{480, 320, 1}, MonkeyCase{960, 640, 2}, MonkeyCase{1280, 720, 3},
                                         MonkeyCase{1024, 768, 4}, MonkeyCase{1920, 1080, 5}),
                         caseName);

} // namespace
