// The display scenes: the animal moved in and placed, the buttons, saving
// to "<n>.png", "screen.png", and the way back to the start scene.
#include "DressupTestSupport.h"
#include "bridge/ZVSharers.h"
#include "engine/scene/Action.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/services/Settings.h"
#include "scenes/decorate/Cat_DecorateScene.h"
#include "scenes/display/Bear_DisplayScene.h"
#include "scenes/display/Cat_DisplayScene.h"
#include "scenes/display/Dog_DisplayScene.h"
#include "scenes/display/Rabbit_DisplayScene.h"
#include "scenes/start/StartScene.h"
#include "uikit/QKUtilities.h"

#include <cstdlib>
#include <filesystem>

using namespace dressuptest;

namespace {

// Checks the four display scenes in two ways. A table-driven test gives each factory a small
// hand-made body and compares the placement, shadow, layers and buttons with that animal's row.
// The CatDisplay tests use a cat from a real decorate scene and follow what the buttons do: files
// written to the writable path, the picture number kept in Settings, and the reset of the play
// record on the way back. In both, the factory itself moves the body, so the body must have been
// built and the background stored in the record before it is called.
template <class T>
const DisplayScene* stageIn(engine::Scene* scene)
{
    // The result converts to the common base class, which lets the table hold one function pointer
    // type for all four scenes. It is null when the scene contains no T.
    return findFirst<T>(scene);
}

// What differs between the animals; whatever is not listed here must be the same for all four.
struct FamilyCase {
    const char* name;
    // Takes the body out of its current parent and returns the new scene, not yet running.
    engine::Scene* (*factory)(engine::Sprite*);
    const DisplayScene* (*stage)(engine::Scene*);
    engine::Vec2 body;
    const char* shadow;
    engine::Vec2 shadowAt;
    bool mouthMoves;
};

// Failures name the case, not its bytes.
void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.name; }

// Body and shadow are placed independently: the bear stands at x 259.2 with its shadow at 240, the
// rabbit at 240 with its shadow at 244.8. Only the cat's mouth is set moving again.
const FamilyCase kFamily[] = {
    {"Cat", &Cat_DisplayScene::scene, &stageIn<Cat_DisplayScene>, {240, 160}, "cat_ui_yyt.png", {240, 44.8f}, true},
    {"Dog", &Dog_DisplayScene::scene, &stageIn<Dog_DisplayScene>, {249.6f, 166.4f}, "dog_ui_yy.png", {249.6f, 48},
     false},
    {"Bear", &Bear_DisplayScene::scene, &stageIn<Bear_DisplayScene>, {259.2f, 160}, "bear_ui_yyt.png", {240, 48},
     false},
    {"Rabbit", &Rabbit_DisplayScene::scene, &stageIn<Rabbit_DisplayScene>, {240, 160}, "rabbit_ui_yyt_1.png",
     {244.8f, 51.2f}, false},
};

class DisplayFamily : public DressupTest, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(DisplayFamily, TakesOverTheAnimalAndPlacesIt)
{
    const FamilyCase& c = GetParam();
    // Stored before the factory call, which picks the background from the record. The same picture
    // serves all animals, so the check does not depend on the family.
    MaterialObj::getInstance()->setBackground("cat_xzt_bgt_bgt_2.png");

    // The previous scene: a body with parts, all of them animated.
    engine::Scene* previous = engine::Scene::create();
    engine::Layer* oldLayer = engine::Layer::create();
    previous->addChild(oldLayer);
    engine::Sprite* body = engine::Sprite::create("cat_xzt_msh_msh1_1.png");
    body->setPosition(96, 160);
    // A scale other than 1, so that a factory which resets it would be caught.
    body->setScale(0.9f);
    engine::Sprite* part = engine::Sprite::create("cat_xzt_yst_yst_1.png");
    engine::Sprite* mouth = engine::Sprite::create("cat_xzt_zbt_zbt_1.png");
    body->addChild(part, 4);
    // The tag matters: the cat scene finds the mouth among the body's children by 8000.
    body->addChild(mouth, 10, 8000);
    oldLayer->addChild(body, 1);
    harness.runScene(previous);
    // These actions never end by themselves, so a count of 0 further down can only mean that the
    // factory stopped them, on the parts as well as on the body.
    body->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
    part->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
    mouth->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
    harness.step();

    // Everything up to runScene near the end is checked on a scene that has only been built, which
    // shows that the take-over happens in the factory and not on entering.
    engine::Scene* scene = c.factory(body);
    ASSERT_NE(scene, nullptr);
    const DisplayScene* stage = c.stage(scene);
    ASSERT_NE(stage, nullptr);

    ASSERT_EQ(stage->body(), body);
    EXPECT_EQ(body->getParent(), stage->getAnimalLayer());
    EXPECT_EQ(oldLayer->getChildrenCount(), 0u) << "the body left the old scene at once";
    EXPECT_EQ(body->getTag(), 90000);
    EXPECT_EQ(body->getZOrder(), 3);
    EXPECT_NEAR(body->getPosition().x, c.body.x, 0.01);
    EXPECT_NEAR(body->getPosition().y, c.body.y, 0.01);
    EXPECT_FLOAT_EQ(body->getScale(), 0.9f) << "scale stays";
    EXPECT_EQ(part->getParent(), body);
    EXPECT_EQ(body->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(part->getNumberOfRunningActions(), 0u);
    // For the cat, the old rotation must have been replaced by the mouth cycle; a count of 2 would
    // mean that both were running.
    EXPECT_EQ(mouth->getNumberOfRunningActions(), c.mouthMoves ? 1u : 0u);

    auto shadows = spritesWithPrefix(stage->getAnimalLayer(), c.shadow);
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_NEAR(shadows[0]->getPosition().x, c.shadowAt.x, 0.01);
    EXPECT_NEAR(shadows[0]->getPosition().y, c.shadowAt.y, 0.01);
    EXPECT_EQ(shadows[0]->getZOrder(), 0);
    EXPECT_EQ(stage->getBgLayer()->getBackgroundTexture()->fileName(), "cat_xzt_bgt_bgt_2.png");

    // Layers in the scene: background, main, animal, right-top, right-bottom, left-bottom.
    const auto& layers = scene->getChildren();
    // The size is asserted first because the lines below index into the list. Index 1, the main
    // layer, is counted but not compared.
    ASSERT_EQ(layers.size(), 6u);
    EXPECT_EQ(layers[0].get(), stage->getBgLayer());
    EXPECT_EQ(layers[2].get(), stage->getAnimalLayer());
    EXPECT_EQ(layers[3].get(), stage->getRightTopLayer());
    EXPECT_EQ(layers[4].get(), stage->getRightBottomLayer());
    EXPECT_EQ(layers[5].get(), stage->getLeftBottomLayer());

    // Buttons: back and save on the right-top layer, e-mail and a hidden Facebook at the right bottom.
    struct Button {
        engine::MenuItemImage* item;
        engine::Layer* layer;
        engine::Vec2 at;
        bool visible;
        const char* picture;
    };
    for (const Button& b : {Button{stage->getBackItem(), stage->getRightTopLayer(), {393.6f, 275.2f}, true, "ui_button_back.png"},
                            Button{stage->getSaveItem(), stage->getRightTopLayer(), {86.4f, 275.2f}, true, "ui_button_save.png"},
                            Button{stage->getEmailItem(), stage->getRightBottomLayer(), {360, 32}, true, "ui_fxt2.png"},
                            Button{stage->getFacebookItem(), stage->getRightBottomLayer(), {432, 32}, false, "ui_fxt4.png"}}) {
        ASSERT_NE(b.item, nullptr) << b.picture;
        EXPECT_EQ(b.item->pictureFile(), b.picture);
        // The item's direct parent is the menu, and the menu's parent is the layer, hence two
        // steps up.
        EXPECT_EQ(b.item->getParent()->getParent(), b.layer) << b.picture;
        EXPECT_NEAR(b.item->getPosition().x, b.at.x, 0.01) << b.picture;
        EXPECT_NEAR(b.item->getPosition().y, b.at.y, 0.01) << b.picture;
        EXPECT_EQ(b.item->isVisible(), b.visible) << b.picture;
    }
    // No expectation follows: this part only makes sure that the scene can be entered and run for
    // 30 frames.
    harness.runScene(scene);
    harness.step(30);
}

INSTANTIATE_TEST_SUITE_P(Animals, DisplayFamily, ::testing::ValuesIn(kFamily),
                         [](const auto& info) { return std::string(info.param.name); });

// A cat dressed on its decorate scene, shown on the cat display scene.
class CatDisplay : public DressupTest {
protected:
    // Skips the background scene, which would otherwise store a default background, so the record
    // has to be given one by hand before enter() is called.
    void SetUp() override
    {
        MaterialObj* record = MaterialObj::getInstance();
        record->setGameType(GameTypeCat);
        record->setEachType(10003);
        engine::Scene* decorate = Cat_DecorateScene::scene();
        harness.runScene(decorate);
        // The reference keeps the cat alive once the decorate scene has been replaced.
        body = engine::Ref<engine::Sprite>(findFirst<Cat_DecorateScene>(decorate)->getBodySprite());
        record->setBackground("cat_xzt_bgt_bgt_4.png");
    }

    Cat_DisplayScene* enter()
    {
        engine::Scene* scene = Cat_DisplayScene::scene(body.get());
        harness.runScene(scene);
        return findFirst<Cat_DisplayScene>(scene);
    }

    bool saved(const std::string& name) const { return std::filesystem::exists(harness.writablePath() + name); }
    // Deleting the file makes a later saved() prove a new write instead of finding the old
    // picture. Removing a file that does not exist is no error.
    void forget(const std::string& name) const { std::filesystem::remove(harness.writablePath() + name); }

    engine::Ref<engine::Sprite> body;
};

TEST_F(CatDisplay, SavesNumberedPicturesAsTheHostReportsThem)
{
    Cat_DisplayScene* display = enter();
    ASSERT_NE(display, nullptr);
    // Without a stored number the pictures start at 0, so a key left over from another test would
    // shift every name below.
    ASSERT_FALSE(engine::Settings::shared()->hasKey("PICTURE"));

    harness.tapNode(display->getSaveItem());
    EXPECT_TRUE(saved("0.png"));
    EXPECT_FALSE(saved("1.png"));
    EXPECT_EQ(harness.effectCount("main_button.wav"), 1);

    // Not yet reported: the same number again, written anew.
    forget("0.png");
    harness.tapNode(display->getSaveItem());
    EXPECT_TRUE(saved("0.png"));
    EXPECT_FALSE(saved("1.png"));

    // The number moves on only with this report: the two saves before it both wrote 0.png, the one
    // after it writes 1.png.
    ZVSharers::pictureDidSave(1);
    harness.tapNode(display->getSaveItem());
    EXPECT_TRUE(saved("1.png"));
    EXPECT_FALSE(saved("2.png"));
    // Two pictures now exist, but the second has not been reported, so the stored number is still
    // 1.
    EXPECT_EQ(engine::Settings::shared()->getIntegerForKey("PICTURE"), 1) << "the scene itself never counts";
}

// The largest difference of the red, green and blue values of a pixel.
int colourDistance(const engine::Image& a, const engine::Image& b, engine::Vec2 at)
{
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    // Four bytes a pixel, row by row: the point (10, 2) in an image 480 wide starts at (2 * 480 +
    // 10) * 4 = 3880. Each image uses its own width, but nothing checks the range, so the point
    // must lie inside both.
    const std::size_t offsetA = (static_cast<std::size_t>(y) * a.width() + x) * 4;
    const std::size_t offsetB = (static_cast<std::size_t>(y) * b.width() + x) * 4;
    int worst = 0;
    // Stops before the fourth byte, so alpha does not count. For (200, 10, 10) against (190, 60,
    // 10) the differences are 10, 50 and 0, and the result is 50.
    for (std::size_t c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(static_cast<int>(a.data()[offsetA + c]) - static_cast<int>(b.data()[offsetB + c])));
    return worst;
}

TEST_F(CatDisplay, TheSavedPictureHoldsBackgroundAndAnimalButNoButton)
{
    Cat_DisplayScene* display = enter();
    ASSERT_NE(display, nullptr);
    const DisplayScene& stage = *display;
    // Placeholder textures would make the colour limits below meaningless, so the test stops here
    // when the artwork is not there.
    ASSERT_FALSE(stage.getBgLayer()->getBackgroundTexture()->isPlaceholder())
        << "this test compares real pictures: it needs the generated artwork (DRESSUP_ASSET_DIR)";
    harness.step();

    // Draws a fresh frame and reads it back before the tap, giving the screen with its buttons to
    // compare with the saved file.
    engine::Director::instance()->drawScene();
    const engine::Image window = harness.device()->readPixels();
    harness.tapNode(stage.getSaveItem());

    // The background alone, as the reference for the places where no animal stands.
    auto* onlyBackground = engine::Array<engine::Node>::create();
    // Written by the same kind of layer capture but with one layer only, so differences from the
    // saved picture come from the layers left out and not from another way of drawing.
    onlyBackground->addObject(stage.getBgLayer());
    QKUtilities::saveScreenToFile("background-only.png", onlyBackground);

    engine::Image picture, background;
    ASSERT_TRUE(picture.loadFromFile(harness.writablePath() + "0.png"));
    ASSERT_TRUE(background.loadFromFile(harness.writablePath() + "background-only.png"));
    // The checks below use window points directly as pixel positions, so the picture must have
    // exactly this size.
    ASSERT_EQ(picture.width(), 480);
    ASSERT_EQ(picture.height(), 320);

    for (engine::Node* button : {static_cast<engine::Node*>(stage.getSaveItem()), static_cast<engine::Node*>(stage.getBackItem()),
                                 static_cast<engine::Node*>(stage.getEmailItem())}) {
        const engine::Vec2 at = harness.windowPointOf(button);
        // Both comparisons are needed: the first proves that a button really is drawn at this
        // point, the second that the saved picture shows plain background there. Without the
        // first, a button that was never drawn would pass. The limit of 2 leaves room for
        // rounding.
        EXPECT_GT(colourDistance(window, picture, at), 40) << "the button shows on screen";
        EXPECT_LE(colourDistance(picture, background, at), 2) << "but not in the picture";
    }
    const engine::Vec2 cat = harness.windowPointOf(body.get());
    EXPECT_GT(colourDistance(picture, background, cat), 40) << "the cat is in the picture";
    auto shadows = spritesWithPrefix(stage.getAnimalLayer(), "cat_ui_yyt.png");
    ASSERT_EQ(shadows.size(), 1u);
    const engine::Vec2 shadow = harness.windowPointOf(shadows[0]);
    // The shadow needs to change the background by more than 10 only, where the cat needs more
    // than 40.
    EXPECT_GT(colourDistance(picture, background, shadow), 10) << "and so is its shadow";
}

TEST_F(CatDisplay, EveryShareWritesScreenPngAnew)
{
    Cat_DisplayScene* display = enter();
    ASSERT_NE(display, nullptr);
    harness.tapNode(display->getEmailItem());
    EXPECT_TRUE(saved("screen.png"));
    // Every share uses the same file name, so the file is deleted in between to show that it is
    // written again.
    forget("screen.png");
    harness.tapNode(display->getEmailItem());
    EXPECT_TRUE(saved("screen.png"));
    forget("screen.png");

    // The hidden Facebook button takes no tap; its call-back still writes the file.
    harness.tapNode(display->getFacebookItem());
    EXPECT_FALSE(saved("screen.png"));
    // Called directly and with a null sender, so the call-back must not rely on the item that was
    // tapped.
    display->facebookClickCallBack(nullptr);
    EXPECT_TRUE(saved("screen.png"));
    EXPECT_FALSE(saved("0.png")) << "sharing is not saving";
    // Two e-mail taps and the direct call make three; the tap on the hidden button played nothing.
    EXPECT_EQ(harness.effectCount("main_button.wav"), 3);
}

TEST_F(CatDisplay, TheMouthRunsAgain)
{
    const MouthRests rests = distinctMouthRests();
    // Set before enter(), since the display scene starts the mouth, and with it the random rests,
    // while it is being set up.
    srand48(rests.seed);
    Cat_DisplayScene* display = enter();
    ASSERT_NE(display, nullptr);
    engine::Node* mouth = body->getChildByTag(8000);
    ASSERT_NE(mouth, nullptr);
    // The cycle of the decorate scene must not go on beside the new one, or the rests of the two
    // would mix.
    EXPECT_EQ(mouth->getNumberOfRunningActions(), 1u);
    expectMouthCycles(harness, mouth, rests);
}

TEST_F(CatDisplay, BackFadesToANewStartSceneAndResetsThePlay)
{
    Cat_DisplayScene* display = enter();
    ASSERT_NE(display, nullptr);
    // Set to true so that the check further down can tell a field that is kept from one that is
    // cleared: the flag has to survive the reset of the play.
    MaterialObj::getInstance()->setIsChange(true);
    // Started after enter(), so that the list holds only the scene requested by the back button.
    recordScenes();

    harness.tapNode(display->getBackItem());

    EXPECT_EQ(harness.effectCount("main_button.wav"), 1);
    ASSERT_EQ(requestedScenes.size(), 1u);
    auto* fade = dynamic_cast<engine::TransitionFade*>(requestedScenes[0].get());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    EXPECT_EQ(fade->getColor(), (engine::Color3B{0, 0, 0}));
    EXPECT_NE(findFirst<StartScene>(fade->getInScene()), nullptr);

    // Checked before any time passes: the record is cleared by the tap itself and not when the
    // fade ends. A cleared index is -1, because 0 would be a real choice.
    MaterialObj* record = MaterialObj::getInstance();
    EXPECT_EQ(record->getGameType(), 0);
    EXPECT_EQ(record->getEachType(), 0);
    EXPECT_EQ(record->getBackground(), "");
    EXPECT_EQ(record->getAnim(), "");
    EXPECT_EQ(record->peekEnterIndex(), -1);
    EXPECT_TRUE(record->getIsChange());

    // 0.9 seconds is just short of the one-second fade and the further 0.2 goes past it, so the
    // two checks enclose the moment of change. The additional step gives the director a frame to
    // make the start scene the running one.
    harness.advance(0.9f);
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(engine::Director::instance()->getRunningScene()), nullptr)
        << "still fading";
    harness.advance(0.2f);
    harness.step();
    EXPECT_NE(findFirst<StartScene>(engine::Director::instance()->getRunningScene()), nullptr);
}

} // namespace
