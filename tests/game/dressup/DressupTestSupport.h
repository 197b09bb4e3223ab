// Shared pieces of the dress-up tests: a fixture on the engine harness with a
// fresh play record, and node look-ups.
#pragma once

#include "support/EngineHarness.h"
#include "app/MaterialObj.h"
#include "dressup/PopupSprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace dressuptest {

// Depth-first search of the subtree of `root` (itself included).
inline engine::Node* findNode(engine::Node* root, const std::function<bool(engine::Node*)>& match)
{
    if (!root) return nullptr;
    if (match(root)) return root;
    for (const auto& child : root->getChildren())
        if (engine::Node* found = findNode(child.get(), match)) return found;
    return nullptr;
}

template <class T>
T* findFirst(engine::Node* root)
{
    return dynamic_cast<T*>(findNode(root, [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
}

inline engine::Node* findTag(engine::Node* root, int tag)
{
    return findNode(root, [tag](engine::Node* n) { return n->getTag() == tag; });
}

// The picture files of the sprite children of `parent` that start with `prefix`.
inline std::vector<engine::Sprite*> spritesWithPrefix(engine::Node* parent, const std::string& prefix)
{
    std::vector<engine::Sprite*> found;
    for (const auto& child : parent->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()))
            if (sprite->pictureFile().rfind(prefix, 0) == 0) found.push_back(sprite);
    return found;
}

inline std::string pictureOf(engine::Node* node)
{
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite ? sprite->pictureFile() : std::string("<not a sprite>");
}

// The main layer of type T in the running scene (a transition's in-scene
// counts when a transition runs).
template <class T>
T* runningLayer()
{
    engine::Scene* scene = engine::Director::instance()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    return findFirst<T>(scene);
}

// Taps a category button and waits until its modal pop-up has landed in `uiLayer`.
inline PopupSprite* openCategory(testsupport::EngineHarness& harness, engine::Node* button, engine::Node* uiLayer)
{
    harness.tapNode(button);
    harness.advance(0.7f);
    return findFirst<PopupSprite>(uiLayer);
}

// Pages forward with the right arrow to the item's page and taps the item.
inline void chooseItem(testsupport::EngineHarness& harness, PopupSprite* popup, int index, int perPage = 4)
{
    while (popup->getCurrentPage() < index / perPage && popup->getRightItem()->isVisible())
        harness.tapNode(popup->getRightItem());
    ASSERT_EQ(popup->getCurrentPage(), index / perPage);
    ASSERT_LT(index % perPage, static_cast<int>(popup->getItemArray()->count()));
    harness.tapNode(popup->getItemArray()->objectAtIndex(index % perPage));
}

// A seed of lrand48 whose first two rests (value % 5) differ and are not 0.
struct MouthRests {
    long seed;
    int first;
    int second;
};
inline MouthRests distinctMouthRests()
{
    for (long seed = 1;; ++seed) {
        srand48(seed);
        const int first = static_cast<int>(lrand48() % 5);
        const int second = static_cast<int>(lrand48() % 5);
        if (first >= 1 && second >= 1 && first != second) return {seed, first, second};
    }
}

inline std::string mouthFrame(int n)
{
    return "cat_xzt_zbt_zbt_" + std::to_string(n) + ".png";
}

// Steps from the mouth's start and checks two cycles: 11 frames of 0.2 s,
// a rest of `rests.first` s on the last frame, again, a rest of `rests.second` s.
inline void expectMouthCycles(testsupport::EngineHarness& harness, engine::Node* mouth, MouthRests rests)
{
    long framesDone = 0;
    auto at = [&](double seconds) {
        const long target = static_cast<long>(std::ceil(seconds * 60));
        if (target > framesDone) harness.step(static_cast<int>(target - framesDone));
        framesDone = std::max(framesDone, target);
        return pictureOf(mouth);
    };
    EXPECT_EQ(at(0.1), mouthFrame(1));
    EXPECT_EQ(at(0.3), mouthFrame(2));
    EXPECT_EQ(at(1.1), mouthFrame(6));
    EXPECT_EQ(at(2.1), mouthFrame(11));
    const double end1 = 2.2 + rests.first;
    EXPECT_EQ(at(end1 - 0.1), mouthFrame(11)) << "rests on the last frame";
    EXPECT_EQ(at(end1 + 0.1), mouthFrame(1)) << "starts again after a rest of " << rests.first << " s";
    EXPECT_EQ(at(end1 + 0.3), mouthFrame(2));
    const double end2 = end1 + 2.2 + rests.second;
    EXPECT_EQ(at(end2 - 0.1), mouthFrame(11));
    EXPECT_EQ(at(end2 + 0.1), mouthFrame(1)) << "the second rest is drawn afresh: " << rests.second << " s";
}

// A fresh harness (480 x 320 window, software renderer) and play record per test.
class DressupTest : public ::testing::Test {
protected:
    DressupTest() { MaterialObj::getInstance()->reset(); }
    ~DressupTest() override
    {
        engine::Director::instance()->setSceneObserver(nullptr);
        MaterialObj::getInstance()->reset();
    }

    // Records every scene handed to the director from now on.
    void recordScenes()
    {
        engine::Director::instance()->setSceneObserver(
            [this](engine::Scene* requested) { requestedScenes.emplace_back(requested); });
    }

    testsupport::EngineHarness harness{480, 320, true};
    std::vector<engine::Ref<engine::Scene>> requestedScenes;
};

} // namespace dressuptest
