// The RGBA copy of the software output: after each frame it holds the
// device's picture (alpha 255), copying and naming only what changed.
#include "engine/render/RenderDevice.h"
#include "engine/render/RgbaFrame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using engine::AffineTransform;
using engine::Color4B;
using engine::RenderDevice;
using engine::RgbaFrame;
using engine::Size;

namespace {

// The device's picture as the frame should hold it: RGBA with alpha 255.
std::vector<std::uint8_t> expectedBytes(const RenderDevice& device)
{
    engine::Image image = device.readPixels();
    std::vector<std::uint8_t> bytes(image.data(), image.data() + std::size_t(image.width()) * image.height() * 4);
    for (std::size_t i = 3; i < bytes.size(); i += 4)
        bytes[i] = 255;
    return bytes;
}

std::int64_t areaOf(const std::vector<SDL_Rect>& rects)
{
    std::int64_t area = 0;
    for (const SDL_Rect& r : rects)
        area += std::int64_t(r.w) * r.h;
    return area;
}

// A box that moves: a background, a box over it, a translucent veil.
void drawScene(RenderDevice& device, float boxX)
{
    device.drawFrame([&] {
        device.fillRect(AffineTransform::identity(), Size(200, 100), Color4B{20, 90, 160, 255});
        device.fillRect(AffineTransform::translation(boxX, 30), Size(12, 10), Color4B{250, 10, 40, 255});
        device.fillRect(AffineTransform::translation(0, 0), Size(200, 50), Color4B{255, 255, 255, 100});
    }, false);
}

} // namespace

TEST(RgbaFrame, HoldsTheDevicesPictureCopyingOnlyTheChangedRectangles)
{
    std::unique_ptr<RenderDevice> device = RenderDevice::createSoftware(200, 100);
    RgbaFrame frame;
    drawScene(*device, 10);
    ASSERT_TRUE(frame.update(*device));
    ASSERT_EQ(frame.rects().size(), 1u);
    EXPECT_EQ(areaOf(frame.rects()), 200 * 100) << "a new frame is copied whole";
    for (float x : {40.0f, 41.0f, 150.0f}) {
        drawScene(*device, x);
        ASSERT_TRUE(frame.update(*device));
        EXPECT_GT(areaOf(frame.rects()), 0);
        EXPECT_LT(areaOf(frame.rects()), 200 * 100 / 4) << "box at " << x;
        const std::vector<std::uint8_t> expected = expectedBytes(*device);
        ASSERT_EQ(std::memcmp(frame.data(), expected.data(), expected.size()), 0) << "box at " << x;
    }
}

TEST(RgbaFrame, ANewSizeIsCopiedWhole)
{
    std::unique_ptr<RenderDevice> small = RenderDevice::createSoftware(200, 100);
    std::unique_ptr<RenderDevice> large = RenderDevice::createSoftware(300, 120);
    RgbaFrame frame;
    drawScene(*small, 10);
    frame.update(*small);
    drawScene(*large, 10);
    ASSERT_TRUE(frame.update(*large));
    EXPECT_EQ(frame.width(), 300);
    EXPECT_EQ(frame.height(), 120);
    EXPECT_EQ(areaOf(frame.rects()), 300 * 120);
    const std::vector<std::uint8_t> expected = expectedBytes(*large);
    EXPECT_EQ(std::memcmp(frame.data(), expected.data(), expected.size()), 0);
}
