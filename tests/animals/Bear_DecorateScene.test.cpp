// The bear's dress-up scene: category buttons with modal pop-ups, the body
// types, what a chosen item does to the bear, and the layering of the menus.
#include "scenes/decorate/Bear_DecorateScene.h"

#include "SceneProbe.h"
#include "app/MaterialObj.h"
#include "engine/Menu.h"
#include "support/EngineHarness.h"
#include "uikit/QKPopLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Shared ground for the bear tests. `bear` is null until start() has run, so each test calls that
// first.
class BearScene : public ::testing::Test {
protected:
    void start(int eachType = BodyType1)
    {
        bear = probe::startDecorating<Bear_DecorateScene>(harness, GameTypeBear, eachType);
        ASSERT_NE(bear, nullptr);
    }
    // Taps the button of `category` and lets its pop-up finish dropping in.
    PopupSprite* open(int category)
    {
        // Returns null when no pop-up came up, which callers check before using it.
        harness.tapNode(bear->getCategoryItem(category));
        harness.advance(0.7f);
        return shownPopup();
    }
    // Searches the layer anew on each call, so a pop-up that has closed comes back as null and not
    // as a stale pointer.
    PopupSprite* shownPopup() const { return probe::find<PopupSprite>(bear->getUiLayer()); }
    // Opens `category` and taps item `index` on its pages.
    void chooseByTaps(int category, int index)
    {
        PopupSprite* popup = open(category);
        ASSERT_NE(popup, nullptr);
        // Pages hold four items. Index 9 turns the page 9 / 4 = 2 times and then taps item 9 % 4 =
        // 1, the second on the third page.
        for (int page = 0; page < index / 4; ++page) popup->clickRight();
        harness.step();
        harness.tapNode(popup->getItemArray()->objectAtIndex(static_cast<std::size_t>(index % 4)));
        harness.step();
    }

    testsupport::EngineHarness harness;
    Bear_DecorateScene* bear = nullptr;
    // The single shared record in which the scene notes its choices. Tests compare it with the
    // pictures on screen, so the two cannot drift apart unnoticed.
    MaterialObj* record = MaterialObj::getInstance();
};

// -100 is the category index before any button was tapped. The buttons' tags run on from 70001, so
// category 2 carries 70003.
TEST_F(BearScene, StartsWithNoPopUpAndTheStartBackgroundRecorded)
{
    start();
    EXPECT_EQ(bear->getCategoryIndex(), -100);
    EXPECT_EQ(shownPopup(), nullptr);
    EXPECT_EQ(probe::pictureOf(bear->getBgLayer()->getBackgroundSprite()), "bear_xzt_bgt_bgt_1.png");
    EXPECT_EQ(record->getBackground(), "bear_xzt_bgt_bgt_1.png");
    for (int c = 0; c < Bear_DecorateScene::kCategoryCount; ++c) EXPECT_EQ(bear->getCategoryItem(c)->getTag(), 70001 + c);
}

TEST_F(BearScene, CoatButtonDropsAPopUpOfTenCoatsOnPagesOfFourFourAndTwo)
{
    start();
    // Taps directly instead of using open(), so the pop-up and its layer are checked right after
    // the tap. Its resting position is compared only after the 0.7 advance.
    harness.tapNode(bear->getCategoryItem(2));
    EXPECT_EQ(bear->getCategoryIndex(), 2);
    EXPECT_EQ(harness.effectCount("main_button.wav"), 1);
    PopupSprite* popup = shownPopup();
    ASSERT_NE(popup, nullptr);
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
        // The first page is already showing, so the arrow is tapped only before the second and
        // third.
        if (page > 0) harness.tapNode(popup->getRightItem());
        perPage.push_back(popup->getItemCountInPage());
        for (const std::string& name : probe::thumbnails(popup)) shown.push_back(name);
    }
    // Ten coats fill two pages of four and leave two. The names gathered across the pages must be
    // pictures 1 to 10 in order, which also shows that no page repeats or skips an item.
    EXPECT_EQ(perPage, (std::vector<int>{4, 4, 2}));
    EXPECT_EQ(shown, probe::numbered("bear_sl_yst_yst_", 1, 10));
    // The last page is showing now, so there is nothing further to turn to.
    EXPECT_FALSE(popup->getRightItem()->isVisible());
}

// The pop-up and the layer that held it must both be gone after a choice; a layer left behind
// would go on covering the buttons. The second choice therefore opens the category again.
TEST_F(BearScene, AChoiceClosesThePopUpBeforeThePartGoesOnAndTheNextTakesAnotherTap)
{
    start();
    chooseByTaps(2, 0);
    EXPECT_EQ(shownPopup(), nullptr);
    EXPECT_EQ(probe::find<QKUI::QKPopLayer>(bear->getUiLayer()), nullptr);
    ASSERT_NE(bear->getCoatSprite(), nullptr);
    EXPECT_EQ(probe::pictureOf(bear->getCoatSprite()), "bear_xzt_yst_yst_1.png");
    EXPECT_EQ(record->getCoat(), "bear_xzt_yst_yst_1.png");

    chooseByTaps(2, 9);
    EXPECT_EQ(probe::pictureOf(bear->getCoatSprite()), "bear_xzt_yst_yst_10.png");
    // The recorded index counts from 0 while the pictures count from 1, so index 9 belongs to
    // picture 10.
    EXPECT_EQ(record->peekEnterIndex(), 9);
    // One sound for each of the two taps on the category button; choosing an item adds none of
    // this sound.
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
    // Category 1 and its single sound come from opening the pop-up. A tap that got through would
    // show as another index, a further sound or a started transition.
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
    // The child list is expected in z order: the done menu at -2 comes first and the pop layer at
    // 100 last, with the category menu at 0 between them.
    const auto& children = bear->getUiLayer()->getChildren();
    EXPECT_EQ(children.front().get(), doneMenu);
    EXPECT_EQ(children.back().get(), popLayer);
}

// Start pictures and body-and-head lists by body type; unknown values take the last row.
struct BearBodyType {
    // Handed to start(). The prefixes below lack the number and ".png": bodyPrefix
    // "bear_xzt_msh_msh1_" with item 2 makes "bear_xzt_msh_msh1_2.png".
    int eachType;
    const char* body;
    const char* head;
    const char* eye;
    const char* thumbPrefix;
    const char* bodyPrefix;
    const char* headPrefix;
};
// Test names print the case, not its bytes.
void PrintTo(const BearBodyType& c, std::ostream* os) { *os << c.eachType; }

// Joins the fixture to the table of body types, so each test below runs once per row.
class BearBodyTypes : public BearScene, public ::testing::WithParamInterface<BearBodyType> {};

TEST_P(BearBodyTypes, StartPicturesAndTheThreeBodiesFollowTheBodyType)
{
    const BearBodyType& type = GetParam();
    start(type.eachType);
    EXPECT_EQ(probe::pictureOf(bear->getBodySprite()), type.body);
    EXPECT_EQ(probe::pictureOf(bear->getHeadSprite()), type.head);
    EXPECT_EQ(probe::pictureOf(bear->getEyeSprite()), type.eye);
    EXPECT_EQ(record->getAnim(), type.body);
    EXPECT_EQ(record->getHead(), type.head);
    EXPECT_EQ(record->getEye(), type.eye);

    PopupSprite* popup = open(0);
    ASSERT_NE(popup, nullptr);
    // Three bodies fit on one page of four, so neither arrow has anywhere to lead.
    EXPECT_EQ(popup->getPageCount(), 1);
    EXPECT_FALSE(popup->getLeftItem()->isVisible());
    EXPECT_FALSE(popup->getRightItem()->isVisible());
    EXPECT_EQ(probe::thumbnails(popup), probe::numbered(type.thumbPrefix, 1, 3));
}

TEST_P(BearBodyTypes, ABodyChoiceBringsTheHeadOfTheSameNumber)
{
    const BearBodyType& type = GetParam();
    start(type.eachType);
    // Index 1 is the second body, hence "2.png" for both body and head. Only the body is tapped;
    // the head has to follow by itself, on screen and in the record.
    chooseByTaps(0, 1);
    EXPECT_EQ(probe::pictureOf(bear->getBodySprite()), std::string(type.bodyPrefix) + "2.png");
    EXPECT_EQ(probe::pictureOf(bear->getHeadSprite()), std::string(type.headPrefix) + "2.png");
    EXPECT_EQ(record->getAnim(), std::string(type.bodyPrefix) + "2.png");
    EXPECT_EQ(record->getHead(), std::string(type.headPrefix) + "2.png");
    EXPECT_EQ(record->peekEnterIndex(), 1);
}

// The row for type 0 stands for an unknown value and expects the same pictures as 10006. The type
// also becomes the test's name, so it must differ from row to row.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, BearBodyTypes,
    ::testing::Values(
        BearBodyType{10003, "bear_xzt_msh_msh1_1.png", "bear_xzt_msq_msq1_1.png", "bear_xzt_tkt_tkt_1.png", "bear_sl_mst_mst1_", "bear_xzt_msh_msh1_", "bear_xzt_msq_msq1_"},
        BearBodyType{10004, "bear_xzt_msh_msh2_1.png", "bear_xzt_msq_msq2_1.png", "bear_xzt_tkt_tkt_4.png", "bear_sl_mst_mst2_", "bear_xzt_msh_msh2_", "bear_xzt_msq_msq2_"},
        BearBodyType{10005, "bear_xzt_msh_msh3_1.png", "bear_xzt_msq_msq3_1.png", "bear_xzt_tkt_tkt_8.png", "bear_sl_mst_mst3_", "bear_xzt_msh_msh3_", "bear_xzt_msq_msq3_"},
        BearBodyType{10006, "bear_xzt_msh_msh4_1.png", "bear_xzt_msq_msq4_1.png", "bear_xzt_tkt_tkt_10.png", "bear_sl_mst_mst4_", "bear_xzt_msh_msh4_", "bear_xzt_msq_msq4_"},
        BearBodyType{0, "bear_xzt_msh_msh4_1.png", "bear_xzt_msq_msq4_1.png", "bear_xzt_tkt_tkt_10.png", "bear_sl_mst_mst4_", "bear_xzt_msh_msh4_", "bear_xzt_msq_msq4_"}),
    [](const auto& info) { return std::to_string(info.param.eachType); });

// Coat, headwear and accessories appear on their first choice and are swapped after it.
struct BearPart {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    int category;
    // Pointers to member functions let one test body read and set any of the parts; a new part
    // needs only a new row.
    engine::Sprite* (Bear_DecorateScene::*sprite)() const;
    std::string (MaterialObj::*recorded)() const;
    void (MaterialObj::*preset)(std::string);
    const char* prefix;
    engine::Vec2 position;
    int z;
};
// Test names print the case, not its bytes.
void PrintTo(const BearPart& c, std::ostream* os) { *os << c.name; }

class BearParts : public BearScene, public ::testing::WithParamInterface<BearPart> {};

TEST_P(BearParts, FirstChoiceHangsThePartOnTheBodyAndASecondSwapsIt)
{
    const BearPart& part = GetParam();
    start();
    // Makes sure that the choice below really is the first one, with no sprite there yet.
    ASSERT_EQ((bear->*part.sprite)(), nullptr);
    chooseByTaps(part.category, 0);
    engine::Sprite* sprite = (bear->*part.sprite)();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), bear->getBodySprite());
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(sprite->getPosition(), part.position);
    EXPECT_EQ(sprite->getZOrder(), part.z);
    // Counted after the first choice, so that the second can be shown to change the picture of the
    // same sprite and not to add another.
    const std::size_t children = bear->getBodySprite()->getChildrenCount();

    chooseByTaps(part.category, 5);
    EXPECT_EQ((bear->*part.sprite)(), sprite);
    EXPECT_EQ(bear->getBodySprite()->getChildrenCount(), children);
    // Index 5 lies on the second page (5 / 4 = 1, 5 % 4 = 1) and is the sixth item, so the picture
    // ends in 6.
    EXPECT_EQ(probe::pictureOf(sprite), std::string(part.prefix) + "6.png");
    EXPECT_EQ((record->*part.recorded)(), std::string(part.prefix) + "6.png");
}

TEST_P(BearParts, ARecordedNameWithoutASpriteIsAFirstChoice)
{
    const BearPart& part = GetParam();
    start();
    // Puts a name in the record while no sprite exists. The scene must judge a first choice by the
    // missing sprite: going by the record, it would try to swap a picture on nothing.
    std::invoke(part.preset, record, std::string("left_from_elsewhere.png"));
    chooseByTaps(part.category, 2);
    engine::Sprite* sprite = (bear->*part.sprite)();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), bear->getBodySprite());
    EXPECT_EQ(probe::pictureOf(sprite), std::string(part.prefix) + "3.png");
}

// Each row ties a category to its sprite getter, its record accessors and the place and z order
// expected on the body.
INSTANTIATE_TEST_SUITE_P(
    OptionalParts, BearParts,
    ::testing::Values(
        BearPart{"Coat", 2, &Bear_DecorateScene::getCoatSprite, &MaterialObj::getCoat, &MaterialObj::setCoat, "bear_xzt_yst_yst_", {5, 305}, 4},
        BearPart{"Headwear", 3, &Bear_DecorateScene::getHeadwearSprite, &MaterialObj::getHeadwear, &MaterialObj::setHeadwear, "bear_xzt_tst_tst_", {33, 320}, 8},
        BearPart{"Accessories", 4, &Bear_DecorateScene::getAccessoriesSprite, &MaterialObj::getAccessories, &MaterialObj::setAccessories, "bear_xzt_ylt_ylt_", {0, 144}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BearScene, TheStartBackgroundIsTheFirstBackgroundItem)
{
    start();
    // Fetched once and read after both choices, so the scene has to change this sprite's picture
    // rather than put a new sprite in its place.
    engine::Sprite* background = bear->getBgLayer()->getBackgroundSprite();
    chooseByTaps(5, 2);
    EXPECT_EQ(probe::pictureOf(background), "bear_xzt_bgt_bgt_3.png");
    EXPECT_EQ(record->getBackground(), "bear_xzt_bgt_bgt_3.png");

    // Item 0 must bring back the very picture the scene started with, so a player can return to
    // the start background.
    chooseByTaps(5, 0);
    EXPECT_EQ(probe::pictureOf(background), "bear_xzt_bgt_bgt_1.png");
    EXPECT_EQ(record->getBackground(), "bear_xzt_bgt_bgt_1.png");
}

} // namespace
