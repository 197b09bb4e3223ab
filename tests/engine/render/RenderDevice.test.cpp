// The render device: pre-scaled copies match SDL's own scaling, stay
// bounded, and go with their texture; device and texture may go in either order.
#include "RenderFixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

using namespace engine;
using namespace rendertest;

namespace {

// 37 x 23 with colour and alpha gradients and a hard edge, so resampling shows.
SDL_Surface* patternSurface()
{
    return makeSurface(37, 23, [](int x, int y) {
        const std::uint32_t r = std::uint32_t(x * 7);
        const std::uint32_t g = std::uint32_t(y * 11);
        const std::uint32_t b = (x + y) % 9 < 4 ? 230u : 20u;
        const std::uint32_t a = x < 3 ? 0u : std::uint32_t(120 + y * 5);
        return (r << 24) | (g << 16) | (b << 8) | a;
    });
}

struct Scaling {
    float scale;
    float opacity;
    int left = 5; // window x of the picture's left edge (below 0: clipped)
};

void PrintTo(const Scaling& c, std::ostream* os)
{
    *os << "scale " << c.scale << ", opacity " << c.opacity << ", left " << c.left;
}

class ScaledDrawTest : public ::testing::TestWithParam<Scaling> {};

// SDL's own result: the software renderer scaling the full texture at draw time.
Image drawnBySdl(SDL_Rect dst, std::uint8_t alpha)
{
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 120, 90, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out);
    SDL_Surface* picture = patternSurface();
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetRenderDrawColor(renderer, 40, 40, 40, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    Image image(120, 90);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), 120 * 4);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(out);
    return image;
}

TEST_P(ScaledDrawTest, PreScaledCopyMatchesSdlScaling)
{
    const Scaling c = GetParam();
    auto device = RenderDevice::createSoftware(120, 90);
    ASSERT_TRUE(device);
    Ref<Texture> texture(Texture::createWithSurface(patternSurface()));
    AutoreleasePool::drain();

    // Bottom-left corner at window point (left, 7): whole pixels.
    const AffineTransform toWindow{c.scale, 0, 0, c.scale, float(c.left), 7};
    device->clear(Color4B{40, 40, 40, 255});
    device->drawTexture(*texture, toWindow, texture->getContentSize(), c.opacity);
    EXPECT_EQ(device->scaledCopyCount(), 1u) << "drawn without a pre-scaled copy";
    Image ours = device->readPixels();

    // The device snaps each edge to the nearest whole pixel.
    const int right = int(std::lround(float(c.left) + 37 * c.scale));
    const int top = int(std::lround(90 - (7 + 23 * c.scale)));
    const SDL_Rect dst{c.left, top, right - c.left, 90 - 7 - top};
    Image theirs = drawnBySdl(dst, std::uint8_t(std::lround(c.opacity * 255)));

    int worst = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x)
            worst = std::max(worst, channelDistance(ours.pixelRGBA(x, y), theirs.pixelRGBA(x, y)));
    EXPECT_LE(worst, 3);
}

INSTANTIATE_TEST_SUITE_P(RenderDevice, ScaledDrawTest,
                         ::testing::Values(Scaling{2.5f, 1}, Scaling{3.0f, 1}, Scaling{0.5f, 1},
                                           Scaling{1.7f, 0.5f}, Scaling{2.0f, 0.25f}, Scaling{2.5f, 1, -31},
                                           Scaling{1.7f, 0.5f, -12}),
                         [](const auto& info) {
                             // "Scale2_5Opacity1": the figures with "_" for the point.
                             std::ostringstream name;
                             name << "Scale" << info.param.scale << "Opacity" << info.param.opacity
                                  << (info.param.left < 0 ? "ClippedLeft" : "");
                             std::string text = name.str();
                             std::replace(text.begin(), text.end(), '.', '_');
                             return text;
                         });

// SDL's x86 linear stretch rounds as stretchLinear does; its portable one
// (the page's) rounds each pass, a little apart.
#if defined(__x86_64__) || defined(__i386__)
constexpr int kStretchSlack = 0;
#else
constexpr int kStretchSlack = 3;
#endif

// A fade (an opacity new on every frame) is blended by the device itself
// from the picture at full opacity, resampled once, and gives the very bytes
// of SDL's modulated scaling (its x86 stretch); unscaled, of SDL's modulated copy.
TEST(RenderDevice, FadingPictureBlendsItselfWithSdlsBytes)
{
    for (const float scale : {1.0f, 2.5f}) {
        auto device = RenderDevice::createSoftware(120, 90);
        ASSERT_TRUE(device);
        Ref<Texture> texture(Texture::createWithSurface(patternSurface()));
        AutoreleasePool::drain();
        // A copy of another size first: a picture's first copy is made at once.
        device->drawTexture(*texture, AffineTransform::scaling(2, 2), texture->getContentSize(), 1);
        const AffineTransform toWindow{scale, 0, 0, scale, 5, 7};
        const int right = int(std::lround(5 + 37 * scale));
        const int top = int(std::lround(90 - (7 + 23 * scale)));
        const SDL_Rect dst{5, top, right - 5, 90 - 7 - top};
        for (const float opacity : {0.1f, 0.35f, 0.6f, 0.85f}) {
            device->clear(Color4B{40, 40, 40, 255});
            const std::uint64_t draws = device->counts().draws;
            device->drawTexture(*texture, toWindow, texture->getContentSize(), opacity);
            EXPECT_EQ(device->counts().draws, draws) << "SDL drew the fade at scale " << scale;
            const Image ours = device->readPixels();
            const Image theirs = drawnBySdl(dst, std::uint8_t(std::lround(opacity * 255)));
            int worst = 0;
            for (int y = 0; y < 90; ++y)
                for (int x = 0; x < 120; ++x)
                    worst = std::max(worst, channelDistance(ours.pixelRGBA(x, y), theirs.pixelRGBA(x, y)));
            EXPECT_LE(worst, scale == 1 ? 0 : kStretchSlack) << "scale " << scale << ", opacity " << opacity;
        }
        EXPECT_LE(device->scaledCopyCount(), 2u) << "a copy a frame at scale " << scale;
    }
}

// A still turned picture is drawn from a filtered copy made once; one whose
// turn changes every frame goes through SDL_RenderGeometry. Both must put
// the same pixels in the same places.
TEST(RenderDevice, TurnedPictureLandsTheSameFromCopyOrGeometry)
{
    const AffineTransform turn = AffineTransform::translation(60, 50)
                                     .concat(AffineTransform::rotation(40))
                                     .concat(AffineTransform::scaling(2.5f, 2.5f))
                                     .concat(AffineTransform::translation(-12, -8));
    auto draw = [&turn](bool warmUpOtherTurn) {
        auto device = RenderDevice::createSoftware(120, 100);
        // 24 x 16 in four flat quadrants: only edges may come out differently.
        Ref<Texture> texture(Texture::createWithSurface(makeSurface(24, 16, [](int x, int y) {
            return y < 8 ? (x < 12 ? kRed : kGreen) : (x < 12 ? kBlue : kWhite);
        })));
        AutoreleasePool::drain();
        if (warmUpOtherTurn) // takes the first copy, so the next turn is not copied
            device->drawTexture(*texture, AffineTransform::rotation(10), texture->getContentSize(), 1);
        const std::size_t copiesBefore = device->scaledCopyCount();
        device->clear(Color4B{0, 0, 0, 255});
        device->drawTexture(*texture, turn, texture->getContentSize(), 1);
        const bool copied = device->scaledCopyCount() > copiesBefore;
        return std::make_pair(device->readPixels(), copied);
    };
    const auto [fromCopy, copied] = draw(false);
    const auto [fromGeometry, copiedToo] = draw(true);
    EXPECT_TRUE(copied);
    EXPECT_FALSE(copiedToo);

    int covered = 0, different = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 120; ++x) {
            const std::uint32_t a = fromCopy.pixelRGBA(x, y), b = fromGeometry.pixelRGBA(x, y);
            if (a != 0x000000FF || b != 0x000000FF)
                ++covered;
            if (channelDistance(a, b) > 60)
                ++different;
        }
    }
    EXPECT_GT(covered, 2000); // 60 x 40 pixels turned
    // Edges may move by a pixel (the copy lands on whole pixels).
    EXPECT_LT(different, covered / 5) << "more than the edges differ";
    // The quadrants' centres, turned 40 degrees clockwise about (60, 50).
    const double turnRad = 40 * 3.14159265 / 180;
    const struct { double dx, dy; std::uint32_t rgba; } centres[] = {
        {-15, 10, kRed}, {15, 10, kGreen}, {-15, -10, kBlue}, {15, -10, kWhite}};
    for (const auto& c : centres) {
        const double x = 60 + c.dx * std::cos(turnRad) + c.dy * std::sin(turnRad);
        const double y = 50 - c.dx * std::sin(turnRad) + c.dy * std::cos(turnRad);
        EXPECT_EQ(pixelAtPoint(fromCopy, float(x), float(y)), c.rgba) << x << ", " << y;
        EXPECT_EQ(pixelAtPoint(fromGeometry, float(x), float(y)), c.rgba) << x << ", " << y;
    }
}

TEST(RenderDevice, ScaledCopiesAreBoundedAndFreedWithTheirTexture)
{
    auto device = RenderDevice::createSoftware(200, 200);
    Ref<Texture> texture(Texture::createWithSurface(patternSurface()));
    AutoreleasePool::drain();

    // Every size drawn twice in a row, as a still scene draws it.
    for (float scale : {1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f}) {
        for (int frame = 0; frame < 2; ++frame)
            device->drawTexture(*texture, AffineTransform::scaling(scale, scale),
                                texture->getContentSize(), 1);
    }
    EXPECT_GE(device->scaledCopyCount(), 1u);
    EXPECT_LE(device->scaledCopyCount(), 4u);

    device->setScaledCopyBudget(std::size_t(37 * 4) * 23 * 4 * 4 + 16);
    EXPECT_LE(device->scaledCopyBytes(), std::size_t(37 * 4) * 23 * 4 * 4 + 16);

    texture.reset();
    EXPECT_EQ(device->scaledCopyCount(), 0u);
    EXPECT_EQ(device->scaledCopyBytes(), 0u);
}

// A picture scaled to cover the window (a background) is kept pre-scaled
// however tall the window, up to a few windows' worth; one far larger than
// its window is drawn by SDL instead of taking the memory.
TEST(RenderDevice, CoveringCopyIsKeptOnTallWindowsAndBoundedByTheWindow)
{
    const struct {
        int windowW, windowH;
        float scale;
        bool kept;
    } cases[] = {
        {1440, 2960, 92.5f, true}, // 4440 x 2960: 3.1 windows, 50 MB
        {240, 160, 100.0f, false}, // 4800 x 3200: 400 windows, 61 MB
    };
    for (const auto& c : cases) {
        auto device = RenderDevice::createSoftware(c.windowW, c.windowH);
        ASSERT_TRUE(device);
        Ref<Texture> texture(Texture::createWithSurface(makeSurface(48, 32, [](int x, int y) {
            return std::uint32_t(x * 5) << 24 | std::uint32_t(y * 7) << 16 | 0x80FFu;
        })));
        AutoreleasePool::drain();
        const float coverW = 48 * c.scale;
        const AffineTransform cover{c.scale, 0, 0, c.scale, (float(c.windowW) - coverW) / 2, 0};
        for (int frame = 0; frame < 2; ++frame)
            device->drawTexture(*texture, cover, texture->getContentSize(), 1);
        EXPECT_EQ(device->scaledCopyCount(), c.kept ? 1u : 0u) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(device->scaledCopyBytes(), c.kept ? std::size_t(coverW) * std::size_t(32 * c.scale) * 4 : 0u);
    }
}

TEST(RenderDevice, AnimatedScaleDoesNotResampleEveryFrame)
{
    auto device = RenderDevice::createSoftware(200, 200);
    Ref<Texture> texture(Texture::createWithSurface(patternSurface()));
    AutoreleasePool::drain();
    device->drawTexture(*texture, AffineTransform::scaling(2, 2), texture->getContentSize(), 1);
    ASSERT_EQ(device->scaledCopyCount(), 1u);
    for (int frame = 1; frame <= 30; ++frame) {
        const float scale = 2.0f + float(frame) * 0.05f;
        device->drawTexture(*texture, AffineTransform::scaling(scale, scale),
                            texture->getContentSize(), 1);
    }
    EXPECT_EQ(device->scaledCopyCount(), 1u);
}

// A copy made ahead (on the worker) gives the very bytes of one made when
// first drawn, for every kind of copy: scaled, mirrored either way, with
// opacity, and at the picture's own size with opacity.
TEST(RenderDevice, CopiesMadeAheadDrawTheSameAsCopiesMadeWhenDrawn)
{
    const struct {
        AffineTransform transform;
        float opacity;
    } cases[] = {
        {AffineTransform::scaling(2.5f, 1.5f), 1},
        {AffineTransform{-2, 0, 0, 2, 90, 5}, 1},
        {AffineTransform{2, 0, 0, -2, 5, 60}, 0.6f},
        {AffineTransform::translation(10, 10), 0.4f},
    };
    Ref<Texture> texture(Texture::createWithSurface(patternSurface()));
    AutoreleasePool::drain();
    for (const auto& c : cases) {
        Image frames[2];
        for (bool ahead : {true, false}) {
            auto device = RenderDevice::createSoftware(100, 80);
            device->setCopiesAhead(ahead);
            auto draw = [&] { device->drawTexture(*texture, c.transform, texture->getContentSize(), c.opacity); };
            device->prepareCopies(draw);
            EXPECT_EQ(device->scaledCopyCount(), 0u); // planned, nothing made on this thread
            device->drawFrame(draw, true);
            EXPECT_EQ(device->scaledCopyCount(), 1u);
            frames[ahead ? 0 : 1] = device->readPixels();
        }
        ASSERT_EQ(frames[0].width(), frames[1].width());
        EXPECT_EQ(std::memcmp(frames[0].data(), frames[1].data(), std::size_t(100) * 80 * 4), 0)
            << "case " << (&c - cases);
    }
}

// A texture that goes while its copy is still queued or being made takes
// the job with it; the device draws on.
TEST(RenderDevice, TextureMayGoWhileItsCopyIsMadeAhead)
{
    auto device = RenderDevice::createSoftware(300, 200);
    Ref<Texture> other(solidTexture(10, 10, kRed));
    for (int round = 0; round < 20; ++round) {
        Ref<Texture> texture(Texture::createWithSurface(patternSurface()));
        AutoreleasePool::drain();
        device->prepareCopies([&] {
            device->drawTexture(*texture, AffineTransform::scaling(8, 8), texture->getContentSize(), 1);
        });
        texture.reset();
        device->drawFrame([&] { device->drawTexture(*other, AffineTransform::scaling(3, 3), other->getContentSize(), 1); },
                          true);
        EXPECT_EQ(pixelAtPoint(device->readPixels(), 15, 15), kRed);
    }
    EXPECT_EQ(device->scaledCopyCount(), 1u);
}

// A frame leaves out the background where pictures over it are opaque:
// clipped to parts of the window or whole, it gives the bytes of drawing
// each picture straight over the last.
TEST(RenderDevice, FrameSkippingCoveredBackgroundMatchesDrawingInOrder)
{
    Ref<Texture> background(Texture::createWithSurface(makeSurface(20, 16, [](int x, int y) {
        return std::uint32_t(x * 12) << 24 | std::uint32_t(y * 15) << 16 | 0x40FFu;
    })));
    // Clear margins, a translucent rim and an opaque middle.
    Ref<Texture> sprite(Texture::createWithSurface(makeSurface(30, 20, [](int x, int y) {
        const int edge = std::min(std::min(x, 29 - x), std::min(y, 19 - y));
        const std::uint32_t a = edge < 2 ? 0u : edge < 5 ? 90u + std::uint32_t(x * 3) : 255u;
        return std::uint32_t(x * 8) << 24 | std::uint32_t(200 - y * 9) << 16 | std::uint32_t(x * y) << 8 | a;
    })));
    AutoreleasePool::drain();
    auto draws = [&](RenderDevice& device) {
        device.drawTexture(*background, AffineTransform::scaling(5, 5), background->getContentSize(), 1);
        device.drawTexture(*sprite, AffineTransform{2, 0, 0, 2, -9, 10}, sprite->getContentSize(), 1);
        device.drawTexture(*sprite, AffineTransform{1.5f, 0, 0, 1.5f, 40, 30}, sprite->getContentSize(), 1);
    };
    auto straight = RenderDevice::createSoftware(100, 80);
    draws(*straight); // each draw made at once, in order
    draws(*straight);
    const Image expected = straight->readPixels();

    auto framed = RenderDevice::createSoftware(100, 80);
    framed->drawFrame([&] { draws(*framed); }, true);
    framed->drawFrame([&] { draws(*framed); }, true);
    const Image frame = framed->readPixels();
    EXPECT_EQ(std::memcmp(frame.data(), expected.data(), std::size_t(100) * 80 * 4), 0);
}

// Frames drawn row by row leave out what a later opaque run covers: each
// case draws a frame (and then a second, redrawn where it changed) and
// must give the bytes of drawing every picture straight over the last. A
// skip under a picture that is not opaque there (a translucent rim, a fading
// sprite, a translucent fill) or under where a picture was last frame shows.
struct Layering {
    const char* name;
    // The draws of frame 0 or 1 of the case.
    void (*draws)(RenderDevice& device, int frame);
};

struct LayeringPictures;
LayeringPictures* g_pictures = nullptr; // while a layering test runs

void PrintTo(const Layering& c, std::ostream* os) { *os << c.name; }

struct LayeringPictures {
    LayeringPictures()
        : background(Texture::createWithSurface(makeSurface(20, 16, [](int x, int y) {
              return std::uint32_t(x * 12) << 24 | std::uint32_t(y * 15) << 16 | 0x40FFu;
          }))),
          // Clear margins, a translucent rim and an opaque middle.
          sprite(Texture::createWithSurface(makeSurface(30, 20, [](int x, int y) {
              const int edge = std::min(std::min(x, 29 - x), std::min(y, 19 - y));
              const std::uint32_t a = edge < 2 ? 0u : edge < 5 ? 90u + std::uint32_t(x * 3) : 255u;
              return std::uint32_t(x * 8) << 24 | std::uint32_t(200 - y * 9) << 16 | std::uint32_t(x * y) << 8 | a;
          }))),
          opaque(Texture::createWithSurface(makeSurface(10, 8, [](int x, int y) {
              return std::uint32_t(250 - x * 20) << 24 | std::uint32_t(y * 30) << 16 | 0x9900FFu;
          })))
    {
        AutoreleasePool::drain();
    }
    Ref<Texture> background, sprite, opaque;
};

LayeringPictures& layeringPictures()
{
    return *g_pictures;
}

void drawAt(RenderDevice& device, Texture& texture, float scale, float x, float y, float opacity = 1)
{
    device.drawTexture(texture, AffineTransform{scale, 0, 0, scale, x, y}, texture.getContentSize(), opacity);
}

void drawBackground(RenderDevice& device)
{
    drawAt(device, *layeringPictures().background, 5, 0, 0);
}

const Layering kLayerings[] = {
    {"OpaqueSpriteOverBlendedOnes",
     [](RenderDevice& d, int) {
         drawBackground(d);
         drawAt(d, *layeringPictures().sprite, 2, -9, 10);
         drawAt(d, *layeringPictures().sprite, 1.5f, 20, 25);
         drawAt(d, *layeringPictures().opaque, 3, 15, 20);
         drawAt(d, *layeringPictures().sprite, 1.5f, 40, 30);
     }},
    {"TranslucentSpriteOverOpaqueOne",
     [](RenderDevice& d, int) {
         drawBackground(d);
         drawAt(d, *layeringPictures().opaque, 4, 10, 10);
         drawAt(d, *layeringPictures().sprite, 2, 5, 5, 0.5f);
     }},
    {"FadingSpriteAtItsOwnSizeOverSprites",
     [](RenderDevice& d, int) {
         drawBackground(d);
         drawAt(d, *layeringPictures().sprite, 2, 0, 10);
         drawAt(d, *layeringPictures().opaque, 3, 30, 30);
         drawAt(d, *layeringPictures().sprite, 1, 20, 25, 0.6f);
     }},
    {"FadeColourOverTheWindow",
     [](RenderDevice& d, int) {
         drawBackground(d);
         drawAt(d, *layeringPictures().sprite, 2, -9, 10);
         drawAt(d, *layeringPictures().opaque, 3, 50, 5);
         d.fillRect(AffineTransform::identity(), Size(100, 80), Color4B{0, 0, 0, 90});
     }},
    {"OpaqueFillHidesTranslucentFillDoesNot",
     [](RenderDevice& d, int) {
         drawBackground(d);
         drawAt(d, *layeringPictures().sprite, 2, 0, 0);
         d.fillRect(AffineTransform::translation(10, 10), Size(30, 20), Color4B{20, 200, 90, 255});
         d.fillRect(AffineTransform::translation(30, 15), Size(40, 30), Color4B{250, 250, 250, 120});
         drawAt(d, *layeringPictures().sprite, 1.5f, 35, 20);
     }},
    {"SpritesOverBlack",
     [](RenderDevice& d, int) {
         drawAt(d, *layeringPictures().sprite, 2, 10, 10);
         drawAt(d, *layeringPictures().opaque, 2, 30, 20);
         drawAt(d, *layeringPictures().sprite, 1.5f, 25, 15, 0.7f);
     }},
    {"SpriteMovedUnderAnOpaqueOne",
     [](RenderDevice& d, int frame) {
         drawBackground(d);
         drawAt(d, *layeringPictures().sprite, 2, frame == 0 ? 0.0f : 24.0f, 12);
         drawAt(d, *layeringPictures().opaque, 3, 20, 20);
         drawAt(d, *layeringPictures().sprite, 1.5f, frame == 0 ? 50.0f : 10.0f, 30);
     }},
};

class LayeringTest : public ::testing::TestWithParam<Layering> {};

TEST_P(LayeringTest, FrameLeavingOutCoveredPixelsMatchesDrawingInOrder)
{
    const Layering& c = GetParam();
    LayeringPictures pictures;
    g_pictures = &pictures;
    // The first drawing makes the scaled copies; then they are kept as they
    // are, so that a sprite fading at its own size stays modulated.
    auto straight = RenderDevice::createSoftware(100, 80);
    c.draws(*straight, 1);
    straight->freezeCopies(true);
    straight->clear(Color4B{0, 0, 0, 255});
    c.draws(*straight, 1); // each draw made at once, in order
    const Image expected = straight->readPixels();

    auto framed = RenderDevice::createSoftware(100, 80);
    framed->drawFrame([&] { c.draws(*framed, 0); }, true);
    framed->freezeCopies(true);
    framed->drawFrame([&] { c.draws(*framed, 0); }, true);
    framed->drawFrame([&] { c.draws(*framed, 1); }, false); // redrawn where it changed
    const Image frame = framed->readPixels();
    int differing = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            differing += frame.pixelRGBA(x, y) != expected.pixelRGBA(x, y);
    EXPECT_EQ(differing, 0);
    g_pictures = nullptr;
}

INSTANTIATE_TEST_SUITE_P(RenderDevice, LayeringTest, ::testing::ValuesIn(kLayerings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RenderDevice, TextureAndDeviceMayGoInEitherOrder)
{
    for (bool deviceFirst : {true, false}) {
        auto device = RenderDevice::createSoftware(64, 64);
        Ref<Texture> texture(Texture::createWithSurface(patternSurface()));
        AutoreleasePool::drain();
        device->drawTexture(*texture, AffineTransform::scaling(2, 2), texture->getContentSize(), 1);
        device->drawTexture(*texture, AffineTransform::rotation(30), texture->getContentSize(), 1);
        if (deviceFirst) {
            device.reset();
            texture.reset();
        } else {
            texture.reset();
            EXPECT_EQ(device->scaledCopyBytes(), 0u);
            device.reset();
        }
    }
}

TEST(RenderDevice, ResetDeviceTexturesRemakesCopiesOnNextDraw)
{
    auto device = RenderDevice::createSoftware(40, 40);
    Ref<Texture> red(solidTexture(10, 10, kRed));
    AutoreleasePool::drain();
    const std::uint64_t before = device->generation();
    device->drawTexture(*red, AffineTransform::translation(5, 5), red->getContentSize(), 1);
    device->resetDeviceTextures();
    EXPECT_GT(device->generation(), before);

    device->clear(Color4B{0, 0, 0, 255});
    device->drawTexture(*red, AffineTransform::translation(20, 20), red->getContentSize(), 1);
    Image frame = device->readPixels();
    EXPECT_EQ(pixelAtPoint(frame, 25, 25), kRed);
    EXPECT_EQ(pixelAtPoint(frame, 8, 8), 0x000000FFu);
}

// A picture sliding over most of the window changes one rectangle: that
// rectangle is redrawn (from the picture that covers it), not the whole
// window, and the frame is the one a whole redraw gives.
TEST(RenderDevice, OneLargeChangedRectangleIsRedrawnAlone)
{
    auto device = RenderDevice::createSoftware(100, 50);
    auto whole = RenderDevice::createSoftware(100, 50);
    Ref<Texture> ground(solidTexture(100, 50, kBlue));
    Ref<Texture> panel(solidTexture(80, 50, kRed));
    AutoreleasePool::drain();
    float x = 20;
    auto draws = [&](RenderDevice& on) {
        on.drawTexture(*ground, AffineTransform::translation(0, 0), ground->getContentSize(), 1);
        on.drawTexture(*panel, AffineTransform::translation(x, 0), panel->getContentSize(), 1);
    };
    ASSERT_TRUE(device->drawFrame([&] { draws(*device); }, false));
    x = 18;
    ASSERT_TRUE(device->drawFrame([&] { draws(*device); }, false));
    EXPECT_EQ(device->lastFramePixels(), 82 * 50);
    ASSERT_TRUE(whole->drawFrame([&] { draws(*whole); }, true));
    const Image ours = device->readPixels();
    const Image theirs = whole->readPixels();
    EXPECT_EQ(std::memcmp(ours.data(), theirs.data(), 100 * 50 * 4), 0);
}

// On a window's renderer (here a software one) the frame is kept in a
// target texture, as on an accelerated renderer: an unchanged frame must not
// switch to it, and a texture drawn again is not uploaded again.
TEST(RenderDevice, UnchangedFrameAsksNothingOfTheRendererAndTexturesStayResident)
{
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out);
    {
        auto device = RenderDevice::wrap(renderer);
        Ref<Texture> red(solidTexture(8, 8, kRed));
        AutoreleasePool::drain();
        float x = 4;
        auto draws = [&] {
            device->drawTexture(*red, AffineTransform::translation(x, 4), red->getContentSize(), 1);
        };
        ASSERT_TRUE(device->drawFrame(draws, false));
        const RenderDevice::Counts drawn = device->counts();
        EXPECT_EQ(drawn.uploads, 1u);
        EXPECT_GT(drawn.draws, 0u);

        EXPECT_FALSE(device->drawFrame(draws, false));
        const RenderDevice::Counts idle = device->counts();
        EXPECT_EQ(idle.draws, drawn.draws);
        EXPECT_EQ(idle.targetSwitches, drawn.targetSwitches);

        x = 30;
        ASSERT_TRUE(device->drawFrame(draws, false));
        EXPECT_GT(device->counts().draws, idle.draws);
        EXPECT_EQ(device->counts().uploads, 1u);
        EXPECT_EQ(pixelAtPoint(device->readPixels(), 34, 8), kRed);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(out);
}

TEST(RenderDevice, ResizedSurfaceDrawsAtItsNewSizeFromNewCopies)
{
    auto device = RenderDevice::createSoftware(40, 40);
    Ref<Texture> red(solidTexture(10, 10, kRed));
    AutoreleasePool::drain();
    const AffineTransform doubled = AffineTransform::scaling(2, 2);
    device->drawTexture(*red, doubled, red->getContentSize(), 0.5f); // a scaled copy of the old renderer
    ASSERT_TRUE(device->resizeSurface(90, 30));
    EXPECT_EQ(device->outputWidth(), 90);
    EXPECT_EQ(device->outputHeight(), 30);

    device->clear(Color4B{0, 0, 0, 255});
    device->drawTexture(*red, AffineTransform::translation(60, 5).concat(doubled), red->getContentSize(), 1);
    Image frame = device->readPixels();
    ASSERT_EQ(frame.width(), 90);
    ASSERT_EQ(frame.height(), 30);
    EXPECT_EQ(pixelAtPoint(frame, 70, 15), kRed);
    EXPECT_EQ(pixelAtPoint(frame, 50, 15), 0x000000FFu);
    EXPECT_FALSE(device->resizeSurface(0, 30));
    EXPECT_EQ(device->outputWidth(), 90);
}

TEST(RenderDevice, FillRectCoversItsRectangleOnly)
{
    auto device = RenderDevice::createSoftware(40, 40);
    device->clear(Color4B{0, 0, 0, 255});
    device->fillRect(AffineTransform::translation(10, 10), Size(10, 5), Color4B{0, 255, 0, 255});
    device->fillRect(AffineTransform::translation(30, 30).concat(AffineTransform::rotation(45)),
                     Size(4, 4), Color4B{0, 0, 255, 255});
    Image frame = device->readPixels();
    EXPECT_EQ(pixelAtPoint(frame, 15, 12), kGreen);
    EXPECT_EQ(pixelAtPoint(frame, 15, 16), 0x000000FFu);
    EXPECT_EQ(pixelAtPoint(frame, 21, 12), 0x000000FFu);
    EXPECT_EQ(pixelAtPoint(frame, 32, 30), kBlue);
}

// A translucent fill over the device's own output takes a fast path of the
// engine's; it must blend as SDL does on a render target, and after the
// draws issued before it.
TEST(RenderDevice, TranslucentFillBlendsLikeSdlOverEarlierDraws)
{
    auto device = RenderDevice::createSoftware(40, 40);
    Ref<Texture> picture(solidTexture(20, 20, 0xC08040FF));
    AutoreleasePool::drain(); // the handle above holds the only reference
    auto drawScene = [&] {
        device->clear(Color4B{10, 200, 30, 255});
        device->drawTexture(*picture, AffineTransform::translation(5, 5), Size(20, 20), 1.0f);
        device->fillRect(AffineTransform::translation(0, 10), Size(40, 20), Color4B{0, 0, 0, 100});
        device->fillRect(AffineTransform::translation(15, 0), Size(10, 40), Color4B{255, 255, 255, 60});
    };
    drawScene();
    Image fast = device->readPixels();

    SDL_Texture* target = SDL_CreateTexture(device->sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 40, 40);
    ASSERT_NE(target, nullptr);
    device->setTarget(target, 40, 40);
    drawScene();
    Image sdl = device->readPixels();
    device->setTarget(nullptr, 0, 0);
    SDL_DestroyTexture(target);

    int worst = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            worst = std::max(worst, channelDistance(fast.pixelRGBA(x, y) | 0xFF, sdl.pixelRGBA(x, y) | 0xFF));
    EXPECT_LE(worst, 2);
    // The picture drawn before the fills is under them: darkened, not missing.
    EXPECT_LE(channelDistance(fast.pixelRGBA(10, 20) | 0xFF, 0x754E27FF), 3);
}

} // namespace
