// The cat background scene: the cat moved in, entertainment items in front
// or behind, the background choice stored, the hand-over to the display scene.
#include "DressupTestSupport.h"
#include "scenes/decorate/Cat_ChangeBackgroundScene.h"
#include "scenes/decorate/Cat_DecorateScene.h"
#include "scenes/display/Cat_DisplayScene.h"

using namespace dressuptest;

namespace {

// Brings a cat from a real decorate scene into the background scene and checks what arrives, what
// each choice changes and what is passed on. SetUp builds and runs the decorate scene and keeps
// its body; enter() hands that body to the scene factory, and choose() then works through the
// category pop-ups. The steps depend on this order, because the factory takes the cat out of its
// old scene. Results are read both from the sprites and from the shared play record.
class CatBackground : public DressupTest {
protected:
    // A decorate scene first, then the background scene made from its cat.
    void SetUp() override
    {
        // The record has to be filled before the factory call, because the decorate scene is built
        // from it.
        record->setGameType(GameTypeCat);
        record->setEachType(10004);
        engine::Scene* decorate = Cat_DecorateScene::scene();
        harness.runScene(decorate);
        auto* decorateLayer = findFirst<Cat_DecorateScene>(decorate);
        ASSERT_NE(decorateLayer, nullptr);
        body = engine::Ref<engine::Sprite>(decorateLayer->getBodySprite());
        // Measured now, while the cat still stands in the decorate scene; once the next factory
        // has run, this place can no longer be read.
        catOnDecorateScene = body->convertToWorldSpace({0, 0});
    }

    Cat_ChangeBackgroundScene* enter()
    {
        engine::Scene* scene = Cat_ChangeBackgroundScene::scene(body.get());
        EXPECT_NE(scene, nullptr);
        // Read between the factory and runScene, so it proves that building the scene already
        // stores the default background, before the scene is ever shown.
        backgroundAtFactory = record->getBackground();
        harness.runScene(scene);
        return findFirst<Cat_ChangeBackgroundScene>(scene);
    }

    void choose(Cat_ChangeBackgroundScene* scene, int tag, int index)
    {
        engine::Node* button = findTag(scene->getUiLayer(), tag);
        ASSERT_NE(button, nullptr);
        PopupSprite* popup = openCategory(harness, button, scene->getUiLayer());
        ASSERT_NE(popup, nullptr);
        chooseItem(harness, popup, index);
        // Gives the closed pop-up a frame to go, so that the next choice finds only its own.
        harness.step();
    }

    MaterialObj* record = MaterialObj::getInstance();
    engine::Ref<engine::Sprite> body;
    engine::Vec2 catOnDecorateScene;
    std::string backgroundAtFactory;
};

TEST_F(CatBackground, TheCatArrivesWhereItStoodOnTheDefaultBackground)
{
    Cat_ChangeBackgroundScene* scene = enter();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(backgroundAtFactory, "cat_xzt_bgt_bgt_1.png");
    EXPECT_EQ(scene->getBgLayer()->getBackgroundTexture()->fileName(), "cat_xzt_bgt_bgt_1.png");
    ASSERT_EQ(scene->getCat(), body.get());
    EXPECT_EQ(body->getParent(), scene->getLeftBottomLayer());
    EXPECT_EQ(body->getTag(), 90000);
    EXPECT_EQ(body->getZOrder(), 3);
    EXPECT_EQ(body->getPosition(), engine::Vec2(96, 160));
    // The local position alone would not show a shifted layer; comparing world positions proves
    // that the cat does not jump between the two scenes.
    EXPECT_EQ(body->convertToWorldSpace({0, 0}), catOnDecorateScene);
    // The shadow lies below the cat in the same layer.
    auto shadows = spritesWithPrefix(scene->getLeftBottomLayer(), "cat_ui_yyt.png");
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_EQ(shadows[0]->getPosition(), engine::Vec2(96, 44.8f));
    EXPECT_EQ(shadows[0]->getZOrder(), 0);
}

TEST_F(CatBackground, TheMouthAnimatesAgain)
{
    const MouthRests rests = distinctMouthRests();
    // The seed must be set before enter(), because the scene draws the random rests once it starts
    // the mouth. Seeding later would leave the expected rests out of step.
    srand48(rests.seed);
    Cat_ChangeBackgroundScene* scene = enter();
    ASSERT_NE(scene, nullptr);
    engine::Node* mouth = body->getChildByTag(8000);
    ASSERT_NE(mouth, nullptr);
    // The decorate scene had already started a cycle on this same mouth sprite; if it were not
    // stopped, the count would be 2.
    EXPECT_EQ(mouth->getNumberOfRunningActions(), 1u) << "only the new scene's cycle runs";
    expectMouthCycles(harness, mouth, rests);
}

TEST_F(CatBackground, ThirdBackgroundFillsTheScreenAndIsStored)
{
    Cat_ChangeBackgroundScene* scene = enter();
    choose(scene, 9001, 2);
    EXPECT_EQ(scene->getBgLayer()->getBackgroundTexture()->fileName(), "cat_xzt_bgt_bgt_3.png");
    EXPECT_EQ(record->getBackground(), "cat_xzt_bgt_bgt_3.png");
    // The record keeps the zero-based index 2, while the picture it names is number 3.
    EXPECT_EQ(record->peekEnterIndex(), 2);
}

// One choice and the place it must lead to; index is zero-based, position and z are those of the
// item on the cat's body.
struct EntertainmentCase {
    const char* name;
    int index;
    engine::Vec2 position;
    int z;
};

// Failures name the case, not its bytes.
void PrintTo(const EntertainmentCase& c, std::ostream* os) { *os << c.name; }

// The cases sit on both sides of the limit: index 11 (picture 12) is the last in front at z 9, and
// index 12 (picture 13) the first behind at z -1. The items behind also hang higher, at 141
// instead of 94.
const EntertainmentCase kEntertainmentCases[] = {
    {"FirstInFront", 0, {0, 94}, 9},
    {"EleventhInFront", 11, {0, 94}, 9},
    {"TwelfthBehind", 12, {0, 141}, -1},
    {"LastBehind", 13, {0, 141}, -1},
};

class CatEntertainment : public CatBackground, public ::testing::WithParamInterface<EntertainmentCase> {};

TEST_P(CatEntertainment, GoesInFrontOrBehindByIndex)
{
    const EntertainmentCase& c = GetParam();
    Cat_ChangeBackgroundScene* scene = enter();
    choose(scene, 9000, c.index);
    // The search goes by the shared prefix rather than the full name, so a wrong or additional
    // item would be found too.
    auto items = spritesWithPrefix(body.get(), "cat_xzt_ylt_ylt_");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->pictureFile(), "cat_xzt_ylt_ylt_" + std::to_string(c.index + 1) + ".png");
    EXPECT_EQ(items[0]->getPosition(), c.position);
    EXPECT_EQ(items[0]->getZOrder(), c.z);
    EXPECT_EQ(items[0]->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(record->getEntertainment(), items[0]->pictureFile());
    EXPECT_EQ(record->peekEnterIndex(), c.index);
}

INSTANTIATE_TEST_SUITE_P(Cases, CatEntertainment, ::testing::ValuesIn(kEntertainmentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatBackground, ASecondEntertainmentItemReplacesTheFirst)
{
    Cat_ChangeBackgroundScene* scene = enter();
    choose(scene, 9000, 1);
    // Index 1 belongs in front and index 12 behind, so the replacement also has to change sides.
    // One sprite must remain, and the scene's own pointer must lead to it.
    choose(scene, 9000, 12);
    auto items = spritesWithPrefix(body.get(), "cat_xzt_ylt_ylt_");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->pictureFile(), "cat_xzt_ylt_ylt_13.png");
    EXPECT_EQ(items[0], scene->getEntertainmentSprite());
}

TEST_F(CatBackground, AFilledEntertainmentFieldWithoutASpriteIsAFirstChoice)
{
    // The record names an item, yet the cat carries no sprite for it. The choice must therefore
    // cope with having nothing to remove, and end with the one new item.
    record->setEntertainment("cat_xzt_ylt_ylt_4.png");
    Cat_ChangeBackgroundScene* scene = enter();
    choose(scene, 9000, 6);
    auto items = spritesWithPrefix(body.get(), "cat_xzt_ylt_ylt_");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->pictureFile(), "cat_xzt_ylt_ylt_7.png");
}

TEST_F(CatBackground, CategoriesPageAsTheirSizesSay)
{
    Cat_ChangeBackgroundScene* scene = enter();
    PopupSprite* fun = openCategory(harness, scene->getEntertainmentItem(), scene->getUiLayer());
    ASSERT_NE(fun, nullptr);
    // The 14 items at four a page make 4 pages: three full ones and a last one with 14 - 12 = 2.
    // That page starts at index 12, which is thumbnail 13.
    EXPECT_EQ(fun->getPageCount(), 4);
    while (fun->getRightItem()->isVisible()) harness.tapNode(fun->getRightItem());
    EXPECT_EQ(fun->getItemCountInPage(), 2);
    EXPECT_EQ(fun->getItemArray()->objectAtIndex(0)->pictureFile(), "cat_sl_ylt_ylt_13.png");
    harness.tapNode(fun->getCloseMenu()->getChildren().at(0).get());
    harness.step();
    // The first pop-up must be gone before the second category is opened, or a search of the layer
    // could return the old one.
    ASSERT_EQ(findFirst<PopupSprite>(scene->getUiLayer()), nullptr);

    PopupSprite* backgrounds = openCategory(harness, scene->getBackgroundItem(), scene->getUiLayer());
    ASSERT_NE(backgrounds, nullptr);
    EXPECT_EQ(backgrounds->getPageCount(), 1);
    EXPECT_EQ(backgrounds->getItemCountInPage(), 4);
    // With a single page there is nowhere to turn, so both arrows stay hidden.
    EXPECT_FALSE(backgrounds->getLeftItem()->isVisible());
    EXPECT_FALSE(backgrounds->getRightItem()->isVisible());
    EXPECT_EQ(backgrounds->getItemArray()->objectAtIndex(3)->pictureFile(), "cat_sl_bgt_bgt_4.png");
}

TEST_F(CatBackground, DoneSlidesTheCatWithItsItemToTheDisplayScene)
{
    Cat_ChangeBackgroundScene* scene = enter();
    choose(scene, 9000, 4);
    recordScenes();
    // Opening the category has already played this sound, so the test compares with a count taken
    // just before the tap.
    const int soundsBefore = harness.effectCount("main_button.wav");
    harness.tapNode(scene->getDoneItem());

    EXPECT_EQ(harness.effectCount("main_button.wav"), soundsBefore + 1);
    ASSERT_EQ(requestedScenes.size(), 1u);
    auto* slide = dynamic_cast<engine::TransitionSlideInR*>(requestedScenes[0].get());
    ASSERT_NE(slide, nullptr);
    EXPECT_FLOAT_EQ(slide->getDuration(), 0.5f);
    auto* display = findFirst<Cat_DisplayScene>(slide->getInScene());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->body(), body.get());
    EXPECT_EQ(spritesWithPrefix(body.get(), "cat_xzt_ylt_ylt_5.png").size(), 1u);
    // Building the display scene moves the cat, so this scene's pointer must already be null while
    // the slide has yet to run.
    EXPECT_EQ(scene->getCat(), nullptr) << "the cat left this scene at once";
    // Slightly more than the slide's 0.5 seconds, after which the display scene itself is the
    // running one.
    harness.advance(0.6f);
    EXPECT_EQ(runningLayer<Cat_DisplayScene>(), display);
}

} // namespace
