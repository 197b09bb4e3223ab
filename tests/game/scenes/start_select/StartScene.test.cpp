// The start scene: gallery, picture viewer, opening animation, animal buttons.
#include "scenes/start/StartScene.h"

#include "support/EngineHarness.h"
#include "ScenePeek.h"

#include "app/MaterialObj.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/services/Settings.h"
#include "engine/render/TextureCache.h"
#include "scenes/select/Bear_SelectBearScene.h"
#include "scenes/select/Cat_SelectCatScene.h"
#include "scenes/select/Dog_SelectDogScene.h"
#include "scenes/select/Rabbit_SelectRabbitScene.h"
#include "uikit/QKBgLayer.h"
#include "uikit/PictureThumbnail.h"
#include "uikit/QKPopLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Saved pictures and settings have to be in place before start(), because the gallery is made from
// them. The default window equals the 480 x 320 design, so design points and window pixels
// coincide.
class StartSceneTest : public testing::Test {
protected:
    explicit StartSceneTest(int width = 480, int height = 320) : harness(width, height, false)
    {
        MaterialObj::getInstance()->reset();
        // With this flag set the scene skips its opening animation and shows the final layout. The
        // opening test clears it again before start().
        MaterialObj::getInstance()->setIsChange(true);
    }
    // The flag lives in a singleton, so it is cleared here to keep it from reaching tests that run
    // later in the same process.
    ~StartSceneTest() override { MaterialObj::getInstance()->setIsChange(false); }

    // Saved picture k: a w x h picture of one grey level. By default one
    // saved in a window as wide as the test's and lower, so that the viewer
    // shows it with bars above and below.
    void writePicture(int k, int w = 480, int h = 200)
    {
        engine::Image image(w, h);
        // Four bytes per pixel, all set to the same value, alpha included. Picture 0 gets 40 and
        // picture 4 gets 120; the value fits a byte up to k = 10.
        std::fill(image.data(), image.data() + w * h * 4, static_cast<std::uint8_t>(40 + 20 * k));
        ASSERT_TRUE(image.saveToFile(pathOf(k)));
    }
    // "PICTURE" holds the number of pictures, whose files are numbered from 0, so the newest is
    // count - 1. A count of 0 still writes the key, which differs from leaving it absent.
    void savePictures(int count)
    {
        for (int k = 0; k < count; ++k) writePicture(k);
        engine::Settings::shared()->setIntegerForKey("PICTURE", count);
    }
    std::string pathOf(int k) const { return harness.writablePath() + std::to_string(k) + ".png"; }

    void start()
    {
        scene = StartScene::scene();
        ASSERT_NE(scene, nullptr);
        harness.runScene(scene);
    }
    // These three accessors rely on the order of children in the scene: index 2 is the bottom
    // layer, index 3 the viewer's layer, and the gallery is the first child of the bottom layer.
    // at() throws if a child is missing, but the casts are unchecked, so adding or reordering
    // layers means changing the indices here.
    engine::Layer* bottomLayer() const { return static_cast<engine::Layer*>(scene->getChildren().at(2).get()); }
    engine::Layer* viewerLayer() const { return static_cast<engine::Layer*>(scene->getChildren().at(3).get()); }
    engine::Menu* gallery() const { return static_cast<engine::Menu*>(bottomLayer()->getChildren().at(0).get()); }
    // Thumbnails from left to right.
    std::vector<engine::MenuItemImage*> thumbnails() const
    {
        std::vector<engine::MenuItemImage*> items;
        for (const auto& child : gallery()->getChildren())
            if (auto* item = dynamic_cast<engine::MenuItemImage*>(child.get())) items.push_back(item);
        // Children are kept in drawing order, which need not be their order on screen, so they are
        // sorted by x.
        std::sort(items.begin(), items.end(),
                  [](auto* a, auto* b) { return a->getPosition().x < b->getPosition().x; });
        return items;
    }
    engine::MenuItemImage* animalButton(int index) const
    {
        // The four buttons carry the tags 20000 to 20003, for cat, dog, bear and rabbit.
        return dynamic_cast<engine::MenuItemImage*>(peek::findByTag(scene, 20000 + index));
    }
    std::string backgroundFile() const
    {
        return peek::mainLayerOf<QKBgLayer>(scene)->getBackgroundSprite()->pictureFile();
    }
    // The picture shown by the viewer, or "" when it is closed.
    engine::MenuItemImage* viewerPicture() const
    {
        // The open viewer is the child tagged 5000, and its picture is an image item inside one of
        // its menus, which is why a tap on the picture can close it. The result is null when there
        // is no such child or it holds no image item.
        engine::Node* viewer = viewerLayer()->getChildByTag(5000);
        if (!viewer) return nullptr;
        std::vector<engine::MenuItemImage*> found;
        for (const auto& child : viewer->getChildren())
            if (dynamic_cast<engine::Menu*>(child.get()))
                for (const auto& item : child->getChildren())
                    if (auto* picture = dynamic_cast<engine::MenuItemImage*>(item.get())) return picture;
        return nullptr;
    }

    // Built before the recorder and destroyed after it, so the observers are removed while the
    // engine is still running.
    testsupport::EngineHarness harness;
    peek::Recorder recorder;
    engine::Scene* scene = nullptr;
};

struct GalleryCase {
    const char* name;
    int picture; // -1: "PICTURE" absent
    std::vector<int> shown; // picture numbers, left to right
};

void PrintTo(const GalleryCase& c, std::ostream* os) { *os << "PICTURE " << c.name; }

class StartSceneGallery : public StartSceneTest, public testing::WithParamInterface<GalleryCase> {};

// The highest number is the newest picture. With five saved, numbers 0 to 4, the gallery shows 4,
// 3, 2 and leaves out the older two; with fewer than three it shows what there is.
TEST_P(StartSceneGallery, ShowsTheNewestThreePicturesNewestFirst)
{
    const GalleryCase& c = GetParam();
    // A negative count leaves the key unwritten, as on a first launch, and must give an empty
    // gallery just as 0 does.
    if (c.picture >= 0) savePictures(c.picture);
    start();

    const auto items = thumbnails();
    ASSERT_EQ(items.size(), c.shown.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        // The tag carries the picture's number: picture 4 has tag 8004.
        EXPECT_EQ(items[i]->getTag(), 8000 + c.shown[i]);
        // The picture's thumbnail, shown as large as a quarter of the picture.
        EXPECT_EQ(items[i]->pictureFile(), PictureThumbnail::pathFor(pathOf(c.shown[i])));
        // The product is what counts, not the scale alone, because the thumbnail file may have a
        // pixel size of its own. It must come to 480 / 4 = 120 points.
        EXPECT_FLOAT_EQ(items[i]->getScale() * items[i]->getContentSize().width, 480 / 4.0f);
    }
    EXPECT_EQ(gallery()->getPosition(), engine::Vec2(240, 32));
}

INSTANTIATE_TEST_SUITE_P(Pictures, StartSceneGallery,
                         testing::Values(GalleryCase{"Absent", -1, {}}, GalleryCase{"None", 0, {}},
                                         GalleryCase{"One", 1, {0}}, GalleryCase{"Two", 2, {1, 0}},
                                         GalleryCase{"Five", 5, {4, 3, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The count says three, but picture 1 has no file. The scene has to leave it out without even
// trying to load it, which is why failed loads are watched and not just the items.
TEST_F(StartSceneTest, MissingPictureGetsNoThumbnailAndNoPlaceholder)
{
    writePicture(0);
    writePicture(2);
    engine::Settings::shared()->setIntegerForKey("PICTURE", 3);
    std::vector<std::string> missing;
    engine::TextureCache::shared()->setLoadObserver([&](const std::string& file, bool found) {
        // rfind with start 0 matches only at the beginning of the string, so this keeps failures
        // from the writable folder and ignores other assets.
        if (!found && file.rfind(harness.writablePath(), 0) == 0) missing.push_back(file);
    });
    start();
    // The observer refers to a local vector, so it must be removed before the test returns.
    engine::TextureCache::shared()->setLoadObserver({});

    const auto items = thumbnails();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->getTag(), 8002);
    EXPECT_EQ(items[1]->getTag(), 8000);
    EXPECT_EQ(missing, std::vector<std::string>{});
}

class WideStartScene : public StartSceneTest {
protected:
    WideStartScene() : StartSceneTest(1280, 720) {}
};

// At this size design points and pixels differ, so the width is measured between two converted
// corners, which takes in the item's own scale and that of its parents. The expected width is 1280
// / 4 = 320 pixels.
TEST_F(WideStartScene, ThumbnailShowsAQuarterOfTheWindow)
{
    // A saved picture has the window's size.
    writePicture(0, 1280, 720);
    engine::Settings::shared()->setIntegerForKey("PICTURE", 1);
    start();
    const auto items = thumbnails();
    ASSERT_EQ(items.size(), 1u);
    const engine::Vec2 left = items[0]->convertToWorldSpace({0, 0});
    const engine::Vec2 right = items[0]->convertToWorldSpace({items[0]->getContentSize().width, 0});
    EXPECT_NEAR(right.x - left.x, 1280 / 4.0f, 0.5f);
    // Centred on the bottom edge.
    EXPECT_NEAR((right.x + left.x) / 2, 640, 0.5f);
}

// With five pictures the thumbnails are 4, 3, 2 from the left, so the middle one opens picture 3.
// The picture is 480 x 200 in a window 320 high, which puts its centre at (240, 160) and leaves
// bars of 60 above and below.
TEST_F(StartSceneTest, ThumbnailOpensThePictureUntilThePictureIsTapped)
{
    savePictures(5);
    start();
    auto items = thumbnails();
    ASSERT_EQ(items.size(), 3u);
    ASSERT_EQ(items[1]->getTag(), 8003);

    harness.tapNode(items[1]);
    engine::MenuItemImage* picture = viewerPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pictureFile(), pathOf(3));
    auto* pop = dynamic_cast<QKUI::QKPopLayer*>(viewerLayer()->getChildByTag(5000));
    ASSERT_NE(pop, nullptr);
    // Only a tap on the picture may close the viewer, so the pop layer must not dismiss itself.
    EXPECT_FALSE(pop->getIsSelfDismiss());
    // Centred on the window, fading in over 0.3 s.
    EXPECT_EQ(picture->convertToWorldSpace({240, 100}), engine::Vec2(240, 160));
    // Displayed opacity includes what is inherited from the parents, so this holds whichever node
    // carries the fade.
    harness.advance(0.3f);
    EXPECT_EQ(picture->getDisplayedOpacity(), 255);

    // Another thumbnail is under the viewer's frame: the tap is swallowed.
    harness.tapNode(items[0]);
    ASSERT_NE(viewerPicture(), nullptr);
    EXPECT_EQ(viewerPicture()->pictureFile(), pathOf(3));
    // A single child shows that the swallowed tap did not stack a second viewer on the first.
    EXPECT_EQ(viewerLayer()->getChildrenCount(), 1u);

    harness.tapNode(picture);
    // The viewer is removed within the tap itself. The picture pointer must not be used after
    // this, since its node may have gone with the viewer.
    EXPECT_EQ(viewerLayer()->getChildByTag(5000), nullptr);

    // The gallery answers again.
    harness.tapNode(items[2]);
    ASSERT_NE(viewerPicture(), nullptr);
    EXPECT_EQ(viewerPicture()->pictureFile(), pathOf(2));
}

// A node's box in window pixels (origin bottom left).
struct WindowBox {
    float left, bottom, right, top;
    // The comparisons are strict, so boxes that only share an edge, such as 0 to 120 and 120 to
    // 240, do not overlap.
    bool overlaps(const WindowBox& o) const
    {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

WindowBox windowBoxOf(engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    // Sorting the two corners keeps left below right and bottom below top even for a mirrored
    // node. Two opposite corners describe the box only while the node is not rotated.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::ostream& operator<<(std::ostream& os, const WindowBox& b)
{
    return os << "(" << b.left << ", " << b.bottom << ") - (" << b.right << ", " << b.top << ")";
}

// Pictures saved at one window size, the game started at another (the game
// remembers its window size; the browser lays out per device).
struct SizeChange {
    const char* name;
    int savedW, savedH;
    int startW, startH;
};

void PrintTo(const SizeChange& c, std::ostream* os) { *os << c.name; }

class StartSceneSizeChange : public StartSceneTest, public testing::WithParamInterface<SizeChange> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so the window size can already
    // be taken from it here.
    StartSceneSizeChange() : StartSceneTest(GetParam().startW, GetParam().startH) {}
};

// The pictures' size and the window's size are independent here, so both thumbnails and viewer
// have to scale by the smaller ratio. A 1920 x 1080 picture in a 480 x 320 window fits as 480 x
// 270, and its thumbnail as 120 x 67.5, within the allowed 120 x 80.
TEST_P(StartSceneSizeChange, PicturesFitTheirPlaceAndLeaveTheButtonsFree)
{
    const SizeChange& c = GetParam();
    for (int k = 0; k < 3; ++k) writePicture(k, c.savedW, c.savedH);
    engine::Settings::shared()->setIntegerForKey("PICTURE", 3);
    start();
    const auto W = static_cast<float>(c.startW);
    const auto H = static_cast<float>(c.startH);

    const auto items = thumbnails();
    ASSERT_EQ(items.size(), 3u);
    for (engine::MenuItemImage* item : items) {
        const WindowBox thumb = windowBoxOf(item);
        SCOPED_TRACE(testing::Message() << "thumbnail " << item->getTag() << " at " << thumb);
        // At most the quarter of the window that a picture of this size takes.
        EXPECT_LE(thumb.right - thumb.left, W / 4 + 0.5f);
        EXPECT_LE(thumb.top - thumb.bottom, H / 4 + 0.5f);
        EXPECT_GE(thumb.left, -0.5f);
        EXPECT_LE(thumb.right, W + 0.5f);
        // A thumbnail lying over a button could take taps meant for it, so every pair is checked.
        for (int animal = 0; animal < 4; ++animal) {
            const WindowBox button = windowBoxOf(animalButton(animal));
            EXPECT_FALSE(thumb.overlaps(button)) << "animal button " << animal << " at " << button;
        }
    }

    // The viewer shows the whole picture inside the window, as large as fits.
    harness.tapNode(items[0]);
    engine::MenuItemImage* picture = viewerPicture();
    ASSERT_NE(picture, nullptr);
    const WindowBox shown = windowBoxOf(picture);
    SCOPED_TRACE(testing::Message() << "viewer at " << shown);
    EXPECT_GE(shown.left, -0.5f);
    EXPECT_GE(shown.bottom, -0.5f);
    EXPECT_LE(shown.right, W + 0.5f);
    EXPECT_LE(shown.top, H + 0.5f);
    // At least one side must reach the window's edge, or the picture could have been larger. The
    // 640 x 960 picture in a 960 x 640 window becomes about 427 x 640 and fills the height only.
    EXPECT_TRUE(shown.right - shown.left >= W - 1 || shown.top - shown.bottom >= H - 1);
    harness.tapNode(picture);
    // The viewer has to be gone before the next tap, because while open it swallows taps outside
    // its picture.
    ASSERT_EQ(viewerPicture(), nullptr);

    // A tap on the bear button's label (its lower part) opens the bear.
    const WindowBox bear = windowBoxOf(animalButton(2));
    // The point lies a fifth of the way up the button, the part nearest the thumbnails.
    // windowBoxOf measures in scene coordinates with y up, while the harness taps in view
    // coordinates, hence the conversion.
    const engine::Vec2 label = engine::Director::instance()->sceneToView(
        {(bear.left + bear.right) / 2, bear.bottom + (bear.top - bear.bottom) * 0.2f});
    harness.tap(label.x, label.y);
    // If a thumbnail had caught the tap, a viewer would be open now.
    EXPECT_EQ(viewerPicture(), nullptr);
    ASSERT_NE(recorder.lastSlide(), nullptr);
    EXPECT_TRUE(peek::mainLayerOf<Bear_SelectBearScene>(recorder.lastSlide()->getInScene()) != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StartSceneSizeChange,
                         testing::Values(SizeChange{"SavedLargerStartedSmaller", 960, 640, 480, 320},
                                         SizeChange{"SavedSmallerStartedLarger", 480, 320, 960, 640},
                                         SizeChange{"SavedWideStartedAtDesign", 1920, 1080, 480, 320},
                                         SizeChange{"SavedAtDesignStartedWide", 480, 320, 1280, 720},
                                         SizeChange{"SavedTallStartedWide", 640, 960, 960, 640},
                                         SizeChange{"SameSize", 960, 640, 960, 640}),
                         [](const auto& info) { return std::string(info.param.name); });

// The times are counted from t0: the logo is moving at 0.5 s, nothing has switched at 0.95 s,
// everything has switched at about 1.05 s, and the fades are over a second later.
TEST_F(StartSceneTest, OpeningAnimationRunsOnceAndThenTheButtonsFadeIn)
{
    // Undoes the fixture's setting so that the opening animation plays.
    MaterialObj::getInstance()->setIsChange(false);
    savePictures(1);
    start();
    const double t0 = engine::Director::instance()->getTotalTime();
    engine::Sprite* logo = peek::findSprite(scene, "sy_logo.png");
    ASSERT_NE(logo, nullptr);
    // The fade is applied to the menus that hold the buttons, so opacity is read from the parents
    // while visibility is read from the buttons.
    auto* upper = static_cast<engine::Menu*>(animalButton(0)->getParent());
    auto* lower = static_cast<engine::Menu*>(animalButton(2)->getParent());

    EXPECT_EQ(backgroundFile(), "sy_kjbg.png");
    EXPECT_TRUE(logo->isVisible());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(animalButton(i)->isVisible()) << i;
    EXPECT_EQ(upper->getOpacity(), 0);
    EXPECT_EQ(lower->getOpacity(), 0);
    EXPECT_EQ(gallery()->getOpacity(), 0);

    harness.advance(0.5f);
    // Halfway through, the logo must be between the middle and the right edge of the 480 wide
    // window, so it is neither at rest in the centre nor outside.
    EXPECT_GT(logo->getPosition().x, 240.0f);
    EXPECT_LT(logo->getPosition().x, 480.0f);

    // Hidden buttons do not answer; the transparent thumbnail does.
    const std::size_t requests = recorder.scenes.size();
    harness.tapNode(animalButton(1));
    EXPECT_EQ(recorder.scenes.size(), requests);
    EXPECT_EQ(harness.effectCount("sub_button.wav"), 0);
    // The gallery is hidden by opacity 0 alone, and its items remain visible nodes that take
    // touches. The animal buttons are switched off with setVisible, which does stop taps.
    harness.tapNode(thumbnails().at(0));
    ASSERT_NE(viewerPicture(), nullptr);
    harness.tapNode(viewerPicture());
    EXPECT_EQ(viewerPicture(), nullptr);

    // Just before 1.0 s nothing has switched yet.
    harness.advance(static_cast<float>(t0 + 0.95 - engine::Director::instance()->getTotalTime()));
    // The taps above used up frames, so the wait was worked out from the clock and not given as a
    // fixed step.
    EXPECT_EQ(backgroundFile(), "sy_kjbg.png");
    EXPECT_FALSE(MaterialObj::getInstance()->getIsChange());

    harness.advance(0.1f);
    EXPECT_EQ(backgroundFile(), "sy_sybg.png");
    // The flag is set at the switch itself, so later visits go straight to the final layout.
    EXPECT_TRUE(MaterialObj::getInstance()->getIsChange());
    EXPECT_FALSE(logo->isVisible());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(animalButton(i)->isVisible()) << i;
    // The buttons become visible at once but their menus have only begun to fade in, so full
    // opacity here would mean the fade was skipped.
    EXPECT_LT(upper->getOpacity(), 255);

    harness.advance(1.0f);
    EXPECT_EQ(upper->getOpacity(), 255);
    EXPECT_EQ(lower->getOpacity(), 255);
    EXPECT_EQ(gallery()->getOpacity(), 255);
}

// The counterpart of the opening test: the flag is already set, so the background, logo and
// buttons must be right without any time passing.
TEST_F(StartSceneTest, LaterVisitShowsTheFinalLayoutAtOnce)
{
    savePictures(1);
    start();
    engine::Sprite* logo = peek::findSprite(scene, "sy_logo.png");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(backgroundFile(), "sy_sybg.png");
    EXPECT_FALSE(logo->isVisible());
    EXPECT_EQ(logo->getNumberOfRunningActions(), 0u);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(animalButton(i)->isVisible()) << i;
    EXPECT_EQ(static_cast<engine::Menu*>(animalButton(0)->getParent())->getOpacity(), 255);
    // Only the gallery is given a moment before its opacity is checked.
    harness.advance(0.2f);
    EXPECT_EQ(gallery()->getOpacity(), 255);
}

TEST_F(StartSceneTest, HidesTheBannerAndLogsItsTwoMarkers)
{
    start();
    // The recorder keeps method names without arguments, so this counts the banner requests made
    // by the scene.
    EXPECT_EQ(recorder.hostCallCount("showAD"), 1);
    EXPECT_TRUE(harness.logged(">>>>>>>>>>>>>>>>>>>>>>>>1>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>"));
    EXPECT_TRUE(harness.logged(">>>>>>>>>>>>>>>>>>>>>>>>2>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>"));
}

// Each selection scene is a type of its own, so the table carries a predicate that recognises it
// instead of a value to compare.
struct AnimalCase {
    const char* name;
    int index;
    std::function<bool(engine::Scene*)> isSelectionScene;
};

void PrintTo(const AnimalCase& c, std::ostream* os) { *os << c.name; }

class StartSceneAnimals : public StartSceneTest, public testing::WithParamInterface<AnimalCase> {};

TEST_P(StartSceneAnimals, ButtonRecordsTheGameTypeAndSlidesInItsSelectionScene)
{
    const AnimalCase& c = GetParam();
    // No button has the index -1. Without it the cat's case, index 0, could pass on a value left
    // by the reset.
    MaterialObj::getInstance()->setGameType(-1);
    start();
    const std::size_t requests = recorder.scenes.size();
    harness.tapNode(animalButton(c.index));

    // Asserted before the slide is read, so that lastSlide() refers to the request made by this
    // tap.
    ASSERT_EQ(recorder.scenes.size(), requests + 1);
    engine::TransitionSlideInR* slide = recorder.lastSlide();
    ASSERT_NE(slide, nullptr);
    EXPECT_FLOAT_EQ(slide->getDuration(), 0.5f);
    EXPECT_TRUE(c.isSelectionScene(slide->getInScene()));
    EXPECT_EQ(MaterialObj::getInstance()->getGameType(), c.index);
    EXPECT_EQ(harness.effectCount("sub_button.wav"), 1);

    // Input is blocked while the slide runs: a second tap changes nothing.
    harness.tapNode(animalButton((c.index + 1) % 4));
    // The second tap goes to the next animal, wrapping from the rabbit to the cat: (3 + 1) % 4 =
    // 0.
    EXPECT_EQ(recorder.scenes.size(), requests + 1);
}

// Gives one plain function per scene type, which can be stored in the table. A null scene yields
// false.
template <class T>
bool holds(engine::Scene* scene)
{
    return peek::mainLayerOf<T>(scene) != nullptr;
}

// The index is both the button's offset from tag 20000 and the game type it records, so these
// numbers have to stay in step with the scene.
INSTANTIATE_TEST_SUITE_P(Animals, StartSceneAnimals,
                         testing::Values(AnimalCase{"Cat", 0, holds<Cat_SelectCatScene>},
                                         AnimalCase{"Dog", 1, holds<Dog_SelectDogScene>},
                                         AnimalCase{"Bear", 2, holds<Bear_SelectBearScene>},
                                         AnimalCase{"Rabbit", 3, holds<Rabbit_SelectRabbitScene>}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
