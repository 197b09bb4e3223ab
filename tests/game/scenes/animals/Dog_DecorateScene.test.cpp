// The dog's dress-up scene: the ring of titled categories, the docked
// pop-up, its toys and background (body types and parts, which every animal
// shares: DecorateScenes.test.cpp).
#include "scenes/decorate/Dog_DecorateScene.h"

#include "SceneProbe.h"
#include "app/MaterialObj.h"
#include "engine/scene/Label.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Checks the ring of seven categories that the dog's arrows step through, the docked pop-up
// rebuilt at each step, and what a choice does to sprites and record. The tests call start() first
// and then work on `dog`, either with real taps on arrows and items or by calling the scene's
// call-backs directly. A ring step brings a fresh pop-up on page 0, while a choice leaves the
// present one on its page. Entertainment items get most attention, because each choice makes a new
// sprite whose anchor and z-order depend on the index.
constexpr int kDockedTag = 10000;
// Indexed by category, in the order in which the right arrow visits them, so it has to stay in
// step with kPages.
const std::array<std::string, 7> kTitles{"Eyes", "Dye hair", "Scarf", "Jewelry", "Entertainment", "Clothing", "Background"};
// Pages of each category's list at 4 a page (30, 4, 30, 30, 30, 30, 3 items).
constexpr std::array<int, 7> kPages{8, 1, 8, 8, 8, 8, 1};

// Holds the scene as a Dog_DecorateScene, not as the shared base, because the tests use the arrows
// and the title label.
class DogScene : public ::testing::Test {
protected:
    void start(int eachType = BodyType1)
    {
        dog = probe::startDecorating<Dog_DecorateScene>(harness, GameTypeDog, eachType);
        ASSERT_NE(dog, nullptr);
    }
    // Steps the ring to `category` with the right arrow's call-back.
    void goTo(int category)
    {
        while (dog->getCategoryIndex() != category) dog->ClickRight();
        harness.step();
    }
    // Calls the selection call-back directly, without a tap or paging, so an item on any page can
    // be chosen at once, even index 29 on the eighth page.
    void choose(int index) { dog->didSelectMenuItemAtIndex(dog->getDockedPopup(), index); }

    testsupport::EngineHarness harness;
    Dog_DecorateScene* dog = nullptr;
    MaterialObj* record = MaterialObj::getInstance();
};

TEST_F(DogScene, StartsOnTheEyesWithTheDockedPopUpAtItsFirstPlace)
{
    start();
    EXPECT_EQ(dog->getCategoryIndex(), 0);
    EXPECT_EQ(dog->getTitleLabel()->getString(), "Eyes");
    EXPECT_FLOAT_EQ(dog->getTitleLabel()->getFontSize(), 21);
    EXPECT_EQ(dog->getTitleLabel()->getColor(), (engine::Color3B{124, 74, 74}));

    PopupSprite* popup = dog->getDockedPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), dog->getUiLayer());
    EXPECT_EQ(popup->getZOrder(), 1);
    // This x holds only for the pop-up the scene starts with; after a ring step it is 328.8.
    EXPECT_FLOAT_EQ(popup->getPosition().x, 331.2f);
    EXPECT_FLOAT_EQ(popup->getPosition().y, 172.8f);
    EXPECT_EQ(popup->getPageCount(), 8);
    EXPECT_EQ(probe::thumbnails(popup), probe::numbered("dog_sl_yj_yj_", 1, 4));
    // The start background has number 0 and is not in the background list, whose pictures run from
    // 1 to 3.
    EXPECT_EQ(probe::pictureOf(dog->getBgLayer()->getBackgroundSprite()), "dog_zs_bj_bj_0.png");
    EXPECT_EQ(record->getBackground(), "dog_zs_bj_bj_0.png");
    EXPECT_EQ(dog->getCoatSprite(), nullptr);
    EXPECT_EQ(dog->getEntertainmentSprite(), nullptr);
}

// Tapping one arrow seven times walks the whole ring back to the start.
struct RingCase {
    const char* name;
    bool right;
    // The category expected after each of the seven taps. Both orders end on 0, which proves the
    // wrap: right goes from 6 to 0, left goes from 0 to 6 on its first tap.
    std::array<int, 7> categories;
};
// Test names print the case, not its bytes.
void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }

// Adds the direction to the dog fixture, so one test body covers both arrows.
class DogRing : public DogScene, public ::testing::WithParamInterface<RingCase> {};

TEST_P(DogRing, EachArrowTapRetitlesAndRebuildsThePopUp)
{
    start();
    const RingCase& ring = GetParam();
    for (int category : ring.categories) {
        // Taken afresh for every tap, since the harness keeps counting through the whole loop.
        const int before = harness.effectCount("main_button.wav");
        harness.tapNode(ring.right ? dog->getRightArrow() : dog->getLeftArrow());
        harness.step();

        SCOPED_TRACE(kTitles[static_cast<std::size_t>(category)]);
        EXPECT_EQ(dog->getCategoryIndex(), category);
        EXPECT_EQ(dog->getTitleLabel()->getString(), kTitles[static_cast<std::size_t>(category)]);
        // Once in the arrow's call-back and once in menuCallBack.
        EXPECT_EQ(harness.effectCount("main_button.wav") - before, 2);
        // One tagged child means that the old pop-up left the layer when the new one came in.
        EXPECT_EQ(probe::childrenTagged(dog->getUiLayer(), kDockedTag), 1);
        PopupSprite* popup = dog->getDockedPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_FLOAT_EQ(popup->getPosition().x, 328.8f);
        EXPECT_FLOAT_EQ(popup->getPosition().y, 172.8f);
        EXPECT_EQ(popup->getCurrentPage(), 0);
        EXPECT_EQ(popup->getPageCount(), kPages[static_cast<std::size_t>(category)]);
    }
}

INSTANTIATE_TEST_SUITE_P(BothWays, DogRing,
                         ::testing::Values(RingCase{"Right", true, {1, 2, 3, 4, 5, 6, 0}},
                                           RingCase{"Left", false, {6, 5, 4, 3, 2, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DogScene, ASteppedPopUpStartsAtPageZeroAgain)
{
    start();
    // Leaves page 0 first; otherwise the check for page 0 at the end would prove nothing.
    dog->getDockedPopup()->clickRight();
    ASSERT_EQ(dog->getDockedPopup()->getCurrentPage(), 1);
    // One step right and one left come back to the eyes, but with a pop-up rebuilt on the way.
    dog->ClickRight();
    dog->ClickLeft();
    harness.step();
    EXPECT_EQ(dog->getDockedPopup()->getCurrentPage(), 0);
    EXPECT_EQ(probe::thumbnails(dog->getDockedPopup()), probe::numbered("dog_sl_yj_yj_", 1, 4));
}

TEST_F(DogScene, TheDockedPopUpStaysOnTheSamePageAfterATappedChoice)
{
    start();
    PopupSprite* popup = dog->getDockedPopup();
    popup->clickRight();
    harness.step();
    // The second item on page 1 is index 4 + 1 = 5, which is picture 6.
    harness.tapNode(popup->getItemArray()->objectAtIndex(1));
    harness.step();

    // Unlike a ring step, a choice keeps the same pop-up object.
    EXPECT_EQ(dog->getDockedPopup(), popup);
    EXPECT_EQ(popup->getCurrentPage(), 1);
    EXPECT_EQ(probe::pictureOf(dog->getEyeSprite()), "dog_zs_yj_yj_6.png");
    EXPECT_EQ(record->getEye(), "dog_zs_yj_yj_6.png");
    EXPECT_EQ(record->peekEnterIndex(), 5);
    EXPECT_EQ(harness.effectCount("sub_button.wav"), 2); // page arrow, item
}

// The entertainment item's anchor and z-order by its index.
struct Placement {
    int index;
    engine::Vec2 anchor;
    int z;
};
// Test names print the case, not its bytes.
void PrintTo(const Placement& c, std::ostream* os) { *os << c.index; }

// Runs the dog fixture once for each placement row.
class DogEntertainment : public DogScene, public ::testing::WithParamInterface<Placement> {};

TEST_P(DogEntertainment, AnchorAndZOrderFollowTheIndexRange)
{
    const Placement& place = GetParam();
    start();
    // Category 4 is the entertainment list; choose() acts on the docked pop-up, so the ring has to
    // be there first.
    goTo(4);
    choose(place.index);
    engine::Sprite* item = dog->getEntertainmentSprite();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getParent(), dog->getBodySprite());
    EXPECT_EQ(item->getPosition(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(item->getAnchorPoint().x, place.anchor.x);
    EXPECT_FLOAT_EQ(item->getAnchorPoint().y, place.anchor.y);
    EXPECT_EQ(item->getZOrder(), place.z);
    EXPECT_EQ(probe::pictureOf(item), "dog_zs_yl_yl_" + std::to_string(place.index + 1) + ".png");
    EXPECT_EQ(record->getEntertainment(), probe::pictureOf(item));
}

// The rows are the first and last index of each range, 0 to 11, 12 to 13, 14 to 21 and 22 to 29,
// so a boundary moved by one fails a test.
INSTANTIATE_TEST_SUITE_P(IndexRanges, DogEntertainment,
                         ::testing::Values(Placement{0, {0.4f, 0.2f}, 9}, Placement{11, {0.4f, 0.2f}, 9},
                                           Placement{12, {0.45f, 0.3f}, 9}, Placement{13, {0.45f, 0.3f}, 9},
                                           Placement{14, {0.0f, 0.4f}, -1}, Placement{21, {0.0f, 0.4f}, -1},
                                           Placement{22, {0.0f, 0.2f}, -1}, Placement{29, {0.0f, 0.2f}, -1}),
                         [](const auto& info) { return "Index" + std::to_string(info.param.index); });

TEST_F(DogScene, EachEntertainmentChoiceReplacesThePreviousItem)
{
    start();
    goTo(4);
    choose(12);
    engine::Sprite* first = dog->getEntertainmentSprite();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getZOrder(), 9);
    // Holds the removed sprite alive, so that its parent can still be read below and the new
    // sprite can't be given the same address.
    engine::Ref<engine::Sprite> keep(first);
    // Counted with the first item in place: one removed and one added must leave it the same.
    const std::size_t children = dog->getBodySprite()->getChildrenCount();

    choose(14);
    engine::Sprite* second = dog->getEntertainmentSprite();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getZOrder(), -1);
    EXPECT_EQ(dog->getBodySprite()->getChildrenCount(), children);
}

TEST_F(DogScene, ARecordedEntertainmentWithoutAnItemRemovesNothing)
{
    start();
    // Gives the record a name while no item hangs on the body, so the choice below has nothing to
    // remove.
    record->setEntertainment("dog_zs_yl_yl_3.png");
    goTo(4);
    const std::size_t children = dog->getBodySprite()->getChildrenCount();
    choose(0);
    ASSERT_NE(dog->getEntertainmentSprite(), nullptr);
    // Exactly one more child: the new item came on and no other child was taken off in its stead.
    EXPECT_EQ(dog->getBodySprite()->getChildrenCount(), children + 1);
    EXPECT_EQ(record->getEntertainment(), "dog_zs_yl_yl_1.png");
}

TEST_F(DogScene, BackgroundChoiceChangesTheSceneBackground)
{
    start();
    goTo(6);
    EXPECT_EQ(probe::thumbnails(dog->getDockedPopup()), probe::numbered("dog_sl_bj_bj_", 1, 3));
    engine::Sprite* background = dog->getBgLayer()->getBackgroundSprite();
    // Read before the choice, to show that a new picture leaves the background's scale alone.
    const float scale = background->getScale();
    choose(0);
    EXPECT_EQ(probe::pictureOf(background), "dog_zs_bj_bj_1.png");
    EXPECT_EQ(record->getBackground(), "dog_zs_bj_bj_1.png");
    EXPECT_FLOAT_EQ(background->getScale(), scale);
    EXPECT_EQ(record->peekEnterIndex(), 0);
}

} // namespace
