// The buttons a keyboard's focus ring moves over, scene by scene, in the
// order it visits them: reading order, and only what a tap could reach
// (an open pop-up leaves its own buttons).
#include "SceneProbe.h"
#include "app/MaterialObj.h"
#include "engine/input/FocusRing.h"
#include "engine/scene/MenuItem.h"
#include "scenes/start/StartScene.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A button as the table names it: its tag, or its picture when it has none.
std::string label(engine::MenuItem* item)
{
    if (item->getTag() != engine::Node::kNoTag) return std::to_string(item->getTag());
    auto* image = dynamic_cast<engine::MenuItemImage*>(item);
    return image ? probe::pictureOf(image->getNormalImage()) : "?";
}

std::vector<std::string> focusOrder()
{
    std::vector<std::string> labels;
    for (engine::MenuItem* item : engine::FocusRing::reachableButtons()) labels.push_back(label(item));
    return labels;
}

void tapTag(testsupport::EngineHarness& harness, int tag, float seconds)
{
    engine::Node* node = probe::findByTag(probe::runningScene(), tag);
    ASSERT_NE(node, nullptr) << tag;
    harness.tapNode(node);
    harness.advance(seconds);
}

void tapPicture(testsupport::EngineHarness& harness, const char* picture, float seconds)
{
    engine::MenuItemImage* button = probe::findButton(probe::runningScene(), picture);
    ASSERT_NE(button, nullptr) << picture;
    harness.tapNode(button);
    harness.advance(seconds);
}

// One stop of a cat's play: how to get there from the stop before, and the
// buttons the ring visits there.
struct Stop {
    const char* scene;
    void (*reach)(testsupport::EngineHarness&);
    std::vector<std::string> order;
};

const Stop kCatPlay[] = {
    {"title", [](testsupport::EngineHarness& h) { h.advance(2.0f); }, {"20000", "20001", "20002", "20003"}},
    {"cat selection", [](testsupport::EngineHarness& h) { tapTag(h, 20000, 0.7f); },
     // Staggered: the two high ones, then the middle one, then the low one.
     {"10004", "10006", "10003", "10005"}},
    {"cat dressing", [](testsupport::EngineHarness& h) { tapTag(h, 10003, 1.5f); },
     {"70001", "70002", "70003", "70004", "70005", "cat_ui_button_done.png"}},
    {"cat dressing, pop-up open", [](testsupport::EngineHarness& h) { tapTag(h, 70001, 0.7f); },
     {"cat_ui_button_gb.png", "100", "101", "102", "103", "cat_ui_button_right.png"}},
    {"cat dressing, second page", [](testsupport::EngineHarness& h) { tapPicture(h, "cat_ui_button_right.png", 0.1f); },
     {"cat_ui_button_gb.png", "100", "101", "cat_ui_button_left.png"}},
    {"cat background", [](testsupport::EngineHarness& h) {
         tapTag(h, 100, 0.2f);
         tapPicture(h, "cat_ui_button_done.png", 1.5f);
     },
     {"9000", "9001", "cat_ui_button_done.png"}},
    {"cat display", [](testsupport::EngineHarness& h) { tapPicture(h, "cat_ui_button_done.png", 1.5f); },
     {"ui_button_save.png", "ui_button_back.png", "ui_fxt2.png"}},
};

TEST(FocusOrder, EachSceneOfACatsPlayInReadingOrder)
{
    testsupport::EngineHarness harness;
    MaterialObj::getInstance()->reset();
    harness.runScene(StartScene::scene());
    for (const Stop& stop : kCatPlay) {
        stop.reach(harness);
        EXPECT_EQ(focusOrder(), stop.order) << stop.scene;
    }
}

TEST(FocusOrder, NothingToFocusWhileAScenePassesToTheNext)
{
    testsupport::EngineHarness harness;
    MaterialObj::getInstance()->reset();
    harness.runScene(StartScene::scene());
    harness.advance(2.0f);
    harness.tapNode(probe::findByTag(probe::runningScene(), 20000));
    EXPECT_TRUE(focusOrder().empty());
}

} // namespace
