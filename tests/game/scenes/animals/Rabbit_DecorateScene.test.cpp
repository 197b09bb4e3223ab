// The rabbit's dress-up scene: the pressed look of the current category,
// the docked pop-up and the background (body types and parts, which every
// animal shares: DecorateScenes.test.cpp).
#include "scenes/decorate/Rabbit_DecorateScene.h"

#include "SceneProbe.h"
#include "app/MaterialObj.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// childrenTagged counts the UI layer's children by this tag, so a count of 1 after a category tap
// shows that the old pop-up left and a single new one took its place.
constexpr int kDockedTag = 10000;
// Indexed by category number, so the order matters and there must be at least kCategoryCount
// entries: looksWithPressed reads one for each category.
const char* const kButtonNames[] = {"bjt", "mst", "tkt", "yft", "pst", "ylt"};

class RabbitScene : public ::testing::Test {
protected:
    // Returns void because ASSERT_NE can only be used in a void function, so the layer goes into
    // `rabbit` instead of being returned.
    void start(int eachType = BodyType1)
    {
        rabbit = probe::startDecorating<Rabbit_DecorateScene>(harness, GameTypeRabbit, eachType);
        ASSERT_NE(rabbit, nullptr);
    }
    void tapCategory(int category)
    {
        harness.tapNode(rabbit->getCategoryItem(category));
        harness.step();
    }
    // The picture each category button shows now.
    std::vector<std::string> buttonLooks() const
    {
        std::vector<std::string> looks;
        for (int c = 0; c < Rabbit_DecorateScene::kCategoryCount; ++c)
            looks.push_back(rabbit->getCategoryItem(c)->pictureFile());
        return looks;
    }
    // Every button unpressed except `pressed` (-1: none).
    static std::vector<std::string> looksWithPressed(int pressed)
    {
        std::vector<std::string> looks;
        // With pressed = 2, entry 2 becomes "rabbit_ui_button_tkt1.png" and the others stay
        // without the "1"; -1 equals no index, so no entry gets it.
        for (int c = 0; c < Rabbit_DecorateScene::kCategoryCount; ++c)
            looks.push_back(std::string("rabbit_ui_button_") + kButtonNames[c] + (c == pressed ? "1" : "") + ".png");
        return looks;
    }
    // Calls the scene's selection callback directly, with no touch involved; tests that need the
    // tap itself go through harness.tapNode.
    void choose(int index) { rabbit->didSelectMenuItemAtIndex(rabbit->getDockedPopup(), index); }

    testsupport::EngineHarness harness;
    // Not owned, and null until start() has run, so each test calls start() first.
    Rabbit_DecorateScene* rabbit = nullptr;
    // One record shared by the whole process; startDecorating resets it, so choices made in one
    // test don't reach the next.
    MaterialObj* record = MaterialObj::getInstance();
};

TEST_F(RabbitScene, StartsOnTheTwoBackgroundsWithNoButtonPressed)
{
    start();
    EXPECT_EQ(rabbit->getCategoryIndex(), 0);
    // Index 0 alone doesn't mean a pressed button: the scene opens on category 0 with no item
    // selected.
    EXPECT_EQ(rabbit->getSelectedCategoryItem(), nullptr);
    EXPECT_EQ(buttonLooks(), looksWithPressed(-1));

    PopupSprite* popup = rabbit->getDockedPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getZOrder(), 1);
    // The opening pop-up stands at x 331.2, while one built by a category tap stands at 328.8.
    EXPECT_FLOAT_EQ(popup->getPosition().x, 331.2f);
    EXPECT_FLOAT_EQ(popup->getPosition().y, 176.0f);
    EXPECT_EQ(popup->getPageCount(), 1);
    EXPECT_FALSE(popup->getLeftItem()->isVisible());
    EXPECT_FALSE(popup->getRightItem()->isVisible());
    EXPECT_EQ(probe::thumbnails(popup), probe::numbered("rabbit_sl_bjt_bjt_", 1, 2));
    EXPECT_EQ(probe::pictureOf(rabbit->getBgLayer()->getBackgroundSprite()), "rabbit_xzt_bjt_bjt_0.png");
    EXPECT_EQ(record->getBackground(), "rabbit_xzt_bjt_bjt_0.png");
}

// A row of taps on category buttons and what each leaves behind.
struct TapStep {
    int category;
    int pages;
    const char* thumbPrefix;
    int onFirstPage;
};

TEST_F(RabbitScene, ThePressedLookMovesToTheTappedButtonAndStaysOnASecondTap)
{
    start();
    // The steps run on one scene, each from the state the last one left. The repeated 3 is the
    // second tap on a current button, and the final 0 shows category 0 drawn pressed, unlike at
    // the start.
    const TapStep steps[] = {
        {2, 3, "rabbit_sl_tkt_tkt_", 4},
        {3, 3, "rabbit_sl_yft_yft_", 4},
        {3, 3, "rabbit_sl_yft_yft_", 4},
        {0, 1, "rabbit_sl_bjt_bjt_", 2},
    };
    for (const TapStep& step : steps) {
        SCOPED_TRACE(step.category);
        // The reference keeps the replaced pop-up alive, so its parent can still be read below and
        // its address can't be reused by the new one.
        engine::Ref<PopupSprite> before(rabbit->getDockedPopup());
        // Leaving page 0 gives the later page check its meaning. The first step skips this, since
        // the single background page has no right arrow.
        if (before->getRightItem()->isVisible()) before->clickRight(); // off page 0
        // Counted after the page turn, so the difference covers the category tap alone.
        const int effects = harness.effectCount("main_button.wav");
        tapCategory(step.category);

        EXPECT_EQ(rabbit->getCategoryIndex(), step.category);
        EXPECT_EQ(rabbit->getSelectedCategoryItem(), rabbit->getCategoryItem(step.category));
        EXPECT_EQ(buttonLooks(), looksWithPressed(step.category));
        EXPECT_EQ(harness.effectCount("main_button.wav") - effects, 1);

        EXPECT_EQ(probe::childrenTagged(rabbit->getUiLayer(), kDockedTag), 1);
        PopupSprite* popup = rabbit->getDockedPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_NE(popup, before.get());
        EXPECT_EQ(before->getParent(), nullptr);
        EXPECT_FLOAT_EQ(popup->getPosition().x, 328.8f);
        EXPECT_FLOAT_EQ(popup->getPosition().y, 176.0f);
        EXPECT_EQ(popup->getCurrentPage(), 0);
        EXPECT_EQ(popup->getPageCount(), step.pages);
        EXPECT_EQ(probe::thumbnails(popup), probe::numbered(step.thumbPrefix, 1, step.onFirstPage));
    }
}

// A drag that starts on a category button while category 2 is current.
struct CategoryDrag {
    const char* name;
    int from;        // category button the finger goes down on
    int to;          // category button it is lifted on (-1: off every button)
    int current;     // the category current afterwards, drawn pressed
    bool newPopup;   // the drag ended as a tap, which rebuilds the pop-up
};

// RabbitScene is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RabbitCategoryDrags : public RabbitScene, public ::testing::WithParamInterface<CategoryDrag> {};

TEST_P(RabbitCategoryDrags, OnlyTheCurrentCategoryIsDrawnPressedAfterADrag)
{
    const CategoryDrag& drag = GetParam();
    start();
    tapCategory(2);
    engine::Ref<PopupSprite> before(rabbit->getDockedPopup());

    const engine::Vec2 down = harness.windowPointOf(rabbit->getCategoryItem(drag.from));
    // For -1 the finger lifts at the same off-button point the first move reaches, 110 below where
    // it went down.
    const engine::Vec2 up =
        drag.to < 0 ? engine::Vec2(down.x, down.y + 110) : harness.windowPointOf(rabbit->getCategoryItem(drag.to));
    harness.touchDown(down.x, down.y);
    harness.touchMove(down.x, down.y + 110); // off every category button
    harness.touchMove(up.x, up.y);
    harness.touchUp(up.x, up.y);
    harness.step();

    EXPECT_EQ(rabbit->getCategoryIndex(), drag.current);
    EXPECT_EQ(rabbit->getSelectedCategoryItem(), rabbit->getCategoryItem(drag.current));
    EXPECT_EQ(buttonLooks(), looksWithPressed(drag.current));
    EXPECT_EQ(rabbit->getDockedPopup() != before.get(), drag.newPopup) << "a new pop-up for a tap only";
}

// The last case ends on category 2, which was current all along, yet still rebuilds the pop-up:
// lifting on a button counts as a tap even if the finger went down on another.
INSTANTIATE_TEST_SUITE_P(
    Drags, RabbitCategoryDrags,
    ::testing::Values(CategoryDrag{"CurrentSlidOff", 2, -1, 2, false}, CategoryDrag{"OtherSlidOff", 4, -1, 2, false},
                      CategoryDrag{"CurrentOntoAnother", 2, 4, 4, true},
                      CategoryDrag{"OtherOntoTheCurrent", 4, 2, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RabbitScene, TheDockedPopUpStaysOnTheSamePageAfterATappedChoice)
{
    start();
    tapCategory(2);
    PopupSprite* popup = rabbit->getDockedPopup();
    popup->clickRight();
    harness.step();
    // Position 3 on page 1, with four items to a page, is item 1 * 4 + 3 = 7 counted from zero.
    // The record keeps that 7, while picture numbers start at 1, hence picture 8.
    harness.tapNode(popup->getItemArray()->objectAtIndex(3));
    harness.step();

    // Unlike a category tap, a choice keeps the same pop-up object, and so its page.
    EXPECT_EQ(rabbit->getDockedPopup(), popup);
    EXPECT_EQ(popup->getCurrentPage(), 1);
    EXPECT_EQ(probe::pictureOf(rabbit->getEyeSprite()), "rabbit_xzt_tkt_tkt_8.png");
    EXPECT_EQ(record->getEye(), "rabbit_xzt_tkt_tkt_8.png");
    EXPECT_EQ(record->peekEnterIndex(), 7);
    // Choosing an item does not touch the pressed look.
    EXPECT_EQ(buttonLooks(), looksWithPressed(2));
}

TEST_F(RabbitScene, TheFirstBackgroundItemIsPictureOneNotTheStartPicture)
{
    start();
    // Fetched before the choice, so the check below expects the new picture on this same sprite.
    engine::Sprite* background = rabbit->getBgLayer()->getBackgroundSprite();
    choose(0);
    // Item index 0 maps to picture 0 + 1. Picture 0 is shown only at the start and has no
    // thumbnail, as the pop-up lists 1 and 2.
    EXPECT_EQ(probe::pictureOf(background), "rabbit_xzt_bjt_bjt_1.png");
    EXPECT_EQ(record->getBackground(), "rabbit_xzt_bjt_bjt_1.png");
    EXPECT_EQ(record->peekEnterIndex(), 0);
}

} // namespace
