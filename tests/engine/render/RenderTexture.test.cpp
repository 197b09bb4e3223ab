// Render to texture: where pictures land, turned and nested, and how they blend.
#include "RenderFixture.h"

#include "engine/scene/Sprite.h"

#include <vector>

using namespace engine;
using namespace rendertest;

namespace {

// 20 x 20: red top left, green top right, blue bottom left, white bottom right.
Texture* quadrantTexture()
{
    // makeSurface counts y from the top, so y < 10 is the upper half here, while the probes
    // further down count y upwards. Four different colours make each turn or mirroring tell itself
    // apart: no two of the cases without stretching can swap corners unnoticed.
    return Texture::createWithSurface(makeSurface(20, 20, [](int x, int y) {
        if (y < 10)
            return x < 10 ? kRed : kGreen;
        return x < 10 ? kBlue : kWhite;
    }));
}

// One expected pixel. Probes sit well inside a quadrant or about two pixels or more outside the
// picture, so that edge rounding does not decide the result.
struct Probe {
    float x, y; // window point, y up
    std::uint32_t rgba;
};

// One case of PlacementTest: the transforms of a parent and its child sprite, and the pixels that
// must follow from the two combined.
struct Placement {
    const char* name;
    // The sprite's parent (the node drawn into the target).
    Vec2 parentPosition;
    // Rotations are in degrees and positive is clockwise, as the 90 and 270 cases show.
    float parentScaleX, parentScaleY, parentRotation;
    // The sprite.
    Vec2 position;
    // A fraction of the picture's size, from its lower left corner: the point that lands on
    // `position` and about which the sprite turns and scales.
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    std::vector<Probe> probes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

// RenderFixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PlacementTest : public RenderFixture, public ::testing::WithParamInterface<Placement> {};

TEST_P(PlacementTest, QuadrantsLandWhereTheTransformPutsThem)
{
    const Placement& c = GetParam();
    Node* parent = Node::create();
    parent->setPosition(c.parentPosition);
    parent->setScaleX(c.parentScaleX);
    parent->setScaleY(c.parentScaleY);
    parent->setRotation(c.parentRotation);
    Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
    sprite->setAnchorPoint(c.anchor);
    sprite->setPosition(c.position);
    sprite->setScaleX(c.scaleX);
    sprite->setScaleY(c.scaleY);
    sprite->setRotation(c.rotation);
    parent->addChild(sprite);

    // Only the parent is handed over; the sprite is reached through it, which is what puts both
    // transforms to work. If no target can be made, renderNodes returns an empty image, and the
    // size assertions stop the test before any pixel is read.
    Image image = renderNodes({parent});
    ASSERT_EQ(image.width(), kWidth);
    ASSERT_EQ(image.height(), kHeight);
    for (const Probe& p : c.probes) {
        const std::uint32_t actual = pixelAtPoint(image, p.x, p.y);
        // Two steps of slack per channel, alpha included, absorb rounding in scaled or turned
        // drawing. The colours used differ by 255 in some channel, so a wrong quadrant still
        // fails.
        EXPECT_LE(channelDistance(actual, p.rgba), 2)
            << "at (" << p.x << ", " << p.y << "): expected " << std::hex << p.rgba << ", got "
            << actual;
    }
}

const Vec2 kOrigin(0, 0);
const Vec2 kCentre(0.5f, 0.5f);

// The expected points follow from applying the sprite's transform first and the parent's second.
// In the scaled parent, (25, 20) doubles to a centre of (50, 40); in the turned parent, the half
// turn takes (30, 20) to (80 - 30, 60 - 20), again (50, 40). For the eighth turn, the corners
// reach about 14 from the centre along the axes, so (50, 50) is covered, while (59, 49), with 9 +
// 9 = 18, lies outside the diamond.
INSTANTIATE_TEST_SUITE_P(
    RenderTexture, PlacementTest,
    ::testing::Values(
        // Covers x 30..50, y 20..40; the picture's top row is at the top (y up).
        Placement{"unscaled", {0, 0}, 1, 1, 0, {30, 20}, kOrigin, 1, 1, 0,
                  {{35, 35, kRed}, {45, 35, kGreen}, {35, 25, kBlue}, {45, 25, kWhite},
                   {28, 30, kClear}, {52, 30, kClear}, {40, 42, kClear}, {40, 18, kClear}}},
        // Covers x 10..50, y 10..50.
        Placement{"scaled twice", {0, 0}, 1, 1, 0, {10, 10}, kOrigin, 2, 2, 0,
                  {{20, 40, kRed}, {40, 40, kGreen}, {20, 20, kBlue}, {40, 20, kWhite},
                   {8, 30, kClear}, {52, 30, kClear}, {30, 52, kClear}, {30, 8, kClear}}},
        // Covers x 10..50, y 20..40.
        Placement{"stretched wide", {0, 0}, 1, 1, 0, {10, 20}, kOrigin, 2, 1, 0,
                  {{20, 35, kRed}, {40, 35, kGreen}, {20, 25, kBlue}, {40, 25, kWhite},
                   {52, 30, kClear}, {30, 42, kClear}}},
        // Clockwise quarter turn about the centre (50, 40): top left goes top right.
        Placement{"quarter turn", {0, 0}, 1, 1, 0, {50, 40}, kCentre, 1, 1, 90,
                  {{55, 45, kRed}, {55, 35, kGreen}, {45, 35, kWhite}, {45, 45, kBlue},
                   {50, 52, kClear}, {62, 40, kClear}}},
        // Three quarters clockwise: top left goes bottom left.
        Placement{"three-quarter turn", {0, 0}, 1, 1, 0, {50, 40}, kCentre, 1, 1, 270,
                  {{45, 35, kRed}, {45, 45, kGreen}, {55, 45, kWhite}, {55, 35, kBlue},
                   {50, 52, kClear}, {38, 40, kClear}}},
        // Stretched to 40 x 20, then turned: 20 wide, 40 high (x 40..60, y 20..60).
        Placement{"stretched and turned", {0, 0}, 1, 1, 0, {50, 40}, kCentre, 2, 1, 90,
                  {{55, 50, kRed}, {55, 30, kGreen}, {45, 30, kWhite}, {45, 50, kBlue},
                   {50, 62, kClear}, {50, 18, kClear}, {62, 40, kClear}, {38, 40, kClear}}},
        // Half turn: upside down.
        Placement{"half turn", {0, 0}, 1, 1, 0, {50, 40}, kCentre, 1, 1, 180,
                  {{55, 35, kRed}, {45, 35, kGreen}, {55, 45, kBlue}, {45, 45, kWhite}}},
        // An eighth turn: a diamond; the square's corners are left empty.
        Placement{"eighth turn", {0, 0}, 1, 1, 0, {50, 40}, kCentre, 1, 1, 45,
                  {{50, 50, kRed}, {50, 30, kWhite}, {59, 49, kClear}, {41, 31, kClear}}},
        // Mirrored left to right.
        Placement{"mirrored", {0, 0}, 1, 1, 0, {50, 40}, kCentre, -1, 1, 0,
                  {{55, 45, kRed}, {45, 45, kGreen}, {55, 35, kBlue}, {45, 35, kWhite}}},
        // Mirrored top to bottom.
        Placement{"flipped", {0, 0}, 1, 1, 0, {50, 40}, kCentre, 1, -1, 0,
                  {{45, 35, kRed}, {55, 35, kGreen}, {45, 45, kBlue}, {55, 45, kWhite}}},
        // A turned child of a scaled parent: 40 x 40 about (50, 40).
        Placement{"turned in scaled parent", {0, 0}, 2, 2, 0, {25, 20}, kCentre, 1, 1, 90,
                  {{60, 50, kRed}, {60, 30, kGreen}, {40, 30, kWhite}, {40, 50, kBlue},
                   {50, 62, kClear}, {72, 40, kClear}}},
        // A turned child of a parent stretched sideways: 20 wide by 20 high
        // turned, then doubled in x: x 30..70, y 30..50.
        Placement{"turned in stretched parent", {0, 0}, 2, 1, 0, {25, 40}, kCentre, 1, 1, 90,
                  {{60, 45, kRed}, {60, 35, kGreen}, {40, 35, kWhite}, {40, 45, kBlue},
                   {72, 40, kClear}, {50, 52, kClear}}},
        // A parent turned half round about its own origin at (80, 60).
        Placement{"in turned parent", {80, 60}, 1, 1, 180, {30, 20}, kCentre, 1, 1, 0,
                  {{55, 35, kRed}, {45, 35, kGreen}, {55, 45, kBlue}, {45, 45, kWhite}}}),
    [](const ::testing::TestParamInfo<Placement>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and names
        // must be unique within the suite. "three-quarter turn" becomes "three_quarter_turn".
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ' || ch == '-')
                ch = '_';
        return name;
    });

// Opacity 128 over opaque blue blends to about half red, half blue.
struct Blend {
    // Used directly as the test name, so it must hold no spaces or dashes; this suite's name
    // function replaces nothing.
    const char* name;
    float rotation;
    std::uint8_t spriteOpacity;
    // Expected to multiply with the sprite's own opacity: 255 with 128 must give the same pixel as
    // 128 with 255.
    std::uint8_t parentOpacity;
    // For opacity 128, red is 255 * 128 / 255 = 128 (0x80) and blue 255 * 127 / 255 = 127 (0x7F).
    // Alpha stays 0xFF because the background is opaque.
    std::uint32_t expected;
};

void PrintTo(const Blend& b, std::ostream* os) { *os << b.name; }

class BlendTest : public RenderFixture, public ::testing::WithParamInterface<Blend> {};

TEST_P(BlendTest, TranslucentSpriteBlendsOverWhatIsBelow)
{
    const Blend& c = GetParam();
    Sprite* background = Sprite::createWithTexture(solidTexture(kWidth, kHeight, kBlue));
    // Anchored at its lower left corner, the window-sized picture covers the whole target.
    background->setAnchorPoint(Vec2(0, 0));
    Node* parent = Node::create();
    parent->setOpacity(c.parentOpacity);
    Sprite* red = Sprite::createWithTexture(solidTexture(40, 40, kRed));
    red->setPosition(50, 40);
    red->setRotation(c.rotation);
    red->setOpacity(c.spriteOpacity);
    parent->addChild(red);

    // Nodes are drawn in list order, so the background must come first for the red to blend over
    // it.
    Image image = renderNodes({background, parent});
    const std::uint32_t centre = pixelAtPoint(image, 50, 40);
    EXPECT_LE(channelDistance(centre, c.expected), 3)
        << std::hex << "expected " << c.expected << ", got " << centre;
    // The red cannot reach this corner at any turn, so the blue must be exact, with no tolerance.
    EXPECT_EQ(pixelAtPoint(image, 5, 5), kBlue);
}

INSTANTIATE_TEST_SUITE_P(
    RenderTexture, BlendTest,
    ::testing::Values(Blend{"Opaque", 0, 255, 255, kRed},
                      Blend{"HalfOpacity", 0, 128, 255, 0x80007FFF},
                      Blend{"HalfOpacityTurned", 30, 128, 255, 0x80007FFF},
                      Blend{"HalfOpacityFromParent", 0, 255, 128, 0x80007FFF}),
    [](const ::testing::TestParamInfo<Blend>& info) { return std::string(info.param.name); });

TEST_F(RenderFixture, RenderTextureStartsFullyTransparentAndSavesBlack)
{
    RenderTexture* target = RenderTexture::create(kWidth, kHeight);
    ASSERT_NE(target, nullptr);
    // Nothing is visited between begin and end, so the pixels read back are those the target
    // starts with.
    target->begin();
    target->end();
    Image image = target->readImage();
    ASSERT_EQ(image.width(), kWidth);
    ASSERT_EQ(image.height(), kHeight);
    // A step of 7 samples the whole area sparsely. The rows need no flipping, since every sample
    // has the same expected value.
    for (int y = 0; y < kHeight; y += 7)
        for (int x = 0; x < kWidth; x += 7)
            ASSERT_EQ(image.pixelRGBA(x, y), kClear) << x << ", " << y;
}

TEST_F(RenderFixture, EndRestoresDrawingToTheWindow)
{
    device->clear(Color4B{0, 0, 0, 255});
    // Deliberately smaller than the window, so the device's output size tells which of the two is
    // being drawn to.
    RenderTexture* target = RenderTexture::create(30, 20);
    ASSERT_NE(target, nullptr);
    target->begin();
    EXPECT_EQ(device->outputHeight(), 20);
    target->end();
    EXPECT_EQ(device->outputWidth(), kWidth);
    EXPECT_EQ(device->outputHeight(), kHeight);

    Sprite* red = Sprite::createWithTexture(solidTexture(10, 10, kRed));
    red->setPosition(50, 40);
    // Visiting with a context on the device itself bypasses the render texture, so the red arrives
    // in the window only if end() has switched the output back.
    DrawContext window;
    window.device = device.get();
    red->visit(window);
    Image frame = device->readPixels();
    EXPECT_EQ(frame.width(), kWidth);
    EXPECT_EQ(pixelAtPoint(frame, 50, 40), kRed);
}

// A plain TEST without RenderFixture, so no SetUp gives the view a device.
TEST(RenderTextureWithoutDevice, DrawsOnItsOwnSurface)
{
    // The view is shared by the whole process; this holds after fixture tests because their
    // TearDown sets the device back to null.
    ASSERT_EQ(View::shared()->renderDevice(), nullptr);
    RenderTexture* target = RenderTexture::create(40, 30);
    ASSERT_NE(target, nullptr);
    Sprite* red = Sprite::createWithTexture(solidTexture(10, 10, kRed));
    red->setPosition(20, 15);
    target->begin();
    target->visit(red);
    target->end();
    Image image = target->readImage();
    ASSERT_EQ(image.width(), 40);
    ASSERT_EQ(image.height(), 30);
    EXPECT_EQ(pixelAtPoint(image, 20, 15), kRed);
    EXPECT_EQ(pixelAtPoint(image, 2, 2), kClear);
    // No fixture TearDown drains the pool here, so it is done by hand, after the last use of the
    // target and the sprite.
    AutoreleasePool::drain();
}

} // namespace
