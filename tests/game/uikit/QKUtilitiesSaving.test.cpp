// Screenshots into the writable directory and their hand-over to the host.
#include "uikit/QKUtilities.h"

#include "support/EngineHarness.h"
#include "UikitTestSupport.h"

#include "bridge/HostBridge.h"
#include "engine/core/Array.h"
#include "engine/services/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Settings.h"
#include "engine/scene/Sprite.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Takes real screenshots of a small running scene and reads the files back to check their pixels.
// SetUp puts a red and a blue layer on stage and records the method names of host calls;
// saveLayers hands chosen layers to saveScreenToFile, load opens the result and at reads a pixel
// with y up. Other tests follow the picture into its thumbnail, the texture cache and the host
// calls, or make the write fail. Two conversion helpers of QKUtilities are checked at the end.
constexpr int kWidth = 200;
constexpr int kHeight = 120;
// Colours are packed as RGBA with red in the highest byte. The last FF is alpha, so black must be
// opaque as well.
constexpr std::uint32_t kRed = 0xFF0000FFu;
constexpr std::uint32_t kBlue = 0x0000FFFFu;
constexpr std::uint32_t kBlack = 0x000000FFu;

// Gives an empty vector when the file cannot be opened, so a caller has to rule that out before
// comparing two results.
std::vector<char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A running scene with two layers, each with one 40 x 40 square: red around
// (50, 60), blue around (150, 60) (window points, y up).
class ScreenSaving : public testing::Test {
protected:
    void SetUp() override
    {
        // Captures this, so it must not outlive the fixture; TearDown takes it out again.
        HostBridge::setCallObserver(
            [this](const std::string&, const std::string& method) { hostCalls.push_back(method); });
        engine::Scene* scene = engine::Scene::create();
        redLayer = layerWithSquare(255, 0, 0, {50, 60});
        blueLayer = layerWithSquare(0, 0, 255, {150, 60});
        scene->addChild(redLayer);
        scene->addChild(blueLayer);
        harness.runScene(scene);
    }
    void TearDown() override { HostBridge::setCallObserver({}); }

    static engine::Layer* layerWithSquare(std::uint8_t r, std::uint8_t g, std::uint8_t b, engine::Vec2 at)
    {
        engine::Layer* layer = engine::Layer::create();
        engine::Sprite* square = engine::Sprite::createWithTexture(uikittest::solidTexture(40, 40, r, g, b));
        // A sprite is placed by its centre: 40 wide at x = 50, the square covers 30 to 70, well
        // clear of the other one.
        square->setPosition(at);
        layer->addChild(square);
        return layer;
    }

    // Saves `name` from the given layers (none: a null array).
    static void saveLayers(const std::string& name, std::initializer_list<engine::Node*> layers, bool nullArray = false)
    {
        // Pass a null array only with an empty list, since the loop below calls addObject on it
        // for each layer.
        engine::Array<engine::Node>* nodes = nullArray ? nullptr : engine::Array<engine::Node>::create();
        for (engine::Node* layer : layers) nodes->addObject(layer);
        QKUtilities::saveScreenToFile(name, nodes);
    }

    engine::Image load(const std::string& name) const
    {
        engine::Image image;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void.
        // After a failed load the caller still gets an image, so most tests check its size first.
        EXPECT_TRUE(image.loadFromFile(harness.writablePath() + name)) << name;
        return image;
    }
    // Pixel at window point (x, y), y up.
    static std::uint32_t at(const engine::Image& image, int x, int y) { return image.pixelRGBA(x, image.height() - 1 - y); }

    testsupport::EngineHarness harness{kWidth, kHeight, true};
    engine::Layer* redLayer = nullptr;
    engine::Layer* blueLayer = nullptr;
    std::vector<std::string> hostCalls;
};

TEST_F(ScreenSaving, DrawsTheListedLayersOnlyIntoAWindowSizedPicture)
{
    saveLayers("shot.png", {redLayer});
    const engine::Image image = load("shot.png");
    ASSERT_EQ(image.width(), kWidth);
    ASSERT_EQ(image.height(), kHeight);
    EXPECT_EQ(at(image, 50, 60), kRed);
    EXPECT_EQ(at(image, 150, 60), kBlack) << "a layer not in the array was drawn";
    EXPECT_EQ(at(image, 5, 5), kBlack);
}

TEST_F(ScreenSaving, NullArrayGivesABlackPicture)
{
    saveLayers("shot.png", {}, true);
    const engine::Image image = load("shot.png");
    ASSERT_EQ(image.width(), kWidth);
    ASSERT_EQ(image.height(), kHeight);
    // ASSERT stops at the first wrong pixel; EXPECT could report all 24000 of them.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelRGBA(x, y), kBlack) << "at " << x << ", " << y;
}

TEST_F(ScreenSaving, SaveUsesPictureZeroWhenTheCounterIsAbsent)
{
    // The test means something only if nothing has stored the counter yet, so that the default of
    // 0 is what gives "0.png".
    ASSERT_FALSE(engine::Settings::shared()->hasKey("PICTURE"));
    const std::string name =
        QKUtilities::convertIntToString(engine::Settings::shared()->getIntegerForKey("PICTURE", 0)) + ".png";
    EXPECT_EQ(name, "0.png");
    saveLayers(name, {redLayer, blueLayer});
    QKUtilities::save(nullptr);

    EXPECT_TRUE(std::filesystem::exists(harness.writablePath() + "0.png"));
    EXPECT_EQ(hostCalls, std::vector<std::string>{"saveToAlbumWithFile"});
}

// A numbered picture is a gallery entry and gets its thumbnail, a quarter
// of it each way, at once; the e-mail picture is none and gets none.
TEST_F(ScreenSaving, NumberedPictureGetsItsThumbnailAndTheScreenPictureNone)
{
    saveLayers("3.png", {redLayer, blueLayer});
    saveLayers("screen.png", {redLayer});
    const engine::Image thumbnail = load("3.thumb.png");
    // 200 x 120 becomes 50 x 30. The red point (50, 60) moves to (12, 15), and the red square now
    // covers about 7 to 17 across, so the sample lies well inside it.
    ASSERT_EQ(thumbnail.width(), kWidth / 4);
    ASSERT_EQ(thumbnail.height(), kHeight / 4);
    EXPECT_EQ(at(thumbnail, 50 / 4, 60 / 4), kRed);
    EXPECT_EQ(at(thumbnail, 150 / 4, 60 / 4), kBlue);
    EXPECT_EQ(at(thumbnail, 2, 2), kBlack);
    EXPECT_FALSE(std::filesystem::exists(harness.writablePath() + "screen.thumb.png"));

    // Saved again under its number: the thumbnail follows.
    saveLayers("3.png", {blueLayer});
    // Only blue was drawn this time, so black where red used to be shows that the thumbnail was
    // made again.
    EXPECT_EQ(at(load("3.thumb.png"), 50 / 4, 60 / 4), kBlack);
}

TEST_F(ScreenSaving, ScreenPictureIsReplacedByEveryShare)
{
    saveLayers("screen.png", {redLayer});
    EXPECT_EQ(at(load("screen.png"), 50, 60), kRed);
    saveLayers("screen.png", {blueLayer});
    const engine::Image second = load("screen.png");
    // The red square is gone: the second picture replaces the first and is not drawn over it.
    EXPECT_EQ(at(second, 50, 60), kBlack);
    EXPECT_EQ(at(second, 150, 60), kBlue);
}

TEST_F(ScreenSaving, MailPurgesUnusedTexturesBeforeCallingTheHost)
{
    engine::TextureCache* cache = engine::TextureCache::shared();
    cache->addImage("sy_logo.png");
    // The pool may still hold a reference to the new texture. Without draining it, the purge would
    // count the texture as in use and keep it.
    engine::AutoreleasePool::drain(); // now held by nothing but the cache
    ASSERT_NE(cache->textureForKey("sy_logo.png"), nullptr);
    bool purgedAtCall = false;
    // Takes the place of the observer from SetUp, so it has to record the method name itself. The
    // cache is looked up inside the call, because checking after mail returns could not tell
    // whether the purge came first.
    HostBridge::setCallObserver([&](const std::string&, const std::string& method) {
        hostCalls.push_back(method);
        purgedAtCall = cache->textureForKey("sy_logo.png") == nullptr;
    });
    QKUtilities::mail(nullptr);
    EXPECT_EQ(hostCalls, std::vector<std::string>{"shareByEmailWithFile"});
    EXPECT_TRUE(purgedAtCall);
}

TEST_F(ScreenSaving, FacebookMakesNoHostCall)
{
    saveLayers("screen.png", {redLayer});
    QKUtilities::facebook(nullptr);
    // The picture stays in the writable directory, but nothing is handed to the host.
    EXPECT_TRUE(hostCalls.empty());
    EXPECT_TRUE(std::filesystem::exists(harness.writablePath() + "screen.png"));
}

TEST_F(ScreenSaving, ReSavedPictureIsNotServedStale)
{
    const std::string path = harness.writablePath() + "0.png";
    saveLayers("0.png", {redLayer});
    engine::TextureCache* cache = engine::TextureCache::shared();

    // Held by a sprite: the cached texture takes the new pixels.
    engine::Ref<engine::Sprite> viewer(engine::Sprite::create(path));
    saveLayers("0.png", {blueLayer});
    engine::Texture* held = cache->textureForKey(path);
    // The cache still has the same texture object the sprite shows, so the sprite gets the new
    // pixels without being told.
    ASSERT_EQ(held, viewer->getTexture());
    engine::Image blue;
    ASSERT_TRUE(blue.loadFromFile(path));
    SDL_Surface* pixels = held->surface();
    ASSERT_NE(pixels, nullptr);
    Uint8 r = 0, g = 0, b = 0;
    // SDL asks for a surface to be locked before its pixels are read directly.
    SDL_LockSurface(pixels);
    const int row = kHeight - 1 - 60;
    // Rows are pitch bytes apart, which can be more than the width times 4. Window point (150, 60)
    // is in row 120 - 1 - 60 = 59; it was black in the first picture and is blue in the second.
    const Uint32 value = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + row * pixels->pitch + 150 * 4);
    SDL_GetRGB(value, pixels->format, &r, &g, &b);
    SDL_UnlockSurface(pixels);
    EXPECT_EQ(int(r), 0);
    EXPECT_EQ(int(b), 255);

    // Held by nothing: the cache forgets it and loads the new file next time.
    viewer = engine::Ref<engine::Sprite>();
    // Releases what the pool still holds, so that the cache is the only owner when the next save
    // looks at the texture.
    engine::AutoreleasePool::drain();
    saveLayers("0.png", {redLayer});
    EXPECT_EQ(cache->textureForKey(path), nullptr);
}

TEST_F(ScreenSaving, WriteBelowARegularFileFailsQuietly)
{
    const std::string blocker = harness.writablePath() + "blocker";
    std::ofstream(blocker) << "not a folder";
    // No folder can be made below a regular file, so the save has nowhere to write.
    engine::FileUtils::shared()->setWritablePath(blocker + "/pictures/");
    saveLayers("screen.png", {redLayer});
    QKUtilities::mail(nullptr);

    EXPECT_TRUE(harness.logged("screen.png"));
    // The host is called even though no picture was written; the failed save shows only in the
    // log.
    EXPECT_EQ(hostCalls, std::vector<std::string>{"shareByEmailWithFile"});
    EXPECT_FALSE(std::filesystem::exists(blocker + "/pictures/screen.png"));
}

TEST_F(ScreenSaving, FailedWriteLeavesTheEarlierPictureWhole)
{
    saveLayers("screen.png", {redLayer});
    const std::vector<char> before = readBytes(harness.writablePath() + "screen.png");
    ASSERT_FALSE(before.empty());

    // A file-size limit makes the next write fail part-way.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error instead.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // Only the soft limit is lowered; the hard one stays, so the old value can be set again
    // afterwards.
    tight.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    saveLayers("screen.png", {blueLayer});
    // The limit holds for the whole process, so it is lifted before anything else writes a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(readBytes(harness.writablePath() + "screen.png"), before);
    EXPECT_TRUE(harness.logged("screen.png"));
    // The folder may hold nothing but the earlier picture: a half-written helper file must be
    // cleared away too.
    for (const auto& entry : std::filesystem::directory_iterator(harness.writablePath()))
        EXPECT_EQ(entry.path().filename(), "screen.png") << "left behind: " << entry.path();
}

TEST(QKUtilities, ConvertIntToStringIsDecimal)
{
    // INT_MIN is the awkward case: its positive value does not fit in an int, so a conversion that
    // first negates it would overflow.
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, "0"}, {-12, "-12"}, {12345, "12345"}, {INT_MIN, "-2147483648"}, {INT_MAX, "2147483647"}};
    for (const auto& c : cases) EXPECT_EQ(QKUtilities::convertIntToString(c.value), c.text);
}

TEST(QKUtilities, LocationOfATouchInANode)
{
    testsupport::EngineHarness harness(480, 320, false);
    engine::Layer* layer = engine::Layer::create();
    // With the anchor in the lower left corner, the position is also the layer's origin, and
    // scaling does not shift it: (300 - 100) / 2 = 100 and (100 - 20) / 2 = 40.
    layer->setAnchorPoint(engine::Vec2(0, 0));
    layer->setScale(2);
    layer->setPosition(100, 20);
    // View pixel (300, 220) is GL point (300, 100): in the layer (100, 40).
    engine::Touch touch(0, engine::Vec2(300, 220));
    const engine::Vec2 local = QKUtilities::getLocationByTouchesInNode({&touch}, layer);
    EXPECT_NEAR(local.x, 100, 0.01f);
    EXPECT_NEAR(local.y, 40, 0.01f);
}

} // namespace
