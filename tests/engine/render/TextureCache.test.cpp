// The texture cache: loading through the search folders, missing pictures,
// purging unused textures and reloading from the files.
#include "TestNodes.h"

#include "engine/services/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/TextureCache.h"
#include "support/EngineHarness.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace engine;

namespace {

class Textures : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileUtils::shared()->addSearchPath(harness.writablePath());
        cache->setLoadObserver([this](const std::string& file, bool found) { loads.emplace_back(file, found); });
    }
    void TearDown() override { cache->setLoadObserver(nullptr); }

    int logLinesNaming(const std::string& file) const
    {
        return static_cast<int>(std::count_if(harness.logLines.begin(), harness.logLines.end(),
                                              [&](const std::string& l) { return l.find(file) != std::string::npos; }));
    }

    testsupport::EngineHarness harness{480, 320, false};
    TextureCache* cache = TextureCache::shared();
    std::vector<std::pair<std::string, bool>> loads;
};

} // namespace

TEST_F(Textures, LoadsOncePerFileThroughTheSearchFolders)
{
    ASSERT_TRUE(enginetest::writePicture(harness.writablePath() + "red.png", 12, 7, 0xff0000ff));
    Texture* first = cache->addImage("red.png");
    ASSERT_NE(nullptr, first);
    EXPECT_FALSE(first->isPlaceholder());
    EXPECT_EQ(Size(12, 7), first->getContentSize());
    EXPECT_EQ(first, cache->addImage("red.png"));
    EXPECT_EQ(first, cache->textureForKey("red.png"));
    EXPECT_EQ(nullptr, cache->textureForKey("blue.png"));
    EXPECT_EQ((std::vector<std::pair<std::string, bool>>{{"red.png", true}}), loads);
}

TEST_F(Textures, MissingPictureGivesAPlaceholderAndOneLogLine)
{
    for (int i = 0; i < 3; ++i) {
        Texture* texture = cache->addImage("no-such-picture.png");
        ASSERT_NE(nullptr, texture);
        EXPECT_TRUE(texture->isPlaceholder());
    }
    Sprite* sprite = Sprite::create("no-such-picture.png");
    ASSERT_NE(nullptr, sprite);
    EXPECT_EQ(1, logLinesNaming("no-such-picture.png"));

    // Purged and asked for again: still the one line.
    AutoreleasePool::drain();
    cache->removeUnusedTextures();
    cache->addImage("no-such-picture.png");
    EXPECT_EQ(1, logLinesNaming("no-such-picture.png"));
    EXPECT_FALSE(loads.empty());
    EXPECT_FALSE(loads.front().second);
}

TEST_F(Textures, UnreadablePictureGivesAPlaceholder)
{
    const std::string path = harness.writablePath() + "broken.png";
    const std::uint8_t junk[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    ASSERT_TRUE(FileUtils::shared()->writeFileAtomically(path, junk, sizeof junk));
    Texture* texture = cache->addImage("broken.png");
    ASSERT_NE(nullptr, texture);
    EXPECT_TRUE(texture->isPlaceholder());
    EXPECT_EQ(1, logLinesNaming("broken.png"));
}

TEST_F(Textures, RemoveUnusedKeepsOnlyHeldTextures)
{
    for (const char* name : {"a.png", "b.png", "c.png"})
        ASSERT_TRUE(enginetest::writePicture(harness.writablePath() + name, 4, 4, 0x336699ff));
    Ref<Sprite> holder(Sprite::create("a.png"));
    Ref<Texture> direct(cache->addImage("b.png"));
    cache->addImage("c.png");
    AutoreleasePool::drain();
    ASSERT_EQ(3u, cache->count());

    cache->removeUnusedTextures();
    EXPECT_EQ((std::vector<std::string>{"a.png", "b.png"}), cache->fileNames());
    EXPECT_EQ(holder->getTexture(), cache->textureForKey("a.png"));

    holder = Ref<Sprite>();
    direct = Ref<Texture>();
    cache->removeUnusedTextures();
    EXPECT_EQ(0u, cache->count());
}

TEST_F(Textures, ReloadReadsThePicturesAgain)
{
    const std::string path = harness.writablePath() + "changing.png";
    ASSERT_TRUE(enginetest::writePicture(path, 8, 8, 0xff0000ff));
    Ref<Sprite> sprite(Sprite::create("changing.png"));
    Texture* texture = sprite->getTexture();
    ASSERT_TRUE(enginetest::writePicture(path, 16, 4, 0x0000ffff));
    cache->reloadAllTextures();
    EXPECT_EQ(texture, cache->textureForKey("changing.png")) << "the same texture, new pixels";
    EXPECT_EQ(16, texture->pixelsWide());
    EXPECT_EQ(4, texture->pixelsHigh());

    // One file alone: the named texture takes its new pixels, no other.
    const std::string other = harness.writablePath() + "other.png";
    ASSERT_TRUE(enginetest::writePicture(other, 8, 8, 0xff0000ff));
    Ref<Sprite> second(Sprite::create("other.png"));
    ASSERT_TRUE(enginetest::writePicture(path, 2, 2, 0x00ff00ff));
    ASSERT_TRUE(enginetest::writePicture(other, 6, 6, 0x00ff00ff));
    cache->reloadTexture("other.png");
    EXPECT_EQ(6, second->getTexture()->pixelsWide());
    EXPECT_EQ(16, texture->pixelsWide());
    cache->reloadTexture("not-cached.png"); // nothing to do, no placeholder made
    EXPECT_EQ(nullptr, cache->textureForKey("not-cached.png"));
}

TEST_F(Textures, PictureSetIsReadFirstAtItsDensityAndFallsBackToOneX)
{
    const std::string root = harness.writablePath();
    std::filesystem::create_directories(root + "2x");
    ASSERT_TRUE(enginetest::writePicture(root + "both.png", 12, 7, 0xff0000ff));
    ASSERT_TRUE(enginetest::writePicture(root + "2x/both.png", 24, 14, 0x0000ffff));
    ASSERT_TRUE(enginetest::writePicture(root + "plain.png", 5, 3, 0xff0000ff));
    Ref<Sprite> loadedBefore(Sprite::create("both.png"));
    cache->setPictureSet("2x", 2);

    Texture* plain = cache->addImage("plain.png"); // not in the set: its 1x picture
    EXPECT_EQ(1.0f, plain->density());
    EXPECT_EQ(Size(5, 3), plain->getContentSize());
    // What was loaded before keeps its pixels until reloaded; then it has
    // the set's, at the same size in points.
    Texture* both = loadedBefore->getTexture();
    EXPECT_EQ(12, both->pixelsWide());
    cache->reloadAllTextures();
    EXPECT_EQ(24, both->pixelsWide());
    EXPECT_EQ(2.0f, both->density());
    EXPECT_EQ(Size(12, 7), both->getContentSize());
    EXPECT_EQ(Size(12, 7), loadedBefore->getContentSize());
    EXPECT_EQ((std::vector<std::pair<std::string, bool>>{{"both.png", true}, {"plain.png", true}}), loads);

    // An absolute path (a saved picture) is read as given.
    EXPECT_EQ(1.0f, cache->addImage(root + "both.png")->density());
    cache->setPictureSet("", 2);
    EXPECT_EQ(1.0f, cache->pictureDensity());
}

namespace {

// The pixel rows of `texture`, as its pixels are kept.
std::vector<std::uint8_t> pixelBytes(Texture* texture)
{
    SDL_Surface* s = texture->surface();
    const auto* bytes = static_cast<const std::uint8_t*>(s->pixels);
    return std::vector<std::uint8_t>(bytes, bytes + std::size_t(s->pitch) * std::size_t(s->h));
}

} // namespace

// Pictures named ahead are decoded off the drawing thread, from the picture
// set in use, and a load takes them: the very texture a decode on the spot
// gives (pixels, density, the observer told as before). A
// picture not named, or named and not decoded yet, is decoded on the spot.
TEST_F(Textures, PicturesNamedAheadAreTakenAndTheRestDecodedOnTheSpot)
{
    const std::string root = harness.writablePath();
    std::filesystem::create_directories(root + "2x");
    ASSERT_TRUE(enginetest::writePicture(root + "2x/ahead.png", 24, 14, 0x3366997f));
    ASSERT_TRUE(enginetest::writePicture(root + "ahead.png", 12, 7, 0xff0000ff));
    ASSERT_TRUE(enginetest::writePicture(root + "plain.png", 5, 3, 0x00ff00ff));
    ASSERT_TRUE(enginetest::writePicture(root + "late.png", 6, 4, 0x0000ffff));
    cache->setPictureSet("2x", 2);
    cache->decodeAhead({"ahead.png", "plain.png", "missing.png", root + "late.png"});
    cache->aheadDecoder().waitUntilSettled();
    if (!cache->aheadDecoder().hasThreads()) {
        // The page: nothing is decoded ahead, every load decodes.
        cache->addImage("ahead.png");
        EXPECT_EQ(0u, cache->aheadHits());
        EXPECT_EQ(1u, cache->spotDecodes());
        return;
    }

    Texture* ahead = cache->addImage("ahead.png");
    Texture* plain = cache->addImage("plain.png");
    // Named by its absolute path only, which is never decoded ahead.
    Texture* late = cache->addImage("late.png");
    EXPECT_EQ(2u, cache->aheadHits());
    EXPECT_EQ(1u, cache->spotDecodes());
    EXPECT_EQ(2.0f, ahead->density());
    EXPECT_EQ(Size(12, 7), ahead->getContentSize());
    EXPECT_EQ(1.0f, plain->density());
    EXPECT_EQ((std::vector<std::pair<std::string, bool>>{{"ahead.png", true}, {"plain.png", true}, {"late.png", true}}),
              loads);

    // The same bytes as decoded on the spot.
    const std::vector<std::uint8_t> aheadBytes = pixelBytes(ahead);
    const std::vector<std::uint8_t> plainBytes = pixelBytes(plain);
    const std::vector<std::uint8_t> lateBytes = pixelBytes(late);
    AutoreleasePool::drain();
    cache->removeAllTextures();
    EXPECT_EQ(aheadBytes, pixelBytes(cache->addImage("ahead.png")));
    EXPECT_EQ(plainBytes, pixelBytes(cache->addImage("plain.png")));
    EXPECT_EQ(lateBytes, pixelBytes(cache->addImage("late.png")));
    EXPECT_EQ(2u, cache->aheadHits());
    EXPECT_EQ(4u, cache->spotDecodes());

    // Named but not decoded yet (no room left for it): decoded on the spot.
    AutoreleasePool::drain();
    cache->removeAllTextures();
    cache->aheadDecoder().setRoom(0);
    cache->decodeAhead({"ahead.png"});
    cache->aheadDecoder().waitUntilSettled();
    EXPECT_EQ(aheadBytes, pixelBytes(cache->addImage("ahead.png")));
    EXPECT_EQ(2u, cache->aheadHits());
    EXPECT_EQ(5u, cache->spotDecodes());
    cache->aheadDecoder().setRoom(PictureDecoder::kDefaultRoom);
}

// A picture that cannot be decoded ahead is decoded, and reported, on the
// spot: the placeholder and its one log line, as without decoding ahead.
TEST_F(Textures, APictureThatFailsAheadIsReportedWhereItIsLoaded)
{
    const std::uint8_t junk[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    ASSERT_TRUE(FileUtils::shared()->writeFileAtomically(harness.writablePath() + "broken.png", junk, sizeof junk));
    cache->decodeAhead({"broken.png"});
    cache->aheadDecoder().waitUntilSettled();
    EXPECT_EQ(0, logLinesNaming("broken.png"));
    EXPECT_TRUE(cache->addImage("broken.png")->isPlaceholder());
    EXPECT_EQ(1u, cache->spotDecodes());
}
