// The bear's dress-up scene: category buttons with modal pop-ups, the
// background, and the layering of the menus (body types and parts, which
// every animal shares: DecorateScenes.test.cpp).
#include "scenes/decorate/Bear_DecorateScene.h"

#include "SceneProbe.h"
#include "app/MaterialObj.h"
#include "engine/scene/Menu.h"
#include "support/EngineHarness.h"
#include "uikit/QKPopLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Drives the bear's dress-up scene with simulated taps, then compares the sprites on screen with
// the names kept in the shared MaterialObj record. Each test calls start() first, because the
// other helpers work through the `bear` pointer it fills. From there a choice runs from category
// button to modal pop-up to item, and the pop-up is looked up again at every step since a choice
// takes it away. The tests also follow sound counts and z-orders to tell which button really
// received a tap.
class BearScene : public ::testing::Test {
protected:
    // Returns nothing because ASSERT_NE compiles only in a void function; the scene is handed over
    // through `bear`.
    void start(int eachType = BodyType1)
    {
        bear = probe::startDecorating<Bear_DecorateScene>(harness, GameTypeBear, eachType);
        ASSERT_NE(bear, nullptr);
    }
    // Taps the button of `category` and lets its pop-up finish dropping in.
    PopupSprite* open(int category)
    {
        harness.tapNode(bear->getCategoryItem(category));
        harness.advance(0.7f);
        return shownPopup();
    }
    PopupSprite* shownPopup() const { return probe::find<PopupSprite>(bear->getUiLayer()); }
    // Opens `category` and taps item `index` on its pages.
    void chooseByTaps(int category, int index)
    {
        PopupSprite* popup = open(category);
        ASSERT_NE(popup, nullptr);
        // Pages hold four items: index 9 needs 9 / 4 = 2 turns and is then item 9 % 4 = 1 on the
        // third page.
        for (int page = 0; page < index / 4; ++page) popup->clickRight();
        harness.step();
        harness.tapNode(popup->getItemArray()->objectAtIndex(static_cast<std::size_t>(index % 4)));
        harness.step();
    }

    // Declared before `record`, so the harness is constructed before getInstance() is called.
    testsupport::EngineHarness harness;
    Bear_DecorateScene* bear = nullptr;
    MaterialObj* record = MaterialObj::getInstance();
};

TEST_F(BearScene, StartsWithNoPopUpAndTheStartBackgroundRecorded)
{
    start();
    // Lies outside 0 to kCategoryCount - 1, so it can't be mistaken for a real category.
    EXPECT_EQ(bear->getCategoryIndex(), -100);
    EXPECT_EQ(shownPopup(), nullptr);
    EXPECT_EQ(probe::pictureOf(bear->getBgLayer()->getBackgroundSprite()), "bear_xzt_bgt_bgt_1.png");
    EXPECT_EQ(record->getBackground(), "bear_xzt_bgt_bgt_1.png");
    for (int c = 0; c < Bear_DecorateScene::kCategoryCount; ++c) EXPECT_EQ(bear->getCategoryItem(c)->getTag(), 70001 + c);
}

TEST_F(BearScene, CoatButtonDropsAPopUpOfTenCoatsOnPagesOfFourFourAndTwo)
{
    start();
    // Tapped directly, not through open(), so that the parent and z-order are checked before the
    // drop has played.
    harness.tapNode(bear->getCategoryItem(2));
    EXPECT_EQ(bear->getCategoryIndex(), 2);
    EXPECT_EQ(harness.effectCount("main_button.wav"), 1);
    PopupSprite* popup = shownPopup();
    ASSERT_NE(popup, nullptr);
    // The pop-up isn't a direct child of the UI layer; the pop layer sits between them.
    auto* popLayer = dynamic_cast<QKUI::QKPopLayer*>(popup->getParent());
    ASSERT_NE(popLayer, nullptr);
    EXPECT_EQ(popLayer->getParent(), bear->getUiLayer());
    EXPECT_EQ(popLayer->getZOrder(), 100);
    harness.advance(0.7f);
    EXPECT_EQ(popup->getPosition(), engine::Vec2(312, 204));

    EXPECT_EQ(popup->getPageCount(), 3);
    std::vector<std::string> shown;
    std::vector<int> perPage;
    for (int page = 0; page < 3; ++page) {
        // The first page shows without a tap, so three pages take two taps on the arrow.
        if (page > 0) harness.tapNode(popup->getRightItem());
        perPage.push_back(popup->getItemCountInPage());
        for (const std::string& name : probe::thumbnails(popup)) shown.push_back(name);
    }
    EXPECT_EQ(perPage, (std::vector<int>{4, 4, 2}));
    // Joining the pages in order catches a coat that is missing, repeated or out of place.
    EXPECT_EQ(shown, probe::numbered("bear_sl_yst_yst_", 1, 10));
    EXPECT_FALSE(popup->getRightItem()->isVisible());
}

TEST_F(BearScene, AChoiceClosesThePopUpBeforeThePartGoesOnAndTheNextTakesAnotherTap)
{
    start();
    chooseByTaps(2, 0);
    EXPECT_EQ(shownPopup(), nullptr);
    // The layer has to go too, as the buttons below it take no taps while it is up.
    EXPECT_EQ(probe::find<QKUI::QKPopLayer>(bear->getUiLayer()), nullptr);
    ASSERT_NE(bear->getCoatSprite(), nullptr);
    EXPECT_EQ(probe::pictureOf(bear->getCoatSprite()), "bear_xzt_yst_yst_1.png");
    EXPECT_EQ(record->getCoat(), "bear_xzt_yst_yst_1.png");

    chooseByTaps(2, 9);
    EXPECT_EQ(probe::pictureOf(bear->getCoatSprite()), "bear_xzt_yst_yst_10.png");
    EXPECT_EQ(record->peekEnterIndex(), 9);
    // One sound for each of the two category taps; picking an item adds none.
    EXPECT_EQ(harness.effectCount("main_button.wav"), 2);
}

TEST_F(BearScene, WhileThePopUpIsUpTheButtonsBelowTakeNoTaps)
{
    start();
    ASSERT_NE(open(1), nullptr);
    // Both lie under the pop layer but off the pop-up's own buttons.
    harness.tapNode(bear->getCategoryItem(2));
    harness.tapNode(bear->getDoneItem());
    harness.step();
    // Still 1 from open(1), so the tap on button 2 did not get through.
    EXPECT_EQ(bear->getCategoryIndex(), 1);
    EXPECT_EQ(harness.effectCount("main_button.wav"), 1);
    EXPECT_EQ(harness.effectCount("sub_button.wav"), 0);
    EXPECT_NE(shownPopup(), nullptr);
    EXPECT_FALSE(engine::Director::instance()->isInTransition());
}

TEST_F(BearScene, TheDoneMenuLiesBelowTheCategoryMenuAndThePopLayer)
{
    start();
    ASSERT_NE(open(0), nullptr);
    auto* doneMenu = bear->getDoneItem()->getParent();
    auto* categoryMenu = bear->getCategoryItem(0)->getParent();
    auto* popLayer = shownPopup()->getParent();
    EXPECT_EQ(doneMenu->getParent(), bear->getUiLayer());
    EXPECT_EQ(doneMenu->getZOrder(), -2);
    EXPECT_EQ(categoryMenu->getZOrder(), 0);
    EXPECT_EQ(popLayer->getZOrder(), 100);
    // Checks the resulting child order as well as the z values: -2 comes first and 100 last.
    const auto& children = bear->getUiLayer()->getChildren();
    EXPECT_EQ(children.front().get(), doneMenu);
    EXPECT_EQ(children.back().get(), popLayer);
}

TEST_F(BearScene, TheStartBackgroundIsTheFirstBackgroundItem)
{
    start();
    // Fetched once, so the checks below also require that later choices change this same sprite.
    engine::Sprite* background = bear->getBgLayer()->getBackgroundSprite();
    chooseByTaps(5, 2);
    EXPECT_EQ(probe::pictureOf(background), "bear_xzt_bgt_bgt_3.png");
    EXPECT_EQ(record->getBackground(), "bear_xzt_bgt_bgt_3.png");

    // Index 0 must lead back to the very picture the scene started with.
    chooseByTaps(5, 0);
    EXPECT_EQ(probe::pictureOf(background), "bear_xzt_bgt_bgt_1.png");
    EXPECT_EQ(record->getBackground(), "bear_xzt_bgt_bgt_1.png");
}

} // namespace
