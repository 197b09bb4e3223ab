// A whole play of the cat, by taps only: start scene, body type, the five
// categories, entertainment and background, a saved picture, and back to
// the start scene, whose gallery then shows the picture.
#include "DressupTestSupport.h"
#include "bridge/ZVSharers.h"
#include "scenes/decorate/Cat_ChangeBackgroundScene.h"
#include "scenes/decorate/Cat_DecorateScene.h"
#include "scenes/display/Cat_DisplayScene.h"
#include "scenes/start/StartScene.h"

#include <filesystem>

using namespace dressuptest;

namespace {

// Plays one whole game through the real scenes, with every choice made by a tap and the results
// read from the shared MaterialObj record. The order of steps is fixed: each tap works on the
// scene that the tap before it brought up, and time is advanced so that a slide or fade ends
// before the next scene is looked up. The same cat sprite is followed from the decorate scene to
// the display scene, and the record is expected to be empty again at the end.
class CatPlayThrough : public DressupTest {
protected:
    engine::Scene* running() const { return engine::Director::instance()->getRunningScene(); }

    // Taps the node tagged `tag` in the running scene and lets a slide finish.
    void tapTagAndSettle(int tag, float seconds = 0.7f)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so later steps
        // still run and may fail as well.
        engine::Node* node = findTag(running(), tag);
        ASSERT_NE(node, nullptr) << "no node tagged " << tag;
        ASSERT_TRUE(node->isVisibleOnStage()) << "node " << tag << " is hidden";
        harness.tapNode(node);
        harness.advance(seconds);
    }

    void chooseInCategory(engine::Node* button, engine::Node* uiLayer, int index)
    {
        PopupSprite* popup = openCategory(harness, button, uiLayer);
        ASSERT_NE(popup, nullptr);
        chooseItem(harness, popup, index);
        harness.step();
    }
};

TEST_F(CatPlayThrough, FromTheStartSceneToASavedPictureAndBack)
{
    harness.runScene(StartScene::scene());
    harness.advance(2.5f); // the opening animation of the first visit

    tapTagAndSettle(20000); // the cat
    EXPECT_EQ(MaterialObj::getInstance()->getGameType(), GameTypeCat);
    // Tag 10004 selects the msh2 pictures, so the decorate scene below opens with msh2_1.
    tapTagAndSettle(10004); // body type 2

    auto* decorate = runningLayer<Cat_DecorateScene>();
    ASSERT_NE(decorate, nullptr);
    EXPECT_EQ(MaterialObj::getInstance()->getAnim(), "cat_xzt_msh_msh2_1.png");
    for (int category = 0; category < 5; ++category) {
        SCOPED_TRACE("category " + std::to_string(category));
        // Indexes count from 0 and picture numbers from 1: category 0 takes index 1 and stores
        // msh2_2, category 4 takes index 5 and stores tst_6. A different index for each category
        // shows up any mix-up between the fields.
        chooseInCategory(findTag(decorate->getUiLayer(), 70001 + category), decorate->getUiLayer(), category + 1);
    }
    EXPECT_EQ(MaterialObj::getInstance()->getAnim(), "cat_xzt_msh_msh2_2.png");
    EXPECT_EQ(MaterialObj::getInstance()->getEye(), "cat_xzt_tkt_tkt_3.png");
    EXPECT_EQ(MaterialObj::getInstance()->getCoat(), "cat_xzt_yst_yst_4.png");
    EXPECT_EQ(MaterialObj::getInstance()->getAccessories(), "cat_xzt_pst_pst_5.png");
    EXPECT_EQ(MaterialObj::getInstance()->getHeadwear(), "cat_xzt_tst_tst_6.png");
    // Holding a reference keeps the sprite valid while it moves from scene to scene, so it can be
    // compared by pointer later.
    engine::Ref<engine::Sprite> cat(decorate->getBodySprite());
    const std::size_t parts = cat->getChildrenCount();

    harness.tapNode(decorate->getDoneItem());
    harness.advance(0.7f);
    auto* background = runningLayer<Cat_ChangeBackgroundScene>();
    ASSERT_NE(background, nullptr);
    chooseInCategory(background->getEntertainmentItem(), background->getUiLayer(), 12);
    chooseInCategory(background->getBackgroundItem(), background->getUiLayer(), 3);
    EXPECT_EQ(MaterialObj::getInstance()->getBackground(), "cat_xzt_bgt_bgt_4.png");
    // Only the entertainment item becomes a child of the cat; the background choice adds none.
    EXPECT_EQ(cat->getChildrenCount(), parts + 1);

    harness.tapNode(background->getDoneItem());
    harness.advance(0.7f);
    auto* display = runningLayer<Cat_DisplayScene>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->body(), cat.get());
    EXPECT_EQ(display->getBgLayer()->getBackgroundTexture()->fileName(), "cat_xzt_bgt_bgt_4.png");

    harness.tapNode(display->getSaveItem());
    EXPECT_TRUE(std::filesystem::exists(harness.writablePath() + "0.png"));
    ZVSharers::pictureDidSave(1); // the host reports the picture saved
    EXPECT_TRUE(harness.logged(">>>>>>pictureDidSave"));

    harness.tapNode(display->getBackItem());
    // Longer than the one-second fade back to the start scene.
    harness.advance(1.2f);
    ASSERT_NE(runningLayer<StartScene>(), nullptr);
    EXPECT_EQ(MaterialObj::getInstance()->getAnim(), "");
    harness.advance(0.5f);
    engine::Node* thumbnail = findTag(running(), 8000);
    ASSERT_NE(thumbnail, nullptr) << "the gallery shows picture 0";
    EXPECT_EQ(findTag(running(), 8001), nullptr);
}

} // namespace
