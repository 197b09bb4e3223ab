// Textures: the placeholder, alpha detection, sprites taking new textures,
// and reloading after the drawing surface was re-created.
#include "RenderFixture.h"

#include "engine/services/FileUtils.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Sprite.h"

#include <cmath>

using namespace engine;
using namespace rendertest;

namespace {

TEST_F(RenderFixture, MissingPictureShowsTheMagentaChecker)
{
    Sprite* sprite = Sprite::create("no-such-picture.png");
    ASSERT_NE(sprite, nullptr);
    Texture* texture = sprite->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isPlaceholder());
    EXPECT_EQ(sprite->getContentSize(), Size(64, 64));

    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(0, 0);
    Image image = renderNodes({sprite});
    // Squares of 8, magenta in the picture's top-left corner (window y 56..64).
    const std::uint32_t magenta = 0xFF00FFFF;
    const std::uint32_t black = 0x000000FF;
    EXPECT_EQ(pixelAtPoint(image, 4, 60), magenta);
    EXPECT_EQ(pixelAtPoint(image, 12, 60), black);
    EXPECT_EQ(pixelAtPoint(image, 12, 52), magenta);
    EXPECT_EQ(pixelAtPoint(image, 4, 52), black);
    EXPECT_EQ(pixelAtPoint(image, 66, 30), kClear);
}

struct AlphaCase {
    const char* name;
    std::uint32_t corner; // RGBA of one pixel; the rest is opaque grey
    bool expected;
};

void PrintTo(const AlphaCase& c, std::ostream* os) { *os << c.name; }

class HasAlphaTest : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(HasAlphaTest, FindsAnyPixelThatIsNotOpaque)
{
    const AlphaCase c = GetParam();
    Ref<Texture> texture(Texture::createWithSurface(makeSurface(9, 7, [&c](int x, int y) {
        return x == 8 && y == 6 ? c.corner : 0x808080FFu;
    })));
    AutoreleasePool::drain();
    EXPECT_EQ(texture->hasAlpha(), c.expected);
    EXPECT_EQ(texture->pixelsWide(), 9);
    EXPECT_EQ(texture->pixelsHigh(), 7);
}

INSTANTIATE_TEST_SUITE_P(Texture, HasAlphaTest,
                         ::testing::Values(AlphaCase{"opaque", 0x123456FF, false},
                                           AlphaCase{"translucent", 0x123456FE, true},
                                           AlphaCase{"transparent", 0x00000000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Texture, SurfaceOfAnotherFormatIsConverted)
{
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 10, 20, 30));
    Ref<Texture> texture(Texture::createWithSurface(rgb));
    AutoreleasePool::drain();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->surface()->format->format, Uint32(SDL_PIXELFORMAT_ARGB8888));
    EXPECT_FALSE(texture->hasAlpha());
    EXPECT_EQ(static_cast<std::uint32_t*>(texture->surface()->pixels)[0], 0xFF0A141Eu);
}

TEST_F(RenderFixture, NewTextureKeepsPlaceAndShowsTheWholePicture)
{
    Node* parent = Node::create();
    Sprite* sprite = Sprite::createWithTexture(solidTexture(10, 10, kRed));
    sprite->setPosition(50, 40);
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->addChild(sprite, 3);
    sprite->setTexture(solidTexture(30, 20, kGreen));
    EXPECT_EQ(sprite->getPosition(), Vec2(50, 40));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getZOrder(), 3);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));

    Image image = renderNodes({parent});
    EXPECT_EQ(pixelAtPoint(image, 36, 31), kGreen);
    EXPECT_EQ(pixelAtPoint(image, 64, 49), kGreen);
    EXPECT_EQ(pixelAtPoint(image, 33, 40), kClear);
}

// A picture of an 8 x 8 point design with a black line one point wide
// (design column 3) on white, painted at `density` pixels per point.
Texture* linePicture(int pixels, float density)
{
    const int from = int(std::lround(3 * density)), to = int(std::lround(4 * density));
    Texture* texture = Texture::createWithSurface(makeSurface(pixels, pixels, [from, to](int x, int) {
        return x >= from && x < to ? 0x000000FFu : kWhite;
    }));
    texture->setDensity(density);
    return texture;
}

struct DensityCase {
    const char* name;
    int pixels;
    float density;
};

void PrintTo(const DensityCase& c, std::ostream* os) { *os << c.name; }

class DensityTest : public RenderFixture, public ::testing::WithParamInterface<DensityCase> {};

// Shown at twice its size in points (a 2x window), a denser picture keeps
// its size and place in points; the line is drawn from the denser pixels:
// two window pixels fully black with white beside them, where the 1x
// picture scaled up gives a soft ramp.
TEST_P(DensityTest, DenserPictureKeepsItsPointsAndDrawsTheLineSharp)
{
    const DensityCase c = GetParam();
    Sprite* sprite = Sprite::createWithTexture(linePicture(c.pixels, c.density));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(10, 10);
    sprite->setScale(2);
    EXPECT_EQ(sprite->boundingBox(), Rect(10, 10, 16, 16));

    const Image image = renderNodes({sprite});
    // Design column 3 covers window columns 16 and 17.
    for (int x : {16, 17})
        EXPECT_LE(channelDistance(pixelAtPoint(image, float(x), 18), 0x000000FF), 8) << "column " << x;
    for (int x : {15, 18})
        EXPECT_LE(channelDistance(pixelAtPoint(image, float(x), 18), kWhite), 8) << "column " << x;
}

INSTANTIATE_TEST_SUITE_P(Texture, DensityTest,
                         ::testing::Values(DensityCase{"twice", 16, 2}, DensityCase{"fourTimes", 32, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderFixture, OnePixelAPointPictureScaledUpIsSoft)
{
    // The picture the denser ones replace: its edges blur into the
    // neighbouring window columns (what the test above rules out).
    Sprite* sprite = Sprite::createWithTexture(linePicture(8, 1));
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(10, 10);
    sprite->setScale(2);
    const Image image = renderNodes({sprite});
    const int grey = channelDistance(pixelAtPoint(image, 15, 18), kWhite)
                     + channelDistance(pixelAtPoint(image, 18, 18), kWhite);
    EXPECT_GT(grey, 16);
}

TEST(Texture, DensityRoundsEachSideToWholePoints)
{
    // 60 points at 3.375 are 202.5 pixels, painted as 203 (and 61 as 206).
    Ref<Texture> texture(Texture::createWithSurface(makeSurface(203, 206, [](int, int) { return kWhite; })));
    AutoreleasePool::drain();
    texture->setDensity(3.375f);
    EXPECT_EQ(texture->getContentSize(), Size(60, 61));
    texture->setDensity(0.5f); // never shown larger than its pixels
    EXPECT_EQ(texture->density(), 1.0f);
    EXPECT_EQ(texture->getContentSize(), Size(203, 206));
}

// A picture whose file changed on disk shows the new pixels after the
// surface is re-created and the cache reloaded.
TEST_F(RenderFixture, ReloadAfterNewSurfaceShowsTheChangedFile)
{
    ScratchFolder folder;
    const std::string path = folder.file("swatch.png");
    auto writeSwatch = [&path](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        Image swatch(16, 16);
        for (int i = 0; i < 16 * 16; ++i) {
            std::uint8_t* p = swatch.data() + i * 4;
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
        return swatch.saveToFile(path);
    };
    ASSERT_TRUE(writeSwatch(255, 0, 0));
    Sprite* sprite = Sprite::create(path);
    ASSERT_NE(sprite, nullptr);
    ASSERT_FALSE(sprite->getTexture()->isPlaceholder());
    sprite->setPosition(50, 40);
    sprite->setScale(2); // through a pre-scaled copy, which must go too
    EXPECT_EQ(pixelAtPoint(renderNodes({sprite}), 50, 40), kRed);

    ASSERT_TRUE(writeSwatch(0, 0, 255));
    const std::uint64_t generation = device->generation();
    graphics::initPrimitives();
    graphics::invalidateStateCache();
    graphics::reloadDeviceTextures();
    TextureCache::shared()->reloadAllTextures();
    EXPECT_GT(device->generation(), generation);
    EXPECT_EQ(pixelAtPoint(renderNodes({sprite}), 50, 40), kBlue);
}

} // namespace
