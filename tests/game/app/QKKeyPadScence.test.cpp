// The scene base layer: device keys and the texture purge at set-up.
#include "app/QKKeyPadScence.h"
#include "bridge/HostBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/render/View.h"

#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs one key pad layer as the child of a running scene and collects the names of the host
// methods it asks for.
class KeyPadLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostBridge::setCallObserver([this](const std::string&, const std::string& method) { asked.push_back(method); });
        scene = engine::Scene::create();
        layer = engine::createAutoreleased<QKKeyPadScence>();
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer);
        harness.runScene(scene);
        // Drops sounds made while the scene started, so a test sees only those that follow a key
        // press.
        harness.audioCalls.clear();
    }
    void TearDown() override { HostBridge::setCallObserver({}); }

    void press(engine::Key key)
    {
        engine::View::shared()->handleKey(key);
        // One frame runs after the key, so effects that wait for the next step are also seen by
        // the checks.
        harness.step();
    }

    testsupport::EngineHarness harness;
    engine::Scene* scene = nullptr;
    QKKeyPadScence* layer = nullptr;
    std::vector<std::string> asked;
};

TEST_F(KeyPadLayer, BackKeyAsksTheHostOncePerPressAndKeepsTheScene)
{
    press(engine::Key::Back);
    EXPECT_EQ(asked, std::vector<std::string>{"showExitConfirmDlg"});
    press(engine::Key::Back);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(asked, (std::vector<std::string>{"showExitConfirmDlg", "showExitConfirmDlg"}));
    EXPECT_EQ(engine::Director::instance()->getRunningScene(), scene);
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_TRUE(harness.audioCalls.empty());
}

TEST_F(KeyPadLayer, MenuKeyDoesNothing)
{
    const std::size_t children = scene->getChildrenCount();
    press(engine::Key::Menu);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(harness.audioCalls.empty());
    EXPECT_EQ(engine::Director::instance()->getRunningScene(), scene);
    // An equal child count shows that the key put no new node, such as a dialog, directly on the
    // scene.
    EXPECT_EQ(scene->getChildrenCount(), children);
    EXPECT_FALSE(engine::Director::instance()->isPaused());
}

TEST_F(KeyPadLayer, SetUpFreesTexturesNoNodeHolds)
{
    engine::TextureCache* cache = engine::TextureCache::shared();
    cache->addImage("unheld.png");
    // The Ref keeps the sprite, and through it the texture, alive when the pool is drained on the
    // next line.
    engine::Ref<engine::Sprite> held(engine::Sprite::create("held.png"));
    engine::AutoreleasePool::drain(); // a frame has passed since they were loaded
    // Still cached after the drain, so its absence further down is due to creating the layer and
    // not to the drain.
    ASSERT_NE(cache->textureForKey("unheld.png"), nullptr);

    // Creating the layer is enough to trigger the purge; it is never added to a scene here.
    auto* next = engine::createAutoreleased<QKKeyPadScence>();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isKeypadEnabled());
    EXPECT_EQ(cache->textureForKey("unheld.png"), nullptr);
    EXPECT_NE(cache->textureForKey("held.png"), nullptr);
}

} // namespace
