/*
 * Finds menu items and tagged nodes by walking the running scene's tree and taps them through the
 * harness, so the game gets touches and not direct calls. The walks skip an invisible node
 * together with everything under it. playCatToSavedPicture strings such taps into one play, lets
 * time run between them and gives up at the first button it cannot find.
 */
#include "ScriptedPlay.h"

#include "app/MaterialObj.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/services/Settings.h"
#include "scenes/start/StartScene.h"

#include <gtest/gtest.h>

namespace scriptedplay {

using engine::Director;
using engine::Node;

namespace {

// A parent comes before its children. A disabled item is left out, but its children are still
// visited.
void collect(Node* node, std::vector<engine::MenuItem*>& out)
{
    if (!node->isVisible()) return;
    if (auto* item = dynamic_cast<engine::MenuItem*>(node); item && item->isEnabled()) out.push_back(item);
    for (const auto& child : node->getChildren()) collect(child.get(), out);
}

// Depth first, so of two visible nodes with the same tag the earlier branch wins, even when its
// match lies deeper.
Node* findVisibleTag(Node* node, int tag)
{
    if (!node->isVisible()) return nullptr;
    if (node->getTag() == tag) return node;
    for (const auto& child : node->getChildren())
        if (Node* found = findVisibleTag(child.get(), tag)) return found;
    return nullptr;
}

} // namespace

std::vector<engine::MenuItem*> tappableItems(Node* root)
{
    std::vector<engine::MenuItem*> items;
    // A null root gives an empty list, which lets tapPicture pass the running scene on without a
    // check.
    if (root) collect(root, items);
    return items;
}

bool tapTag(testsupport::EngineHarness& harness, int tag)
{
    Node* scene = Director::instance()->getRunningScene();
    Node* node = scene ? findVisibleTag(scene, tag) : nullptr;
    if (!node) return false;
    harness.tapNode(node);
    return true;
}

// The item has to be enabled as well as visible, while tapTag asks for visibility alone.
bool tapPicture(testsupport::EngineHarness& harness, const std::string& picture)
{
    for (engine::MenuItem* item : tappableItems(Director::instance()->getRunningScene()))
        if (auto* image = dynamic_cast<engine::MenuItemImage*>(item); image && image->pictureFile() == picture) {
            // The tap runs frames, which may change the scene, so the loop returns at once and
            // does not use the list's other pointers again.
            harness.tapNode(image);
            return true;
        }
    return false;
}

std::string playCatToSavedPicture(testsupport::EngineHarness& harness)
{
    // Comes before the new scene is made, so that scene does not start from the record of an
    // earlier play.
    MaterialObj::getInstance()->reset();
    Director::instance()->replaceScene(StartScene::scene());
    // Long enough for a transition and the start scene's opening animation.
    harness.advance(1.5f);
    struct Step {
        bool byTag;
        int tag;
        const char* picture;
        const char* what;
    };
    static constexpr Step steps[] = {
        {true, 20000, nullptr, "the cat button"},
        {true, 10003, nullptr, "the first body type"},
        {false, 0, "cat_ui_button_done.png", "done on the decorate scene"},
        {false, 0, "cat_ui_button_done.png", "done on the background scene"},
    };
    for (const Step& step : steps) {
        const bool tapped = step.byTag ? tapTag(harness, step.tag) : tapPicture(harness, step.picture);
        EXPECT_TRUE(tapped) << step.what;
        // EXPECT_TRUE records the failure but carries on, so the play has to be ended here.
        if (!tapped) return {};
        harness.advance(1.0f);
    }
    // Read before the save is tapped, because the returned path uses the number as it stood before
    // the save. Without the key it is 0 and the path ends in "0.png".
    const int number = engine::Settings::shared()->getIntegerForKey("PICTURE", 0);
    const bool saved = tapPicture(harness, "ui_button_save.png");
    EXPECT_TRUE(saved) << "save on the display scene";
    if (!saved) return {};
    harness.step(2);
    return engine::FileUtils::shared()->getWritablePath() + std::to_string(number) + ".png";
}

std::string join(const std::vector<const char*>& words)
{
    std::string text;
    // The space goes in front of a word once there is text: "tap" and "back" give "tap back".
    for (const char* word : words) text += (text.empty() ? "" : " ") + std::string(word);
    return text;
}

} // namespace scriptedplay
