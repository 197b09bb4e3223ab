// A context owns one run of the engine: the shared() calls answer with the
// current one, and its end takes its scene, objects and state with it.
#include "engine/core/Context.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/services/Settings.h"
#include "engine/render/TextureCache.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(Context, SharedCallsAnswerWithTheCurrentContextAndTheOneBeforeComesBack)
{
    Context* before = &Context::current();
    {
        Context outer;
        Context::makeCurrent(&outer);
        EXPECT_EQ(&outer.director(), Director::instance());
        EXPECT_EQ(&outer.textures(), TextureCache::shared());
        EXPECT_EQ(&outer.files(), FileUtils::shared());
        EXPECT_EQ(&outer.settings(), Settings::shared());
        EXPECT_EQ(&outer.notifications(), NotificationCenter::shared());
        {
            Context inner;
            Context* previous = Context::makeCurrent(&inner);
            EXPECT_EQ(previous, &outer);
            EXPECT_NE(Director::instance(), &outer.director());
            Context::makeCurrent(previous);
        }
        // Destroying a context that is not current leaves the current one.
        EXPECT_EQ(&Context::current(), &outer);
    }
    // Destroying the current one brings back the process's default one.
    EXPECT_EQ(&Context::current(), before);
}

// Records its own end in a shared list.
struct Noted {
    std::vector<std::string>* ends = nullptr;
    std::string name;
    ~Noted()
    {
        if (ends) ends->push_back(name);
    }
};
struct First : Noted {};
struct Second : Noted {};

TEST(Context, StateIsPerContextAndEndsWithItNewestFirst)
{
    std::vector<std::string> ends;
    {
        Context context;
        Context* previous = Context::makeCurrent(&context);
        context.state<First>() = {{&ends, "first"}};
        context.state<Second>() = {{&ends, "second"}};
        ends.clear(); // the temporaries assigned from
        EXPECT_EQ(context.state<First>().name, "first");
        {
            Context other;
            EXPECT_EQ(other.state<First>().ends, nullptr);
        }
        Context::makeCurrent(previous);
    }
    EXPECT_EQ((std::vector<std::string>{"second", "first"}), ends);
}

TEST(Context, EachHarnessStartsFromFreshSettingsAndAnEmptyDirector)
{
    {
        testsupport::EngineHarness harness;
        Settings::shared()->setIntegerForKey("PROBE", 7);
        harness.runScene(Scene::create());
        ASSERT_NE(Director::instance()->getRunningScene(), nullptr);
    }
    testsupport::EngineHarness harness;
    EXPECT_FALSE(Settings::shared()->hasKey("PROBE"));
    EXPECT_EQ(Director::instance()->getRunningScene(), nullptr);
    EXPECT_EQ(Director::instance()->getFrameCount(), 0u);
}

} // namespace
