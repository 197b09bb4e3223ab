// The rabbit's dress-up scene: the pressed look of the current category,
// the docked pop-up, the body types and what a chosen item does.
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

// Drives a harness-run dressing scene through taps, drags and direct item choices, then compares
// the sprites, the docked pop-up and the shared record with expected picture names. Each test
// calls start before anything else, since that is what fills in the scene pointer. A category tap
// replaces the docked pop-up; an item choice then goes through that pop-up and must show up both
// on a sprite and in the record. Item indexes count from 0 while picture files count from 1, so
// index 7 stands for picture 8. The parameterized suites run the same steps over drags, body types
// and optional parts.
constexpr int kDockedTag = 10000;
// Position is the category number, so the order must match the scene's categories: a pressed
// category 2 gives rabbit_ui_button_tkt1.png, and unpressed it gives rabbit_ui_button_tkt.png.
const char* const kButtonNames[] = {"bjt", "mst", "tkt", "yft", "pst", "ylt"};

class RabbitScene : public ::testing::Test {
protected:
    void start(int eachType = BodyType1)
    {
        rabbit = probe::startDecorating<Rabbit_DecorateScene>(harness, GameTypeRabbit, eachType);
        ASSERT_NE(rabbit, nullptr);
    }
    void tapCategory(int category)
    {
        // Goes through a real touch on the button, then one step, so that the checks see the scene
        // after the tap has been worked off.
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
        for (int c = 0; c < Rabbit_DecorateScene::kCategoryCount; ++c)
            looks.push_back(std::string("rabbit_ui_button_") + kButtonNames[c] + (c == pressed ? "1" : "") + ".png");
        return looks;
    }
    // Calls the scene's selection callback directly with whichever pop-up is docked at that
    // moment. No touch or page turn is involved, so an index beyond the first page, such as 10,
    // works at once.
    void choose(int index) { rabbit->didSelectMenuItemAtIndex(rabbit->getDockedPopup(), index); }

    testsupport::EngineHarness harness;
    Rabbit_DecorateScene* rabbit = nullptr;
    // The one shared instance, read back beside the sprites to show that picture and record agree.
    MaterialObj* record = MaterialObj::getInstance();
};

TEST_F(RabbitScene, StartsOnTheTwoBackgroundsWithNoButtonPressed)
{
    start();
    // Category 0 is current from the start although no button counts as selected; the two are
    // separate pieces of state, and only a tap brings them together.
    EXPECT_EQ(rabbit->getCategoryIndex(), 0);
    EXPECT_EQ(rabbit->getSelectedCategoryItem(), nullptr);
    EXPECT_EQ(buttonLooks(), looksWithPressed(-1));

    PopupSprite* popup = rabbit->getDockedPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getZOrder(), 1);
    // The starting pop-up sits at x 331.2, while one docked by a category tap sits at 328.8.
    EXPECT_FLOAT_EQ(popup->getPosition().x, 331.2f);
    EXPECT_FLOAT_EQ(popup->getPosition().y, 176.0f);
    EXPECT_EQ(popup->getPageCount(), 1);
    // With a single page there is nowhere to turn to, so both arrows are hidden.
    EXPECT_FALSE(popup->getLeftItem()->isVisible());
    EXPECT_FALSE(popup->getRightItem()->isVisible());
    EXPECT_EQ(probe::thumbnails(popup), probe::numbered("rabbit_sl_bjt_bjt_", 1, 2));
    // The start picture is number 0, which has no thumbnail: the list offers only 1 and 2.
    EXPECT_EQ(probe::pictureOf(rabbit->getBgLayer()->getBackgroundSprite()), "rabbit_xzt_bjt_bjt_0.png");
    EXPECT_EQ(record->getBackground(), "rabbit_xzt_bjt_bjt_0.png");
}

// A row of taps on category buttons and what each leaves behind.
struct TapStep {
    int category;
    int pages;
    const char* thumbPrefix;
    // Thumbnails expected on page 0, numbered from 1: a count of 4 means pictures 1 to 4.
    int onFirstPage;
};

TEST_F(RabbitScene, ThePressedLookMovesToTheTappedButtonAndStaysOnASecondTap)
{
    start();
    // The steps build on each other. Category 3 comes twice to cover the second tap on a pressed
    // button, and the return to 0 checks that a category which began unpressed gets its pressed
    // look too.
    const TapStep steps[] = {
        {2, 3, "rabbit_sl_tkt_tkt_", 4},
        {3, 3, "rabbit_sl_yft_yft_", 4},
        {3, 3, "rabbit_sl_yft_yft_", 4},
        {0, 1, "rabbit_sl_bjt_bjt_", 2},
    };
    for (const TapStep& step : steps) {
        SCOPED_TRACE(step.category);
        // Holding a reference keeps the old pop-up alive once the scene drops it. Its parent can
        // then still be read, and the new pop-up cannot turn up at the same address and spoil the
        // comparison.
        engine::Ref<PopupSprite> before(rabbit->getDockedPopup());
        // Makes the later page check mean something. The one-page background list has no visible
        // right arrow and is left alone; the three-page lists move to page 1, so page 0 afterwards
        // must come from the rebuilt pop-up.
        if (before->getRightItem()->isVisible()) before->clickRight(); // off page 0
        // The harness count runs on across steps, so only the difference tells that this tap
        // played the sound once.
        const int effects = harness.effectCount("main_button.wav");
        tapCategory(step.category);

        EXPECT_EQ(rabbit->getCategoryIndex(), step.category);
        EXPECT_EQ(rabbit->getSelectedCategoryItem(), rabbit->getCategoryItem(step.category));
        EXPECT_EQ(buttonLooks(), looksWithPressed(step.category));
        EXPECT_EQ(harness.effectCount("main_button.wav") - effects, 1);

        // Exactly one child with the tag shows that the old pop-up was taken out and not left
        // under the new one.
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

class RabbitCategoryDrags : public RabbitScene, public ::testing::WithParamInterface<CategoryDrag> {};

TEST_P(RabbitCategoryDrags, OnlyTheCurrentCategoryIsDrawnPressedAfterADrag)
{
    const CategoryDrag& drag = GetParam();
    start();
    tapCategory(2);
    // Taken after the tap on category 2, so a different pop-up at the end can only come from the
    // drag.
    engine::Ref<PopupSprite> before(rabbit->getDockedPopup());

    const engine::Vec2 down = harness.windowPointOf(rabbit->getCategoryItem(drag.from));
    // Without a target the finger lifts 110 above where it went down, the same point the first
    // move goes to.
    const engine::Vec2 up =
        drag.to < 0 ? engine::Vec2(down.x, down.y + 110) : harness.windowPointOf(rabbit->getCategoryItem(drag.to));
    harness.touchDown(down.x, down.y);
    // Every drag leaves its starting button before it reaches the target. A lift on a button then
    // counts as a tap on that one: from 4 to 2 keeps category 2 but still rebuilds its pop-up.
    harness.touchMove(down.x, down.y + 110); // off every category button
    harness.touchMove(up.x, up.y);
    harness.touchUp(up.x, up.y);
    harness.step();

    EXPECT_EQ(rabbit->getCategoryIndex(), drag.current);
    EXPECT_EQ(rabbit->getSelectedCategoryItem(), rabbit->getCategoryItem(drag.current));
    EXPECT_EQ(buttonLooks(), looksWithPressed(drag.current));
    EXPECT_EQ(rabbit->getDockedPopup() != before.get(), drag.newPopup) << "a new pop-up for a tap only";
}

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
    // Page 1 starts after four items, so position 3 on it is index 4 + 3 = 7, and the picture is
    // number 8. The item array holds the page now shown.
    popup->clickRight();
    harness.step();
    harness.tapNode(popup->getItemArray()->objectAtIndex(3));
    harness.step();

    // Unlike a category tap, an item choice keeps the very same pop-up object, and with it the
    // page.
    EXPECT_EQ(rabbit->getDockedPopup(), popup);
    EXPECT_EQ(popup->getCurrentPage(), 1);
    EXPECT_EQ(probe::pictureOf(rabbit->getEyeSprite()), "rabbit_xzt_tkt_tkt_8.png");
    EXPECT_EQ(record->getEye(), "rabbit_xzt_tkt_tkt_8.png");
    EXPECT_EQ(record->peekEnterIndex(), 7);
    // Choosing an item does not touch the pressed look.
    EXPECT_EQ(buttonLooks(), looksWithPressed(2));
}

// Start pictures and body-and-head lists by body type; unknown values take the last row.
struct RabbitBodyType {
    int eachType;
    const char* body;
    const char* head;
    // The starting eyes come from one list shared by all body types, at number 1, 4, 8 or 10; body
    // and head have a list for each type.
    const char* eye;
    const char* thumbPrefix;
    const char* bodyPrefix;
    const char* headPrefix;
};
// Test names print the case, not its bytes.
void PrintTo(const RabbitBodyType& c, std::ostream* os) { *os << c.eachType; }

class RabbitBodyTypes : public RabbitScene, public ::testing::WithParamInterface<RabbitBodyType> {};

TEST_P(RabbitBodyTypes, StartPicturesAndTheBodyListFollowTheBodyType)
{
    const RabbitBodyType& type = GetParam();
    start(type.eachType);
    EXPECT_EQ(probe::pictureOf(rabbit->getBodySprite()), type.body);
    EXPECT_EQ(probe::pictureOf(rabbit->getHeadSprite()), type.head);
    EXPECT_EQ(probe::pictureOf(rabbit->getEyeSprite()), type.eye);
    // The record keeps the body picture under its anim entry.
    EXPECT_EQ(record->getAnim(), type.body);
    EXPECT_EQ(record->getHead(), type.head);
    EXPECT_EQ(record->getEye(), type.eye);

    tapCategory(1);
    EXPECT_EQ(probe::thumbnails(rabbit->getDockedPopup()), probe::numbered(type.thumbPrefix, 1, 2));
}

TEST_P(RabbitBodyTypes, ABodyChoiceBringsTheHeadOfTheSameNumber)
{
    const RabbitBodyType& type = GetParam();
    start(type.eachType);
    tapCategory(1);
    // Number 1 is already on at the start, so index 1 goes first to force a visible change and
    // index 0 then has to bring number 1 back. For type 10004, index 1 gives msh2_2 with msq2_2.
    for (int index : {1, 0}) {
        choose(index);
        const std::string n = std::to_string(index + 1);
        EXPECT_EQ(probe::pictureOf(rabbit->getBodySprite()), type.bodyPrefix + n + ".png");
        EXPECT_EQ(probe::pictureOf(rabbit->getHeadSprite()), type.headPrefix + n + ".png");
        EXPECT_EQ(record->getAnim(), type.bodyPrefix + n + ".png");
        EXPECT_EQ(record->getHead(), type.headPrefix + n + ".png");
        EXPECT_EQ(record->peekEnterIndex(), index);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllTypes, RabbitBodyTypes,
    ::testing::Values(
        RabbitBodyType{10003, "rabbit_xzt_msh_msh1_1.png", "rabbit_xzt_msq_msq1_1.png", "rabbit_xzt_tkt_tkt_1.png", "rabbit_sl_mst_mst1_", "rabbit_xzt_msh_msh1_", "rabbit_xzt_msq_msq1_"},
        RabbitBodyType{10004, "rabbit_xzt_msh_msh2_1.png", "rabbit_xzt_msq_msq2_1.png", "rabbit_xzt_tkt_tkt_4.png", "rabbit_sl_mst_mst2_", "rabbit_xzt_msh_msh2_", "rabbit_xzt_msq_msq2_"},
        RabbitBodyType{10005, "rabbit_xzt_msh_msh3_1.png", "rabbit_xzt_msq_msq3_1.png", "rabbit_xzt_tkt_tkt_8.png", "rabbit_sl_mst_mst3_", "rabbit_xzt_msh_msh3_", "rabbit_xzt_msq_msq3_"},
        RabbitBodyType{10006, "rabbit_xzt_msh_msh4_1.png", "rabbit_xzt_msq_msq4_1.png", "rabbit_xzt_tkt_tkt_10.png", "rabbit_sl_mst_mst4_", "rabbit_xzt_msh_msh4_", "rabbit_xzt_msq_msq4_"},
        RabbitBodyType{20001, "rabbit_xzt_msh_msh4_1.png", "rabbit_xzt_msq_msq4_1.png", "rabbit_xzt_tkt_tkt_10.png", "rabbit_sl_mst_mst4_", "rabbit_xzt_msh_msh4_", "rabbit_xzt_msq_msq4_"}),
    [](const auto& info) { return std::to_string(info.param.eachType); });

// Coat, headwear and accessories appear on their first choice and are swapped after it.
struct RabbitPart {
    const char* name;
    int category;
    engine::Sprite* (Rabbit_DecorateScene::*sprite)() const;
    std::string (MaterialObj::*recorded)() const;
    // Puts a name in the record without the scene making a sprite for it.
    void (MaterialObj::*preset)(std::string);
    const char* prefix;
    engine::Vec2 position;
    int z;
};
// Test names print the case, not its bytes.
void PrintTo(const RabbitPart& c, std::ostream* os) { *os << c.name; }

class RabbitParts : public RabbitScene, public ::testing::WithParamInterface<RabbitPart> {};

TEST_P(RabbitParts, FirstChoiceHangsThePartOnTheBodyAndASecondSwapsIt)
{
    const RabbitPart& part = GetParam();
    start();
    tapCategory(part.category);
    ASSERT_EQ((rabbit->*part.sprite)(), nullptr);
    choose(0);
    engine::Sprite* sprite = (rabbit->*part.sprite)();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), rabbit->getBodySprite());
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(sprite->getPosition(), part.position);
    EXPECT_EQ(sprite->getZOrder(), part.z);
    // Counted after the first choice has added the part, so an equal count later means the second
    // choice added nothing.
    const std::size_t children = rabbit->getBodySprite()->getChildrenCount();

    // Index 10 must give picture 11 on the same sprite object: the picture is exchanged, the node
    // stays.
    choose(10);
    EXPECT_EQ((rabbit->*part.sprite)(), sprite);
    EXPECT_EQ(rabbit->getBodySprite()->getChildrenCount(), children);
    EXPECT_EQ(probe::pictureOf(sprite), std::string(part.prefix) + "11.png");
    EXPECT_EQ((record->*part.recorded)(), std::string(part.prefix) + "11.png");
}

TEST_P(RabbitParts, ARecordedNameWithoutASpriteIsAFirstChoice)
{
    const RabbitPart& part = GetParam();
    start();
    // Set after start and before any choice, so the record names a part while the scene has no
    // sprite. The scene must go by the missing sprite and still create one.
    std::invoke(part.preset, record, std::string("left_from_elsewhere.png"));
    tapCategory(part.category);
    choose(2);
    engine::Sprite* sprite = (rabbit->*part.sprite)();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), rabbit->getBodySprite());
    EXPECT_EQ(probe::pictureOf(sprite), std::string(part.prefix) + "3.png");
}

INSTANTIATE_TEST_SUITE_P(
    OptionalParts, RabbitParts,
    ::testing::Values(
        RabbitPart{"Coat", 3, &Rabbit_DecorateScene::getCoatSprite, &MaterialObj::getCoat, &MaterialObj::setCoat, "rabbit_xzt_yft_yft_", {33, 170}, 4},
        RabbitPart{"Headwear", 4, &Rabbit_DecorateScene::getHeadwearSprite, &MaterialObj::getHeadwear, &MaterialObj::setHeadwear, "rabbit_xzt_pst_pst_", {27, 288}, 8},
        RabbitPart{"Accessories", 5, &Rabbit_DecorateScene::getAccessoriesSprite, &MaterialObj::getAccessories, &MaterialObj::setAccessories, "rabbit_xzt_ylt_ylt_", {-50, 120}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RabbitScene, TheFirstBackgroundItemIsPictureOneNotTheStartPicture)
{
    start();
    // Fetched before the choice and read after it, so the new picture must land on the existing
    // background sprite.
    engine::Sprite* background = rabbit->getBgLayer()->getBackgroundSprite();
    choose(0);
    EXPECT_EQ(probe::pictureOf(background), "rabbit_xzt_bjt_bjt_1.png");
    EXPECT_EQ(record->getBackground(), "rabbit_xzt_bjt_bjt_1.png");
    EXPECT_EQ(record->peekEnterIndex(), 0);
}

} // namespace
