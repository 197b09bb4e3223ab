// The cat decorate scene: the five categories, where the parts sit, the
// mouth, and the hand-over to the background scene (body types and the
// optional parts, which every animal shares: tests/game/scenes/animals/DecorateScenes.test.cpp).
#include "DressupTestSupport.h"
#include "scenes/decorate/Cat_ChangeBackgroundScene.h"
#include "scenes/decorate/Cat_DecorateScene.h"

using namespace dressuptest;

namespace {

// Builds the cat decorate scene from the play record, dresses the cat through the category pop-ups
// and compares the sprites with what the record then holds. enter() writes game and body type
// before calling the factory, since the scene reads them while it is built; a test that wants a
// stored cat fills further fields before enter(). open() and choose() go through the real buttons,
// so sounds, paging and closing are exercised too. The last test follows the finished cat into the
// background scene.
class CatDecorate : public DressupTest {
protected:
    // Runs a cat decorate scene for body type `eachType`.
    Cat_DecorateScene* enter(int eachType)
    {
        MaterialObj::getInstance()->setGameType(GameTypeCat);
        MaterialObj::getInstance()->setEachType(eachType);
        engine::Scene* scene = Cat_DecorateScene::scene();
        EXPECT_NE(scene, nullptr);
        harness.runScene(scene);
        return findFirst<Cat_DecorateScene>(scene);
    }

    PopupSprite* open(Cat_DecorateScene* cat, int tag)
    {
        engine::Node* button = findTag(cat->getUiLayer(), tag);
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns a pointer. The null check below then keeps a missing button from being
        // tapped.
        EXPECT_NE(button, nullptr) << "button " << tag;
        return button ? openCategory(harness, button, cat->getUiLayer()) : nullptr;
    }

    // Opens the category of `tag` and chooses item `index`.
    void choose(Cat_DecorateScene* cat, int tag, int index)
    {
        PopupSprite* popup = open(cat, tag);
        ASSERT_NE(popup, nullptr) << "no pop-up for " << tag;
        chooseItem(harness, popup, index);
        // Lets the pop-up leave the layer before a test searches for it or opens another one.
        harness.step();
    }

    MaterialObj* record = MaterialObj::getInstance();
};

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
    // The parts are children of the body, so these positions are in the body's own space, measured
    // to each part's top left corner (anchor 0, 1). The z values stack the head under the eyes and
    // the eyes under the mouth.
    for (const Expected& e : {Expected{cat->getHeadSprite(), {3, 313}, 6}, Expected{cat->getEyeSprite(), {38, 235}, 7},
                              Expected{cat->getMouthSprite(), {73, 192}, 10}}) {
        EXPECT_EQ(e.sprite->getParent(), body) << pictureOf(e.sprite);
        EXPECT_EQ(e.sprite->getPosition(), e.position) << pictureOf(e.sprite);
        EXPECT_EQ(e.sprite->getAnchorPoint(), engine::Vec2(0, 1)) << pictureOf(e.sprite);
        EXPECT_EQ(e.sprite->getZOrder(), e.z) << pictureOf(e.sprite);
    }
    // Later scenes receive only the body and find the mouth again by this tag, so the tag has to
    // stay 8000.
    EXPECT_EQ(body->getChildByTag(8000), cat->getMouthSprite());
    // Coat, accessories and headwear have no sprite until one is chosen, so code that uses these
    // getters must expect null.
    EXPECT_EQ(cat->getCoatSprite(), nullptr);
    EXPECT_EQ(cat->getAccessoriesSprite(), nullptr);
    EXPECT_EQ(cat->getHeadwearSprite(), nullptr);
    // -100 marks that no category has been opened yet; real categories count from 0.
    EXPECT_EQ(cat->getCategoryIndex(), -100);
}

TEST_F(CatDecorate, AStoredCatIsRebuiltFromThePlayRecord)
{
    // These pictures belong to the msh2 set, while enter() asks for body type 10003. Finding them
    // on the sprites shows that a stored cat wins over the starting pictures, and that building
    // the scene does not overwrite the record.
    record->setAnim("cat_xzt_msh_msh2_5.png");
    record->setHead("cat_xzt_msq_msq2_5.png");
    record->setEye("cat_xzt_tkt_tkt_12.png");
    Cat_DecorateScene* cat = enter(10003);
    EXPECT_EQ(pictureOf(cat->getBodySprite()), "cat_xzt_msh_msh2_5.png");
    EXPECT_EQ(pictureOf(cat->getHeadSprite()), "cat_xzt_msq_msq2_5.png");
    EXPECT_EQ(pictureOf(cat->getEyeSprite()), "cat_xzt_tkt_tkt_12.png");
    EXPECT_EQ(record->getAnim(), "cat_xzt_msh_msh2_5.png");
}

TEST_F(CatDecorate, ABodyChoiceBringsTheMatchingHead)
{
    Cat_DecorateScene* cat = enter(10005);
    // Body type 10005 offers the msh3 set, and index 3 is its picture 4. The head is never chosen
    // by itself: it follows with the same set and number, in the sprite as well as in the record.
    choose(cat, 70001, 3);
    EXPECT_EQ(pictureOf(cat->getBodySprite()), "cat_xzt_msh_msh3_4.png");
    EXPECT_EQ(pictureOf(cat->getHeadSprite()), "cat_xzt_msq_msq3_4.png");
    EXPECT_EQ(record->getAnim(), "cat_xzt_msh_msh3_4.png");
    EXPECT_EQ(record->getHead(), "cat_xzt_msq_msq3_4.png");
    EXPECT_EQ(record->peekEnterIndex(), 3);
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
    // 30 eyes at four a page give seven full pages and an eighth with two. Index 29 is 7 * 4 + 1,
    // the second item of that last page.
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
    // Pages count from 0, so the eighth page is number 7.
    EXPECT_EQ(popup->getCurrentPage(), 7);
    EXPECT_EQ(popup->getItemCountInPage(), 2);
    engine::MenuItemImage* last = popup->getItemArray()->objectAtIndex(1);
    EXPECT_EQ(last->pictureFile(), "cat_sl_tkt_tkt_30.png");
    EXPECT_EQ(pictureOf(last->getSelectedImage()), "cat_sl_tkt_tkt_30.png") << "the same thumbnail when pressed";
}

TEST_F(CatDecorate, TheSixthCategoryIsBuiltButNothingOpensIt)
{
    Cat_DecorateScene* cat = enter(10003);
    CategoryArray* categories = cat->getCategoryArray();
    ASSERT_EQ(categories->count(), 6u);
    // Item counts in category order: body, eyes, coat, accessories, headwear and entertainment.
    // The position in this list must equal the part type stored in the items.
    const int counts[] = {6, 30, 16, 16, 16, 14};
    for (std::size_t i = 0; i < 6; ++i) {
        // An ASSERT, because the next line reads item 0 and must not do so in an empty category.
        ASSERT_EQ(categories->objectAtIndex(i)->count(), static_cast<std::size_t>(counts[i])) << "category " << i;
        EXPECT_EQ(categories->objectAtIndex(i)->objectAtIndex(0)->getPartType(), static_cast<int>(i));
    }
    EXPECT_EQ(categories->objectAtIndex(5)->objectAtIndex(13)->getBigImageName(), "cat_xzt_ylt_ylt_14.png");
    engine::Scene* scene = engine::Director::instance()->getRunningScene();
    // The whole running scene is searched, not just the UI layer, so a button placed on another
    // layer would be noticed too.
    EXPECT_EQ(findTag(scene, 70006), nullptr);
    for (int tag = 70001; tag <= 70005; ++tag) EXPECT_NE(findTag(cat->getUiLayer(), tag), nullptr) << tag;
}

TEST_F(CatDecorate, CategoryButtonsSitWhereTheDesignPutsThem)
{
    Cat_DecorateScene* cat = enter(10003);
    const engine::Vec2 centres[] = {{220.8f, 252.8f}, {309.6f, 252.8f}, {396, 252.8f}, {264, 160}, {360, 160}};
    for (int i = 0; i < 5; ++i) {
        engine::Node* button = findTag(cat->getUiLayer(), 70001 + i);
        ASSERT_NE(button, nullptr);
        // Compared with a small tolerance, since the places are floating-point values that need
        // not match to the last bit.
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
    // Seeded before the scene exists, so that its first random rest is already the expected one.
    srand48(rests.seed);
    Cat_DecorateScene* cat = enter(10003);
    expectMouthCycles(harness, cat->getMouthSprite(), rests);
}

TEST_F(CatDecorate, DoneSlidesTheDressedCatToTheBackgroundScene)
{
    Cat_DecorateScene* cat = enter(10003);
    // The coat goes on before the children are counted, so the count taken below includes a part
    // that was added by choice.
    choose(cat, 70003, 2);
    engine::Ref<engine::Sprite> body(cat->getBodySprite());
    const std::size_t parts = body->getChildrenCount();
    // Taken before the tap, because the tap moves the body to another scene at once.
    const engine::Vec2 onScreen = body->convertToWorldSpace({0, 0});
    recordScenes();

    harness.tapNode(cat->getDoneItem());

    // One sound came from the coat category's button, the other from the done button.
    EXPECT_EQ(harness.effectCount("main_button.wav"), 2);
    ASSERT_EQ(requestedScenes.size(), 1u);
    auto* slide = dynamic_cast<engine::TransitionSlideInR*>(requestedScenes[0].get());
    ASSERT_NE(slide, nullptr);
    EXPECT_FLOAT_EQ(slide->getDuration(), 0.5f);
    auto* next = findFirst<Cat_ChangeBackgroundScene>(slide->getInScene());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getCat(), body.get());
    EXPECT_EQ(body->getChildrenCount(), parts) << "every part goes along";
    // The prefix leaves out the file ending, yet it can only match coat 3, since the 16 coats
    // include no number from 30 to 39.
    EXPECT_EQ(spritesWithPrefix(body.get(), "cat_xzt_yst_yst_3").size(), 1u);

    // The position is compared only after the 0.5 second slide has ended, because the incoming
    // scene is displaced while it slides.
    harness.advance(0.6f);
    EXPECT_EQ(runningLayer<Cat_ChangeBackgroundScene>(), next);
    EXPECT_EQ(body->convertToWorldSpace({0, 0}), onScreen) << "the cat stays where it was";
}

} // namespace
