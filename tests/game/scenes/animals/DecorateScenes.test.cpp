// What the four animals' first dress-up scenes share, run over every animal:
// the start pictures and body list of each body type, a body choice bringing
// the head of its number, and the optional parts (coat, headwear,
// accessories) hung on the body on their first choice and swapped after.
//
// The expected file names and places are written out here, not read from
// the design tables: they pin the tables from outside (every item of every
// category, and so the counts, is pinned by tests/game/EveryItem.test.cpp).
#include "scenes/decorate/Bear_DecorateScene.h"
#include "scenes/decorate/Cat_DecorateScene.h"
#include "scenes/decorate/Dog_DecorateScene.h"
#include "scenes/decorate/Rabbit_DecorateScene.h"

#include "SceneProbe.h"
#include "app/MaterialObj.h"
#include "design/Animals.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// How a category's pop-up is brought up.
enum class Opening {
    ModalButton,  // its button drops a pop-up (cat, bear)
    DockedRing,   // the title plate's arrows step the ring to it (dog)
    DockedButton, // its button rebuilds the docked pop-up (rabbit)
};

// An animal's first dress-up scene.
struct AnimalCase {
    const char* name;
    // Must equal the case's position in kAnimalCases; the static_assert below checks it.
    GameType gameType;
    // Selects the branch that open() takes to reach a category.
    Opening opening;
    // A plain function pointer, so that scenes of four different classes can be started through
    // one signature and handled as DressUpScene.
    DressUpScene* (*start)(testsupport::EngineHarness& harness, int eachType);
    // Differs between animals: 0 for the cat and bear, 1 for the dog and rabbit.
    int bodyCategory; // the body-and-head category
    // Gives the expected page count and the last index that the body tests choose.
    int bodyCount;    // its items
};

// The four starters differ in scene class and game type; each result converts to the DressUpScene
// base pointer that AnimalCase::start returns.
DressUpScene* startCat(testsupport::EngineHarness& h, int e) { return probe::startDecorating<Cat_DecorateScene>(h, GameTypeCat, e); }
DressUpScene* startDog(testsupport::EngineHarness& h, int e) { return probe::startDecorating<Dog_DecorateScene>(h, GameTypeDog, e); }
DressUpScene* startBear(testsupport::EngineHarness& h, int e) { return probe::startDecorating<Bear_DecorateScene>(h, GameTypeBear, e); }
DressUpScene* startRabbit(testsupport::EngineHarness& h, int e)
{
    return probe::startDecorating<Rabbit_DecorateScene>(h, GameTypeRabbit, e);
}

// The cases are constants at namespace scope, so their addresses can go into the constexpr list
// below and be checked while compiling.
constexpr AnimalCase kCat{"Cat", GameTypeCat, Opening::ModalButton, startCat, 0, 6};
constexpr AnimalCase kDog{"Dog", GameTypeDog, Opening::DockedRing, startDog, 1, 4};
constexpr AnimalCase kBear{"Bear", GameTypeBear, Opening::ModalButton, startBear, 0, 3};
constexpr AnimalCase kRabbit{"Rabbit", GameTypeRabbit, Opening::DockedButton, startRabbit, 1, 2};

// Every animal of the game has its cases here, in game-type order.
constexpr const AnimalCase* kAnimalCases[] = {&kCat, &kDog, &kBear, &kRabbit};
// Adding an animal to design::kAnimals without a case here stops the build instead of leaving the
// animal untested.
static_assert(std::size(kAnimalCases) == design::kAnimals.size(), "an animal of the game has no cases here");
// A lambda called on the spot lets a loop run inside a static_assert. With the cat at position 0,
// GameTypeCat has to be 0, GameTypeDog 1, and so on.
static_assert([] {
    for (std::size_t i = 0; i < std::size(kAnimalCases); ++i)
        if (kAnimalCases[i]->gameType != static_cast<int>(i)) return false;
    return true;
}(), "kAnimalCases is in game-type order");

// Common fixture for both parameter types: the body type tests and the part tests each derive from
// it and add their own case struct. start() has to run before open() or chooseByTaps(), which read
// `animal` and `scene`.
class DecorateScene : public ::testing::Test {
protected:
    // Remembers the case as well as the scene, because open() later needs its way of opening.
    void start(const AnimalCase& which, int eachType)
    {
        animal = &which;
        scene = animal->start(harness, eachType);
        ASSERT_NE(scene, nullptr);
    }

    // Brings up the pop-up of `category` and returns it once it is in place.
    PopupSprite* open(int category)
    {
        // However a category is reached, the caller gets the pop-up that shows it, so the tests
        // themselves need no branch per animal.
        switch (animal->opening) {
        case Opening::ModalButton:
            harness.tapNode(scene->getCategoryItem(category));
            harness.advance(0.7f); // the drop and the jump
            // Searched for after the drop, since a modal pop-up exists only while it is open; the
            // caller checks the result for null.
            return probe::find<PopupSprite>(scene->getUiLayer());
        // Steps right until the category comes round, which takes no step if it is already
        // showing. The cast holds because kDog is the only case with this opening. `category` must
        // be on the ring, or the loop would not end.
        case Opening::DockedRing:
            while (scene->getCategoryIndex() != category) static_cast<Dog_DecorateScene*>(scene)->ClickRight();
            harness.step();
            // Read after the stepping, because a step rebuilds the docked pop-up and an earlier
            // pointer would no longer be the current one.
            return scene->getDockedPopup();
        case Opening::DockedButton:
            harness.tapNode(scene->getCategoryItem(category));
            harness.step();
            return scene->getDockedPopup();
        }
        // Each enumerator returns inside the switch; this line gives the function a result on the
        // remaining path.
        return nullptr;
    }

    // Opens `category`, pages to item `index` and taps it.
    void chooseByTaps(int category, int index)
    {
        // Paging starts from whatever page the pop-up shows, in either direction, because a docked
        // pop-up can stay open on a later page after a choice.
        PopupSprite* popup = open(category);
        ASSERT_NE(popup, nullptr);
        while (popup->getCurrentPage() < index / 4) popup->clickRight();
        while (popup->getCurrentPage() > index / 4) popup->clickLeft();
        harness.step();
        // The array is indexed within the page: item 5 is on page 5 / 4 = 1, at place 5 % 4 = 1.
        harness.tapNode(popup->getItemArray()->objectAtIndex(static_cast<std::size_t>(index % 4)));
        harness.step();
    }

    testsupport::EngineHarness harness;
    // Null until start() points it at one of the constant cases.
    const AnimalCase* animal = nullptr;
    DressUpScene* scene = nullptr;
    MaterialObj* record = MaterialObj::getInstance();
};

// Start pictures and body-and-head lists by body type; unknown values take the last row.
struct BodyTypeCase {
    const AnimalCase* animal;
    // Passed unchanged to the scene's start, and also used in the test's name.
    int eachType;
    const char* body;
    const char* head;
    // The starting eyes depend on the body type and do not restart at 1: the cat's four types
    // begin at 1, 9, 19 and 27.
    const char* eye;
    // The three prefixes lack number and extension; the tests add them, so "cat_xzt_msh_msh1_"
    // becomes "cat_xzt_msh_msh1_2.png" for index 1.
    const char* thumbPrefix;
    const char* bodyPrefix;
    const char* headPrefix;
};
// Test names print the case, not its bytes.
void PrintTo(const BodyTypeCase& c, std::ostream* os) { *os << c.animal->name << c.eachType; }

// Each animal has rows for 10003 to 10006 and one value outside that range (0, 10002 or 20001),
// which must give the same pictures as 10006.
const BodyTypeCase kBodyTypeCases[] = {
    {&kCat, 10003, "cat_xzt_msh_msh1_1.png", "cat_xzt_msq_msq1_1.png", "cat_xzt_tkt_tkt_1.png", "cat_sl_mst_mst1_", "cat_xzt_msh_msh1_", "cat_xzt_msq_msq1_"},
    {&kCat, 10004, "cat_xzt_msh_msh2_1.png", "cat_xzt_msq_msq2_1.png", "cat_xzt_tkt_tkt_9.png", "cat_sl_mst_mst2_", "cat_xzt_msh_msh2_", "cat_xzt_msq_msq2_"},
    {&kCat, 10005, "cat_xzt_msh_msh3_1.png", "cat_xzt_msq_msq3_1.png", "cat_xzt_tkt_tkt_19.png", "cat_sl_mst_mst3_", "cat_xzt_msh_msh3_", "cat_xzt_msq_msq3_"},
    {&kCat, 10006, "cat_xzt_msh_msh4_1.png", "cat_xzt_msq_msq4_1.png", "cat_xzt_tkt_tkt_27.png", "cat_sl_mst_mst4_", "cat_xzt_msh_msh4_", "cat_xzt_msq_msq4_"},
    {&kCat, 0, "cat_xzt_msh_msh4_1.png", "cat_xzt_msq_msq4_1.png", "cat_xzt_tkt_tkt_27.png", "cat_sl_mst_mst4_", "cat_xzt_msh_msh4_", "cat_xzt_msq_msq4_"},
    {&kDog, 10003, "dog_zs_rm_st1_1.png", "dog_zs_rm_tb1_1.png", "dog_zs_yj_yj_1.png", "dog_sl_rm_td_", "dog_zs_rm_st1_", "dog_zs_rm_tb1_"},
    {&kDog, 10004, "dog_zs_rm_st2_1.png", "dog_zs_rm_tb2_1.png", "dog_zs_yj_yj_4.png", "dog_sl_rm_lc_", "dog_zs_rm_st2_", "dog_zs_rm_tb2_"},
    {&kDog, 10005, "dog_zs_rm_st3_1.png", "dog_zs_rm_tb3_1.png", "dog_zs_yj_yj_8.png", "dog_sl_rm_xnr_", "dog_zs_rm_st3_", "dog_zs_rm_tb3_"},
    {&kDog, 10006, "dog_zs_rm_st4_1.png", "dog_zs_rm_tb4_1.png", "dog_zs_yj_yj_10.png", "dog_sl_rm_hsq_", "dog_zs_rm_st4_", "dog_zs_rm_tb4_"},
    {&kDog, 10002, "dog_zs_rm_st4_1.png", "dog_zs_rm_tb4_1.png", "dog_zs_yj_yj_10.png", "dog_sl_rm_hsq_", "dog_zs_rm_st4_", "dog_zs_rm_tb4_"},
    {&kBear, 10003, "bear_xzt_msh_msh1_1.png", "bear_xzt_msq_msq1_1.png", "bear_xzt_tkt_tkt_1.png", "bear_sl_mst_mst1_", "bear_xzt_msh_msh1_", "bear_xzt_msq_msq1_"},
    {&kBear, 10004, "bear_xzt_msh_msh2_1.png", "bear_xzt_msq_msq2_1.png", "bear_xzt_tkt_tkt_4.png", "bear_sl_mst_mst2_", "bear_xzt_msh_msh2_", "bear_xzt_msq_msq2_"},
    {&kBear, 10005, "bear_xzt_msh_msh3_1.png", "bear_xzt_msq_msq3_1.png", "bear_xzt_tkt_tkt_8.png", "bear_sl_mst_mst3_", "bear_xzt_msh_msh3_", "bear_xzt_msq_msq3_"},
    {&kBear, 10006, "bear_xzt_msh_msh4_1.png", "bear_xzt_msq_msq4_1.png", "bear_xzt_tkt_tkt_10.png", "bear_sl_mst_mst4_", "bear_xzt_msh_msh4_", "bear_xzt_msq_msq4_"},
    {&kBear, 0, "bear_xzt_msh_msh4_1.png", "bear_xzt_msq_msq4_1.png", "bear_xzt_tkt_tkt_10.png", "bear_sl_mst_mst4_", "bear_xzt_msh_msh4_", "bear_xzt_msq_msq4_"},
    {&kRabbit, 10003, "rabbit_xzt_msh_msh1_1.png", "rabbit_xzt_msq_msq1_1.png", "rabbit_xzt_tkt_tkt_1.png", "rabbit_sl_mst_mst1_", "rabbit_xzt_msh_msh1_", "rabbit_xzt_msq_msq1_"},
    {&kRabbit, 10004, "rabbit_xzt_msh_msh2_1.png", "rabbit_xzt_msq_msq2_1.png", "rabbit_xzt_tkt_tkt_4.png", "rabbit_sl_mst_mst2_", "rabbit_xzt_msh_msh2_", "rabbit_xzt_msq_msq2_"},
    {&kRabbit, 10005, "rabbit_xzt_msh_msh3_1.png", "rabbit_xzt_msq_msq3_1.png", "rabbit_xzt_tkt_tkt_8.png", "rabbit_sl_mst_mst3_", "rabbit_xzt_msh_msh3_", "rabbit_xzt_msq_msq3_"},
    {&kRabbit, 10006, "rabbit_xzt_msh_msh4_1.png", "rabbit_xzt_msq_msq4_1.png", "rabbit_xzt_tkt_tkt_10.png", "rabbit_sl_mst_mst4_", "rabbit_xzt_msh_msh4_", "rabbit_xzt_msq_msq4_"},
    {&kRabbit, 20001, "rabbit_xzt_msh_msh4_1.png", "rabbit_xzt_msq_msq4_1.png", "rabbit_xzt_tkt_tkt_10.png", "rabbit_sl_mst_mst4_", "rabbit_xzt_msh_msh4_", "rabbit_xzt_msq_msq4_"},
};

// Joins the shared fixture to the body type rows; both tests below run once for every row.
class DecorateBodyTypes : public DecorateScene, public ::testing::WithParamInterface<BodyTypeCase> {};

TEST_P(DecorateBodyTypes, StartPicturesAndTheBodyListFollowTheBodyType)
{
    const BodyTypeCase& type = GetParam();
    start(*type.animal, type.eachType);
    EXPECT_EQ(probe::pictureOf(scene->getBodySprite()), type.body);
    EXPECT_EQ(probe::pictureOf(scene->getHeadSprite()), type.head);
    EXPECT_EQ(probe::pictureOf(scene->getEyeSprite()), type.eye);
    // The record keeps the body's picture under the name Anim.
    EXPECT_EQ(record->getAnim(), type.body);
    EXPECT_EQ(record->getHead(), type.head);
    EXPECT_EQ(record->getEye(), type.eye);

    PopupSprite* popup = open(animal->bodyCategory);
    ASSERT_NE(popup, nullptr);
    // Rounds up to whole pages of four: the cat's 6 bodies give (6 + 3) / 4 = 2 pages, the dog's 4
    // give 7 / 4 = 1.
    const int pages = (animal->bodyCount + 3) / 4;
    EXPECT_EQ(popup->getPageCount(), pages);
    EXPECT_FALSE(popup->getLeftItem()->isVisible());
    // On the first page the right arrow shows only if another page follows, which among these
    // animals is so for the cat alone.
    EXPECT_EQ(popup->getRightItem()->isVisible(), pages > 1);
    // The first page holds at most four thumbnails: 1 to 4 for the cat, but just 1 to 3 for the
    // bear.
    EXPECT_EQ(probe::thumbnails(popup), probe::numbered(type.thumbPrefix, 1, std::min(animal->bodyCount, 4)));
}

TEST_P(DecorateBodyTypes, ABodyChoiceBringsTheHeadOfTheSameNumber)
{
    const BodyTypeCase& type = GetParam();
    start(*type.animal, type.eachType);
    // Index 1 comes first because the scene starts on picture 1, where choosing index 0 would
    // change nothing to see. Then 0 goes back, and the last index reaches the end of the list, on
    // the cat's second page.
    for (int index : {1, 0, animal->bodyCount - 1}) {
        // Adds the index to failure messages, as the checks below run several times in one test.
        SCOPED_TRACE(index);
        chooseByTaps(animal->bodyCategory, index);
        // File names count from 1 and indexes from 0. Being a std::string, it also lets the plain
        // character prefixes be joined with +.
        const std::string n = std::to_string(index + 1);
        EXPECT_EQ(probe::pictureOf(scene->getBodySprite()), type.bodyPrefix + n + ".png");
        EXPECT_EQ(probe::pictureOf(scene->getHeadSprite()), type.headPrefix + n + ".png");
        EXPECT_EQ(record->getAnim(), type.bodyPrefix + n + ".png");
        EXPECT_EQ(record->getHead(), type.headPrefix + n + ".png");
        // The record holds the index as chosen, from 0, not the number in the file name.
        EXPECT_EQ(record->peekEnterIndex(), index);
    }
}

// GoogleTest needs unique names of letters and digits, such as "Cat10003", so an animal can't list
// the same type twice.
INSTANTIATE_TEST_SUITE_P(EveryAnimal, DecorateBodyTypes, ::testing::ValuesIn(kBodyTypeCases), [](const auto& info) {
    return std::string(info.param.animal->name) + std::to_string(info.param.eachType);
});

// Coat, headwear and accessories appear on their first choice and are swapped after it.
struct PartCase {
    const AnimalCase* animal;
    // Becomes part of the test's name, so it has to be unique for the animal and free of spaces.
    const char* name;
    int category;
    // Member pointers let one test body read whichever sprite and record field belong to the part.
    // The dog's scarf, for instance, is read through the accessories getters and its jewelry
    // through the headwear ones.
    engine::Sprite* (DressUpScene::*sprite)() const;
    std::string (MaterialObj::*recorded)() const;
    // Writes a name into the record without creating a sprite, for the second test.
    void (MaterialObj::*preset)(std::string);
    const char* prefix;
    engine::Vec2 position;
    // Follows the kind of sprite, not the animal: 4 for the coat, 5 for accessories and 8 for
    // headwear in all rows.
    int z;
};
// Test names print the case, not its bytes.
void PrintTo(const PartCase& c, std::ostream* os) { *os << c.animal->name << c.name; }

// Three rows for each animal. The category numbers have to be given per row, since the same part
// sits at different places: the coat is category 2 for the cat and bear, 5 for the dog and 3 for
// the rabbit.
const PartCase kPartCases[] = {
    {&kCat, "Coat", 2, &DressUpScene::getCoatSprite, &MaterialObj::getCoat, &MaterialObj::setCoat, "cat_xzt_yst_yst_", {3, 179}, 4},
    // The "tst" button opens the "pst" records and the "pst" button the "tst" ones.
    {&kCat, "AccessoriesFromTheTstButton", 3, &DressUpScene::getAccessoriesSprite, &MaterialObj::getAccessories, &MaterialObj::setAccessories, "cat_xzt_pst_pst_", {55, 198}, 5},
    {&kCat, "HeadwearFromThePstButton", 4, &DressUpScene::getHeadwearSprite, &MaterialObj::getHeadwear, &MaterialObj::setHeadwear, "cat_xzt_tst_tst_", {21, 320}, 8},
    {&kDog, "Scarf", 2, &DressUpScene::getAccessoriesSprite, &MaterialObj::getAccessories, &MaterialObj::setAccessories, "dog_zs_gs_gs_", {50, 180}, 5},
    {&kDog, "Jewelry", 3, &DressUpScene::getHeadwearSprite, &MaterialObj::getHeadwear, &MaterialObj::setHeadwear, "dog_zs_ss_ss_", {30, 270}, 8},
    {&kDog, "Clothing", 5, &DressUpScene::getCoatSprite, &MaterialObj::getCoat, &MaterialObj::setCoat, "dog_zs_ys_ys_", {11, 172}, 4},
    {&kBear, "Coat", 2, &DressUpScene::getCoatSprite, &MaterialObj::getCoat, &MaterialObj::setCoat, "bear_xzt_yst_yst_", {5, 305}, 4},
    {&kBear, "Headwear", 3, &DressUpScene::getHeadwearSprite, &MaterialObj::getHeadwear, &MaterialObj::setHeadwear, "bear_xzt_tst_tst_", {33, 320}, 8},
    {&kBear, "Accessories", 4, &DressUpScene::getAccessoriesSprite, &MaterialObj::getAccessories, &MaterialObj::setAccessories, "bear_xzt_ylt_ylt_", {0, 144}, 5},
    {&kRabbit, "Coat", 3, &DressUpScene::getCoatSprite, &MaterialObj::getCoat, &MaterialObj::setCoat, "rabbit_xzt_yft_yft_", {33, 170}, 4},
    {&kRabbit, "Headwear", 4, &DressUpScene::getHeadwearSprite, &MaterialObj::getHeadwear, &MaterialObj::setHeadwear, "rabbit_xzt_pst_pst_", {27, 288}, 8},
    {&kRabbit, "Accessories", 5, &DressUpScene::getAccessoriesSprite, &MaterialObj::getAccessories, &MaterialObj::setAccessories, "rabbit_xzt_ylt_ylt_", {-50, 120}, 5},
};

// Joins the shared fixture to the part rows, so that each part of each animal runs through both
// tests below.
class DecorateParts : public DecorateScene, public ::testing::WithParamInterface<PartCase> {};

TEST_P(DecorateParts, FirstChoiceHangsThePartOnTheBodyAndASecondSwapsIt)
{
    const PartCase& part = GetParam();
    start(*part.animal, BodyType2);
    // The outer parentheses are required, because a call binds tighter than ->*. Starting from
    // null proves that the sprite found later came from the choice.
    ASSERT_EQ((scene->*part.sprite)(), nullptr);
    chooseByTaps(part.category, 0);
    engine::Sprite* sprite = (scene->*part.sprite)();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), scene->getBodySprite());
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(sprite->getPosition(), part.position);
    EXPECT_EQ(sprite->getZOrder(), part.z);
    EXPECT_EQ(probe::pictureOf(sprite), std::string(part.prefix) + "1.png");
    // Counted with the part already in place, so an unchanged count after the second choice means
    // that nothing was added beside it.
    const std::size_t children = scene->getBodySprite()->getChildrenCount();

    // An item on the second page.
    chooseByTaps(part.category, 5);
    // The same pointer as before: the second choice changes the sprite's picture and does not make
    // a new sprite.
    EXPECT_EQ((scene->*part.sprite)(), sprite);
    EXPECT_EQ(scene->getBodySprite()->getChildrenCount(), children);
    EXPECT_EQ(probe::pictureOf(sprite), std::string(part.prefix) + "6.png");
    EXPECT_EQ((record->*part.recorded)(), std::string(part.prefix) + "6.png");
    // A swap must leave the part where the first choice put it.
    EXPECT_EQ(sprite->getPosition(), part.position);
    EXPECT_EQ(record->peekEnterIndex(), 5);
}

TEST_P(DecorateParts, ARecordedNameWithoutASpriteIsAFirstChoice)
{
    const PartCase& part = GetParam();
    start(*part.animal, BodyType1);
    // Planted after start(), when the part has a recorded name but no sprite. If the scene went by
    // the name alone, it would try to swap a sprite that isn't there.
    std::invoke(part.preset, record, std::string("left_from_elsewhere.png"));
    chooseByTaps(part.category, 2);
    engine::Sprite* sprite = (scene->*part.sprite)();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), scene->getBodySprite());
    // Index 2 gives picture 3, as in any first choice.
    EXPECT_EQ(probe::pictureOf(sprite), std::string(part.prefix) + "3.png");
}

// The animal's name comes first because part names such as "Coat" recur; together they give unique
// names such as "BearCoat".
INSTANTIATE_TEST_SUITE_P(EveryAnimal, DecorateParts, ::testing::ValuesIn(kPartCases), [](const auto& info) {
    return std::string(info.param.animal->name) + info.param.name;
});

} // namespace
