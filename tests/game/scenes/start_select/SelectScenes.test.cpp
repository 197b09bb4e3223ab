// The four body-type selection scenes: layout, the body-type table, the
// scene change, and the rabbit's nudge.
#include "scenes/select/Bear_SelectBearScene.h"
#include "scenes/select/Cat_SelectCatScene.h"
#include "scenes/select/Dog_SelectDogScene.h"
#include "scenes/select/Rabbit_SelectRabbitScene.h"

#include "support/EngineHarness.h"
#include "ScenePeek.h"

#include "app/MaterialObj.h"
#include "engine/scene/MenuItem.h"
#include "uikit/QKBgLayer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A window wider than 3:2, so that the corners matter: fit scale 2.25, the
// right-bottom layer at (200, 0), the left-top layer at (0, 0).
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Both axes are tried against the 480 x 320 design and the smaller ratio wins: 720 / 320 = 2.25 is
// less than 1280 / 480 = 2.67. The design is then 1080 wide, which leaves the 200 spare pixels at
// the side.
constexpr float kFit = 2.25f;
constexpr float kFrame = 1.0f / 60;

// The values index kAnimalNames, so the two lists must keep the same order.
enum Animal { Cat, Dog, Bear, Rabbit };
const char* const kAnimalNames[] = {"Cat", "Dog", "Bear", "Rabbit"};

engine::Scene* makeScene(Animal animal)
{
    switch (animal) {
    case Cat: return Cat_SelectCatScene::scene();
    case Dog: return Dog_SelectDogScene::scene();
    case Bear: return Bear_SelectBearScene::scene();
    case Rabbit: return Rabbit_SelectRabbitScene::scene();
    }
    // Reached only for a value outside the enumerators; start() then reports the null scene.
    return nullptr;
}

// Window point (y up) of a design point of the right-bottom layer.
engine::Vec2 rightBottomPoint(float x, float y)
{
    // Cat button 10003 at (76.8, 89.6), for example, gives x = 200 + 172.8 = 372.8 and y = 201.6.
    return {kWidth - 480 * kFit + x * kFit, y * kFit};
}

class SelectSceneTest : public testing::Test {
protected:
    // MaterialObj is a singleton that outlives the fixture, so a body type stored by one test
    // would otherwise still be there in the next. The members are built before this body runs, so
    // the harness is already up.
    SelectSceneTest() { MaterialObj::getInstance()->reset(); }

    void start(Animal animal)
    {
        scene = makeScene(animal);
        // A failed ASSERT leaves only this helper, not the test that called it. The tests
        // therefore check what they look up next, and the peek functions return null for a null
        // scene.
        ASSERT_NE(scene, nullptr);
        harness.runScene(scene);
        // Taken after runScene, so that requests recorded while the scene was being started are
        // not counted as the result of a tap.
        requestsAtStart = recorder.scenes.size();
    }
    engine::MenuItemImage* button(int tag) const
    {
        // Null both when no node has the tag and when the tagged node is not an image item.
        return dynamic_cast<engine::MenuItemImage*>(peek::findByTag(scene, tag));
    }
    engine::Vec2 windowPosition(engine::Node* node) const
    {
        // A node's position is given in its parent's space, so the parent does the conversion. The
        // node must have a parent.
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    std::size_t requestsSinceStart() const { return recorder.scenes.size() - requestsAtStart; }

    // Keep the harness ahead of the recorder. Members are destroyed in reverse order, so the
    // recorder takes its observers off the director and the host and releases its scenes while the
    // harness still exists.
    testsupport::EngineHarness harness{kWidth, kHeight, false};
    peek::Recorder recorder;
    engine::Scene* scene = nullptr;
    std::size_t requestsAtStart = 0;
};

struct ButtonCase {
    Animal animal;
    int tag;
    const char* normal;
    const char* selected;
    engine::Vec2 design; // design points in the right-bottom layer
};

// The body-type table, in design points.
const ButtonCase kButtons[] = {
    {Cat, 10003, "cat_ui_xmst1_1.png", "cat_ui_xmst1_2.png", {76.8f, 89.6f}},
    {Cat, 10004, "cat_ui_xmst2_1.png", "cat_ui_xmst2_2.png", {163.2f, 224}},
    {Cat, 10005, "cat_ui_xmst3_1.png", "cat_ui_xmst3_2.png", {288, 137.6f}},
    {Cat, 10006, "cat_ui_xmst4_1.png", "cat_ui_xmst4_2.png", {408, 224}},
    {Dog, 10003, "dog_pzxz_pzxz_1.png", "dog_pzxz_pzxz_2.png", {76.8f, 137.6f}},
    {Dog, 10004, "dog_pzxz_pzxz_3.png", "dog_pzxz_pzxz_4.png", {177.6f, 227.2f}},
    {Dog, 10005, "dog_pzxz_pzxz_5.png", "dog_pzxz_pzxz_6.png", {288, 137.6f}},
    {Dog, 10006, "dog_pzxz_pzxz_7.png", "dog_pzxz_pzxz_8.png", {408, 227.2f}},
    {Bear, 10003, "bear_ui_xmst1_1.png", "bear_ui_xmst1_2.png", {76.8f, 256}},
    {Bear, 10004, "bear_ui_xmst2_1.png", "bear_ui_xmst2_2.png", {288, 256}},
    {Bear, 10005, "bear_ui_xmst3_1.png", "bear_ui_xmst3_2.png", {163.2f, 147.2f}},
    {Bear, 10006, "bear_ui_xmst4_1.png", "bear_ui_xmst4_2.png", {408, 147.2f}},
    {Rabbit, 10003, "rabbit_ui_tz1.png", "rabbit_ui_tz1.png", {57.6f, 115.2f}},
    {Rabbit, 10004, "rabbit_ui_tz3.png", "rabbit_ui_tz3.png", {163.2f, 144}},
    {Rabbit, 10005, "rabbit_ui_tz5.png", "rabbit_ui_tz5.png", {288, 144}},
    {Rabbit, 10006, "rabbit_ui_tz7.png", "rabbit_ui_tz7.png", {408, 128}},
};

// GoogleTest finds this overload by the argument's type and prints a failing case as, say, "Cat
// 10003" instead of raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << kAnimalNames[c.animal] << " " << c.tag; }

class BodyTypeButtons : public SelectSceneTest, public testing::WithParamInterface<ButtonCase> {};

// Each row is checked at rest first (images and place), then tapped. The tag itself is what gets
// stored as the body type, so changing a button's tag changes the stored value too.
TEST_P(BodyTypeButtons, TapStoresTheTagAndSlidesInTheDecorateScene)
{
    const ButtonCase& c = GetParam();
    start(c.animal);
    engine::MenuItemImage* item = button(c.tag);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->pictureFile(), c.normal);
    auto* pressed = dynamic_cast<engine::Sprite*>(item->getSelectedImage());
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->pictureFile(), c.selected);
    // The table is in design points and the node reports window pixels. The tolerance of 0.05
    // pixels is about 0.02 design points at this scale.
    const engine::Vec2 expected = rightBottomPoint(c.design.x, c.design.y);
    EXPECT_NEAR(windowPosition(item).x, expected.x, 0.05f);
    EXPECT_NEAR(windowPosition(item).y, expected.y, 0.05f);

    harness.tapNode(item);
    EXPECT_EQ(MaterialObj::getInstance()->getEachType(), c.tag);
    EXPECT_EQ(harness.effectCount("main_button.wav"), 1);
    // The game type is recorded by the start scene's animal buttons; choosing a body type must
    // leave it alone.
    EXPECT_EQ(MaterialObj::getInstance()->getGameType(), 0) << "the selection scene wrote the game type";
    // The rabbit asks for the next scene only after its nudge of about 0.6 s, so 0.7 s is enough
    // to see the request. The other three must have asked by the end of the tap.
    if (c.animal == Rabbit) harness.advance(0.7f);
    ASSERT_EQ(requestsSinceStart(), 1u);
    engine::TransitionSlideInR* slide = recorder.lastSlide();
    ASSERT_NE(slide, nullptr);
    EXPECT_FLOAT_EQ(slide->getDuration(), 0.5f);
    EXPECT_NE(slide->getInScene(), nullptr);
}

// Animal and tag together make the unique names GoogleTest requires, such as Cat10003; the tag
// alone occurs once per animal.
INSTANTIATE_TEST_SUITE_P(Table, BodyTypeButtons, testing::ValuesIn(kButtons), [](const auto& info) {
    return std::string(kAnimalNames[info.param.animal]) + std::to_string(info.param.tag);
});

struct LayoutCase {
    Animal animal;
    const char* background;
    const char* picture; // null: none
    engine::Vec2 anchor;
    engine::Vec2 pictureWindowPoint; // where the picture's anchor shows (y up)
    bool buttonsAbovePicture;
};

// The rabbit's picture hangs from the middle of the design's top edge: 240 * 2.25 = 540, with no
// 200 added because its layer starts at the window's left side. The cat's hangs from the window's
// top left corner.
const LayoutCase kLayouts[] = {
    {Cat, "cat_ui_xzbg.png", "cat_ui_cat.png", {0, 1}, {0, kHeight}, false},
    {Dog, "dog_ui_kjbg.png", nullptr, {}, {}, false},
    {Bear, "bear_ui_xzbg.png", nullptr, {}, {}, false},
    {Rabbit, "rabbit_ui_kjbg.png", "rabbit_ui_kj_yw.png", {0.5f, 1}, {240 * kFit, kHeight}, true},
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << kAnimalNames[c.animal]; }

class SelectSceneLayout : public SelectSceneTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(SelectSceneLayout, BackgroundBannerPictureAndDrawingOrder)
{
    const LayoutCase& c = GetParam();
    start(c.animal);
    auto* background = peek::mainLayerOf<QKBgLayer>(scene);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getBackgroundSprite()->pictureFile(), c.background);
    // Index 0 is drawn first, so everything else in the scene appears over the background.
    EXPECT_EQ(peek::drawIndex(background), 0);
    // One banner request each (show for cat, dog, bear; hide for the rabbit).
    EXPECT_EQ(recorder.hostCallCount("showAD"), 1);
    // Background, main layer and four corner layers.
    EXPECT_EQ(scene->getChildrenCount(), 6u);

    // Pictures belonging to other animals must be absent; for the dog and the bear that means
    // both. The null check has to come first, since a string cannot be compared with a null
    // pointer.
    for (const char* animalPicture : {"cat_ui_cat.png", "rabbit_ui_kj_yw.png"}) {
        if (!c.picture || std::string(animalPicture) != c.picture) {
            EXPECT_EQ(peek::findSprite(scene, animalPicture), nullptr) << animalPicture;
        }
    }
    if (!c.picture) return;
    engine::Sprite* picture = peek::findSprite(scene, c.picture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getAnchorPoint(), c.anchor);
    EXPECT_EQ(picture->getZOrder(), 1);
    EXPECT_NEAR(windowPosition(picture).x, c.pictureWindowPoint.x, 0.05f);
    EXPECT_NEAR(windowPosition(picture).y, c.pictureWindowPoint.y, 0.05f);

    // The picture and the buttons have different parents, so their own indices cannot be compared.
    // Climbing to the direct children of the scene gives two siblings whose indices tell which is
    // drawn later.
    const int pictureLayer = peek::drawIndex(peek::topLayerOf(picture));
    const int buttonLayer = peek::drawIndex(peek::topLayerOf(button(10003)));
    // Indices 0 and 1 are taken by the background and the main layer, so both must lie in corner
    // layers.
    EXPECT_GT(pictureLayer, 1);
    EXPECT_GT(buttonLayer, 1);
    EXPECT_EQ(buttonLayer > pictureLayer, c.buttonsAbovePicture);
}

INSTANTIATE_TEST_SUITE_P(Animals, SelectSceneLayout, testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(kAnimalNames[info.param.animal]); });

struct NudgeCase {
    int tag;
    engine::Vec2 nudge; // design points
    engine::Vec2 home;
};

void PrintTo(const NudgeCase& c, std::ostream* os) { *os << "button " << c.tag; }

class RabbitNudge : public SelectSceneTest, public testing::WithParamInterface<NudgeCase> {};

// The button moves out for about 0.3 s and back for as long, and only then is the scene change
// asked for. The test looks at the start, near the turning point and after the return.
TEST_P(RabbitNudge, ButtonNudgesAndComesHomeBeforeTheSceneChanges)
{
    const NudgeCase& c = GetParam();
    start(Rabbit);
    engine::MenuItemImage* item = button(c.tag);
    ASSERT_NE(item, nullptr);
    const engine::Vec2 home = item->getPosition();
    EXPECT_NEAR(home.x, c.home.x, 0.01f);
    EXPECT_NEAR(home.y, c.home.y, 0.01f);

    // The call-back runs when the touch ends, in the tap's second frame.
    harness.touchDown(harness.windowPointOf(item).x, harness.windowPointOf(item).y);
    // Read between the two halves of the tap, so the measured delay also includes the frame of the
    // touch's end.
    const double tapTime = engine::Director::instance()->getTotalTime();
    harness.touchUp(harness.windowPointOf(item).x, harness.windowPointOf(item).y);
    EXPECT_EQ(MaterialObj::getInstance()->getEachType(), c.tag);
    EXPECT_EQ(requestsSinceStart(), 0u);

    harness.advance(0.3f - kFrame);
    // At an even pace the longest nudge, 9.6 points in 18 frames, covers about 0.53 points a
    // frame, so 1.2 allows for being roughly two frames off the turning point.
    EXPECT_NEAR(item->getPosition().x, c.nudge.x, 1.2f);
    EXPECT_NEAR(item->getPosition().y, c.nudge.y, 1.2f);
    EXPECT_EQ(requestsSinceStart(), 0u);

    harness.advance(0.3f + 2 * kFrame);
    ASSERT_EQ(requestsSinceStart(), 1u);
    EXPECT_NE(recorder.lastSlide(), nullptr);
    const double delay = recorder.times.back() - tapTime;
    // With frames of 1/60 s the accepted delay runs from 0.575 s to 0.65 s.
    EXPECT_GE(delay, 0.6 - 1.5 * kFrame);
    EXPECT_LE(delay, 0.6 + 3 * kFrame);
    // Compared with the position read before the tap, so that repeated nudges cannot make the
    // button drift.
    EXPECT_EQ(item->getPosition(), home);
}

// The homes repeat the rabbit rows of kButtons and must change with them. The nudges are 9.6 left,
// 6.4 up, 4.8 right with 6.4 up, and 9.6 right.
INSTANTIATE_TEST_SUITE_P(Buttons, RabbitNudge,
                         testing::Values(NudgeCase{10003, {48, 115.2f}, {57.6f, 115.2f}},
                                         NudgeCase{10004, {163.2f, 150.4f}, {163.2f, 144}},
                                         NudgeCase{10005, {292.8f, 150.4f}, {288, 144}},
                                         NudgeCase{10006, {417.6f, 128}, {408, 128}}),
                         [](const auto& info) { return std::to_string(info.param.tag); });

// The second and third taps fall inside the first nudge. If either were accepted, the stored tag,
// the sound count or the other button's running actions would show it.
TEST_F(SelectSceneTest, RabbitIgnoresTapsDuringTheNudge)
{
    start(Rabbit);
    harness.tapNode(button(10004));
    harness.advance(0.1f);
    harness.tapNode(button(10005));
    harness.tapNode(button(10004));
    EXPECT_EQ(MaterialObj::getInstance()->getEachType(), 10004);
    EXPECT_EQ(harness.effectCount("main_button.wav"), 1);
    EXPECT_EQ(button(10005)->getNumberOfRunningActions(), 0u);

    // Long enough for a nudge started by one of the later taps to finish as well, so a second
    // request would be counted here.
    harness.advance(1.0f);
    EXPECT_EQ(requestsSinceStart(), 1u);
}

} // namespace
