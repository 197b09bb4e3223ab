// The cat decorate scene: body types, the five categories, part sprites,
// the mouth, and the hand-over to the background scene.
#include "DressupTestSupport.h"
#include "scenes/decorate/Cat_ChangeBackgroundScene.h"
#include "scenes/decorate/Cat_DecorateScene.h"

using namespace dressuptest;

namespace {

// Shared steps for the cat tests. The play record is the link between test and scene: values put
// in it before enter() shape the cat that is built, and choices made through open() or choose()
// are read back from it. Buttons are named by tag, 70001 to 70005, and items by their index from 0
// within the whole category.
class CatDecorate : public DressupTest {
protected:
    // Runs a cat decorate scene for body type `eachType`.
    Cat_DecorateScene* enter(int eachType)
    {
        // Both types go into the record before the scene is built, because a fresh cat takes its
        // pictures from the body type.
        MaterialObj::getInstance()->setGameType(GameTypeCat);
        MaterialObj::getInstance()->setEachType(eachType);
        engine::Scene* scene = Cat_DecorateScene::scene();
        EXPECT_NE(scene, nullptr);
        harness.runScene(scene);
        return findFirst<Cat_DecorateScene>(scene);
    }

    // Returns the pop-up behind a category button, or null when the button is missing. The check
    // is an EXPECT because ASSERT needs a void function, so callers have to test the result
    // themselves.
    PopupSprite* open(Cat_DecorateScene* cat, int tag)
    {
        engine::Node* button = findTag(cat->getUiLayer(), tag);
        EXPECT_NE(button, nullptr) << "button " << tag;
        return button ? openCategory(harness, button, cat->getUiLayer()) : nullptr;
    }

    // Opens the category of `tag` and chooses item `index`.
    void choose(Cat_DecorateScene* cat, int tag, int index)
    {
        PopupSprite* popup = open(cat, tag);
        // ASSERT leaves only choose(), so the calling test goes on after the failure is noted.
        ASSERT_NE(popup, nullptr) << "no pop-up for " << tag;
        chooseItem(harness, popup, index);
        harness.step();
    }

    // Fetched again for each test, since every test gets its own fixture, and after the
    // DressupTest base has been constructed.
    MaterialObj* record = MaterialObj::getInstance();
};

// One body type and what a newly entered cat shows for it. The body, head and eyes names are also
// the values expected in the play record.
struct BodyTypeCase {
    const char* name;
    int eachType;
    const char* body;
    const char* head;
    const char* eyes;
    const char* firstBodyThumbnail;
};

// Failures name the case, not its bytes.
void PrintTo(const BodyTypeCase& c, std::ostream* os) { *os << c.name; }

// Body types 10003 to 10006 use picture sets 1 to 4 for body and head, while the eyes start at 1,
// 9, 19 and 27 of one common list. The last row pins the fallback: type 0 gets the pictures of
// 10006.
const BodyTypeCase kBodyTypeCases[] = {
    {"Type10003", 10003, "cat_xzt_msh_msh1_1.png", "cat_xzt_msq_msq1_1.png", "cat_xzt_tkt_tkt_1.png",
     "cat_sl_mst_mst1_1.png"},
    {"Type10004", 10004, "cat_xzt_msh_msh2_1.png", "cat_xzt_msq_msq2_1.png", "cat_xzt_tkt_tkt_9.png",
     "cat_sl_mst_mst2_1.png"},
    {"Type10005", 10005, "cat_xzt_msh_msh3_1.png", "cat_xzt_msq_msq3_1.png", "cat_xzt_tkt_tkt_19.png",
     "cat_sl_mst_mst3_1.png"},
    {"Type10006", 10006, "cat_xzt_msh_msh4_1.png", "cat_xzt_msq_msq4_1.png", "cat_xzt_tkt_tkt_27.png",
     "cat_sl_mst_mst4_1.png"},
    {"UnknownTypeLooksLike10006", 0, "cat_xzt_msh_msh4_1.png", "cat_xzt_msq_msq4_1.png", "cat_xzt_tkt_tkt_27.png",
     "cat_sl_mst_mst4_1.png"},
};

class CatBodyTypes : public CatDecorate, public ::testing::WithParamInterface<BodyTypeCase> {};

TEST_P(CatBodyTypes, AFreshCatStartsWithTheBodyTypesPictures)
{
    const BodyTypeCase& c = GetParam();
    Cat_DecorateScene* cat = enter(c.eachType);
    ASSERT_NE(cat, nullptr);

    EXPECT_EQ(pictureOf(cat->getBodySprite()), c.body);
    EXPECT_EQ(pictureOf(cat->getHeadSprite()), c.head);
    EXPECT_EQ(pictureOf(cat->getEyeSprite()), c.eyes);
    // Nothing has been chosen yet, so entering the scene must itself write the starting pictures
    // to the record.
    EXPECT_EQ(record->getAnim(), c.body);
    EXPECT_EQ(record->getHead(), c.head);
    EXPECT_EQ(record->getEye(), c.eyes);
    // The body category follows the body type too: its first thumbnail comes from the same set as
    // the body.
    EXPECT_EQ(cat->getCategoryArray()->objectAtIndex(0)->objectAtIndex(0)->getSmallImageName(), c.firstBodyThumbnail);
}

INSTANTIATE_TEST_SUITE_P(Cases, CatBodyTypes, ::testing::ValuesIn(kBodyTypeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatDecorate, PartsSitOnTheBodyAtTheirPlaces)
{
    Cat_DecorateScene* cat = enter(10003);
    engine::Sprite* body = cat->getBodySprite();
    EXPECT_EQ(body->getParent(), cat);
    EXPECT_EQ(body->getZOrder(), 1);
    EXPECT_EQ(body->getPosition(), engine::Vec2(96, 160));

    struct Expected {
        engine::Node* sprite;
        engine::Vec2 position;
        int z;
    };
    // Parts are children of the body, so these places are in body coordinates and name each part's
    // top-left corner, anchor (0, 1). The z-orders put the eyes (7) over the head (6) and the
    // mouth (10) over both.
    for (const Expected& e : {Expected{cat->getHeadSprite(), {3, 313}, 6}, Expected{cat->getEyeSprite(), {38, 235}, 7},
                              Expected{cat->getMouthSprite(), {73, 192}, 10}}) {
        EXPECT_EQ(e.sprite->getParent(), body) << pictureOf(e.sprite);
        EXPECT_EQ(e.sprite->getPosition(), e.position) << pictureOf(e.sprite);
        EXPECT_EQ(e.sprite->getAnchorPoint(), engine::Vec2(0, 1)) << pictureOf(e.sprite);
        EXPECT_EQ(e.sprite->getZOrder(), e.z) << pictureOf(e.sprite);
    }
    EXPECT_EQ(body->getChildByTag(8000), cat->getMouthSprite());
    // Optional parts have no sprite until their first choice.
    EXPECT_EQ(cat->getCoatSprite(), nullptr);
    EXPECT_EQ(cat->getAccessoriesSprite(), nullptr);
    EXPECT_EQ(cat->getHeadwearSprite(), nullptr);
    // Before a category has been opened the index is -100, which no real category (0 to 5) can
    // equal.
    EXPECT_EQ(cat->getCategoryIndex(), -100);
}

TEST_F(CatDecorate, AStoredCatIsRebuiltFromThePlayRecord)
{
    // These come from set 2, while body type 10003 would start with set 1, so the test can tell a
    // rebuilt cat from a fresh one.
    record->setAnim("cat_xzt_msh_msh2_5.png");
    record->setHead("cat_xzt_msq_msq2_5.png");
    record->setEye("cat_xzt_tkt_tkt_12.png");
    Cat_DecorateScene* cat = enter(10003);
    EXPECT_EQ(pictureOf(cat->getBodySprite()), "cat_xzt_msh_msh2_5.png");
    EXPECT_EQ(pictureOf(cat->getHeadSprite()), "cat_xzt_msq_msq2_5.png");
    EXPECT_EQ(pictureOf(cat->getEyeSprite()), "cat_xzt_tkt_tkt_12.png");
    // Entering must not write the starting pictures over a stored choice.
    EXPECT_EQ(record->getAnim(), "cat_xzt_msh_msh2_5.png");
}

TEST_F(CatDecorate, ABodyChoiceBringsTheMatchingHead)
{
    Cat_DecorateScene* cat = enter(10005);
    // Items count from 0 and pictures from 1, so item 3 of set 3 is msh3_4, and the head takes the
    // same set and number.
    choose(cat, 70001, 3);
    EXPECT_EQ(pictureOf(cat->getBodySprite()), "cat_xzt_msh_msh3_4.png");
    EXPECT_EQ(pictureOf(cat->getHeadSprite()), "cat_xzt_msq_msq3_4.png");
    EXPECT_EQ(record->getAnim(), "cat_xzt_msh_msh3_4.png");
    EXPECT_EQ(record->getHead(), "cat_xzt_msq_msq3_4.png");
    EXPECT_EQ(record->peekEnterIndex(), 3);
    // The category index is the button's place in the row: 70001 gives 0.
    EXPECT_EQ(cat->getCategoryIndex(), 0);
    // Choosing closed the modal pop-up: category button, then item.
    EXPECT_EQ(findFirst<PopupSprite>(cat->getUiLayer()), nullptr);
    EXPECT_EQ(harness.effectCount("main_button.wav"), 1);
    EXPECT_EQ(harness.effectCount("sub_button.wav"), 1);
}

TEST_F(CatDecorate, EyesChangeOnTheirSprite)
{
    Cat_DecorateScene* cat = enter(10003);
    PopupSprite* popup = open(cat, 70002);
    ASSERT_NE(popup, nullptr);
    // Thirty eyes at four to a page fill seven pages and leave two for the eighth.
    EXPECT_EQ(popup->getPageCount(), 8);
    chooseItem(harness, popup, 29); // the last page holds two
    EXPECT_EQ(pictureOf(cat->getEyeSprite()), "cat_xzt_tkt_tkt_30.png");
    EXPECT_EQ(record->getEye(), "cat_xzt_tkt_tkt_30.png");
    EXPECT_EQ(record->peekEnterIndex(), 29);
}

TEST_F(CatDecorate, LastEyePageHoldsTwo)
{
    Cat_DecorateScene* cat = enter(10003);
    PopupSprite* popup = open(cat, 70002);
    ASSERT_NE(popup, nullptr);
    while (popup->getRightItem()->isVisible()) harness.tapNode(popup->getRightItem());
    // The right arrow hides on the last page, which ends the loop. Pages count from 0, so the
    // eighth is 7.
    EXPECT_EQ(popup->getCurrentPage(), 7);
    EXPECT_EQ(popup->getItemCountInPage(), 2);
    // The item array covers the current page only: entry 1 after 7 * 4 = 28 earlier eyes is item
    // 29, picture 30.
    engine::MenuItemImage* last = popup->getItemArray()->objectAtIndex(1);
    EXPECT_EQ(last->pictureFile(), "cat_sl_tkt_tkt_30.png");
    EXPECT_EQ(pictureOf(last->getSelectedImage()), "cat_sl_tkt_tkt_30.png") << "the same thumbnail when pressed";
}

// The optional parts: tag, thumbnails, picture prefix, place, z-order.
struct OptionalCase {
    const char* name;
    int tag;
    // Both prefixes stop before the number; the test adds the item index plus one and ".png".
    const char* thumbnailPrefix;
    const char* picturePrefix;
    engine::Vec2 position;
    int z;
    // The record's getter for this part, so that one test body can check three different fields.
    std::string (MaterialObj::*field)() const;
};

// Failures name the case, not its bytes.
void PrintTo(const OptionalCase& c, std::ostream* os) { *os << c.name; }

// Tags and picture names cross over here: 70004 leads to the pst pictures, kept as accessories,
// and 70005 to the tst pictures, kept as headwear.
const OptionalCase kOptionalCases[] = {
    {"Coat", 70003, "cat_sl_yst_yst_", "cat_xzt_yst_yst_", {3, 179}, 4, &MaterialObj::getCoat},
    {"AccessoriesFromTheTstButton", 70004, "cat_sl_pst_pst_", "cat_xzt_pst_pst_", {55, 198}, 5,
     &MaterialObj::getAccessories},
    {"HeadwearFromThePstButton", 70005, "cat_sl_tst_tst_", "cat_xzt_tst_tst_", {21, 320}, 8,
     &MaterialObj::getHeadwear},
};

class CatOptionalParts : public CatDecorate, public ::testing::WithParamInterface<OptionalCase> {};

TEST_P(CatOptionalParts, AppearOnTheFirstChoiceAndSwapAfter)
{
    const OptionalCase& c = GetParam();
    Cat_DecorateScene* cat = enter(10004);
    engine::Sprite* body = cat->getBodySprite();

    PopupSprite* popup = open(cat, c.tag);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPageCount(), 4) << "16 items";
    EXPECT_EQ(popup->getItemArray()->objectAtIndex(0)->pictureFile(), std::string(c.thumbnailPrefix) + "1.png");
    chooseItem(harness, popup, 5);
    harness.step();

    // Searching the body's children by prefix, rather than asking the scene for its sprite, also
    // catches a second sprite left on the body.
    auto parts = spritesWithPrefix(body, c.picturePrefix);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->pictureFile(), std::string(c.picturePrefix) + "6.png");
    EXPECT_EQ(parts[0]->getPosition(), c.position);
    EXPECT_EQ(parts[0]->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(parts[0]->getZOrder(), c.z);
    EXPECT_EQ((record->*c.field)(), std::string(c.picturePrefix) + "6.png");

    choose(cat, c.tag, 15);
    auto after = spritesWithPrefix(body, c.picturePrefix);
    ASSERT_EQ(after.size(), 1u) << "the second choice swaps the picture";
    // The same sprite object is kept and only its picture changes, so place, anchor and z-order
    // carry over.
    EXPECT_EQ(after[0], parts[0]);
    EXPECT_EQ(after[0]->pictureFile(), std::string(c.picturePrefix) + "16.png");
    EXPECT_EQ(after[0]->getPosition(), c.position);
    EXPECT_EQ((record->*c.field)(), std::string(c.picturePrefix) + "16.png");
    EXPECT_EQ(record->peekEnterIndex(), 15);
}

INSTANTIATE_TEST_SUITE_P(Cases, CatOptionalParts, ::testing::ValuesIn(kOptionalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatDecorate, AFilledCoatFieldWithoutASpriteIsAFirstChoice)
{
    record->setCoat("cat_xzt_yst_yst_2.png");
    Cat_DecorateScene* cat = enter(10003);
    // Body, head and eyes are rebuilt from the record, but the coat is not. The next choice
    // therefore has to go by the missing sprite, not by the filled field, to create one.
    EXPECT_EQ(cat->getCoatSprite(), nullptr);
    choose(cat, 70003, 0);
    ASSERT_NE(cat->getCoatSprite(), nullptr);
    EXPECT_EQ(cat->getCoatSprite()->getParent(), cat->getBodySprite());
    EXPECT_EQ(pictureOf(cat->getCoatSprite()), "cat_xzt_yst_yst_1.png");
}

TEST_F(CatDecorate, TheSixthCategoryIsBuiltButNothingOpensIt)
{
    Cat_DecorateScene* cat = enter(10003);
    CategoryArray* categories = cat->getCategoryArray();
    ASSERT_EQ(categories->count(), 6u);
    // Items per category, in index order; each item's part type must equal the index of its
    // category.
    const int counts[] = {6, 30, 16, 16, 16, 14};
    for (std::size_t i = 0; i < 6; ++i) {
        ASSERT_EQ(categories->objectAtIndex(i)->count(), static_cast<std::size_t>(counts[i])) << "category " << i;
        EXPECT_EQ(categories->objectAtIndex(i)->objectAtIndex(0)->getPartType(), static_cast<int>(i));
    }
    EXPECT_EQ(categories->objectAtIndex(5)->objectAtIndex(13)->getBigImageName(), "cat_xzt_ylt_ylt_14.png");
    engine::Scene* scene = engine::Director::instance()->getRunningScene();
    // The whole running scene is searched, not just the UI layer, so a button placed elsewhere
    // would be found as well.
    EXPECT_EQ(findTag(scene, 70006), nullptr);
    for (int tag = 70001; tag <= 70005; ++tag) EXPECT_NE(findTag(cat->getUiLayer(), tag), nullptr) << tag;
}

TEST_F(CatDecorate, CategoryButtonsSitWhereTheDesignPutsThem)
{
    Cat_DecorateScene* cat = enter(10003);
    // Three buttons in the upper row and two in the lower, in tag order. The comparison allows
    // 0.01 because places such as 220.8 have no exact float value.
    const engine::Vec2 centres[] = {{220.8f, 252.8f}, {309.6f, 252.8f}, {396, 252.8f}, {264, 160}, {360, 160}};
    for (int i = 0; i < 5; ++i) {
        engine::Node* button = findTag(cat->getUiLayer(), 70001 + i);
        ASSERT_NE(button, nullptr);
        EXPECT_NEAR(button->getPosition().x, centres[i].x, 0.01) << 70001 + i;
        EXPECT_NEAR(button->getPosition().y, centres[i].y, 0.01) << 70001 + i;
    }
    EXPECT_NEAR(cat->getDoneItem()->getPosition().x, 302.4, 0.01);
    EXPECT_NEAR(cat->getDoneItem()->getPosition().y, 89.6, 0.01);
    EXPECT_EQ(cat->getDoneItem()->getParent()->getZOrder(), -2);
}

TEST_F(CatDecorate, TheMouthAnimatesAtRandomRests)
{
    const MouthRests rests = distinctMouthRests();
    // The seed is set before the scene is built, so that random numbers drawn from entry onwards
    // follow the sequence the expected rests belong to.
    srand48(rests.seed);
    Cat_DecorateScene* cat = enter(10003);
    expectMouthCycles(harness, cat->getMouthSprite(), rests);
}

TEST_F(CatDecorate, DoneSlidesTheDressedCatToTheBackgroundScene)
{
    Cat_DecorateScene* cat = enter(10003);
    choose(cat, 70003, 2);
    // This reference keeps the body alive across the scene change, so it can still be compared and
    // measured afterwards.
    engine::Ref<engine::Sprite> body(cat->getBodySprite());
    const std::size_t parts = body->getChildrenCount();
    // Noted before the tap, to compare with the place after the slide.
    const engine::Vec2 onScreen = body->convertToWorldSpace({0, 0});
    // Recording starts after enter(), so the list holds only what the done button asks for.
    recordScenes();

    harness.tapNode(cat->getDoneItem());

    // One sound from the coat's category button and one from done.
    EXPECT_EQ(harness.effectCount("main_button.wav"), 2);
    ASSERT_EQ(requestedScenes.size(), 1u);
    auto* slide = dynamic_cast<engine::TransitionSlideInR*>(requestedScenes[0].get());
    ASSERT_NE(slide, nullptr);
    EXPECT_FLOAT_EQ(slide->getDuration(), 0.5f);
    auto* next = findFirst<Cat_ChangeBackgroundScene>(slide->getInScene());
    ASSERT_NE(next, nullptr);
    // The very same sprite is handed over, not a copy, and already when the slide is requested.
    EXPECT_EQ(next->getCat(), body.get());
    EXPECT_EQ(body->getChildrenCount(), parts) << "every part goes along";
    EXPECT_EQ(spritesWithPrefix(body.get(), "cat_xzt_yst_yst_3").size(), 1u);

    // Longer than the 0.5 second slide, so the background scene is the running one by now.
    harness.advance(0.6f);
    EXPECT_EQ(runningLayer<Cat_ChangeBackgroundScene>(), next);
    EXPECT_EQ(body->convertToWorldSpace({0, 0}), onScreen) << "the cat stays where it was";
}

} // namespace
