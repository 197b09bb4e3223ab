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

// Where SDL itself draws in a frame (a turned box, which the row painter
// leaves to it): nowhere, under the row painter's last run, or over
// everything, where the rows drawn before it are not the frame's last word.
enum class Turned { None, Under, OnTop };

void drawTurnedBox(RenderDevice& device, float x)
{
    const AffineTransform turned = AffineTransform::translation(x, 60).concat(AffineTransform::rotation(30));
    device.fillRect(turned, Size(14, 8), Color4B{30, 200, 60, 255});
}

void drawScene(RenderDevice& device, float boxX, Turned turned)
{
    device.drawFrame([&] {
        device.fillRect(AffineTransform::identity(), Size(200, 100), Color4B{20, 90, 160, 255});
        if (turned == Turned::Under)
            drawTurnedBox(device, boxX);
        device.fillRect(AffineTransform::translation(boxX, 30), Size(12, 10), Color4B{250, 10, 40, 255});
        device.fillRect(AffineTransform::translation(0, 0), Size(200, 50), Color4B{255, 255, 255, 100});
        if (turned == Turned::OnTop)
            drawTurnedBox(device, boxX);
    }, false);
}

bool holds(const RgbaFrame& frame, const RenderDevice& device)
{
    const std::vector<std::uint8_t> expected = expectedBytes(device);
    return frame.width() == device.outputWidth() && frame.height() == device.outputHeight()
           && std::memcmp(frame.data(), expected.data(), expected.size()) == 0;
}

} // namespace

TEST(RgbaFrame, TheDevicesOwnCopyIsWrittenAsTheRowsAreDrawn)
{
    for (Turned turned : {Turned::None, Turned::Under, Turned::OnTop}) {
        SCOPED_TRACE(int(turned));
        std::unique_ptr<RenderDevice> device = RenderDevice::createSoftware(200, 100);
        RgbaFrame& frame = device->rgbaFrame();
        for (float x : {10.0f, 40.0f, 41.0f, 150.0f}) {
            drawScene(*device, x, turned);
            // Where the row painter draws last, the copy is whole already.
            if (turned != Turned::OnTop) {
                EXPECT_TRUE(holds(frame, *device)) << "before the update, box at " << x;
            }
            ASSERT_TRUE(frame.update(*device));
            EXPECT_TRUE(holds(frame, *device)) << "box at " << x;
        }
    }
}

TEST(RgbaFrame, WhatIsDrawnOverAFrameIsCopiedOnceTheWrittenRowsAreForgotten)
{
    std::unique_ptr<RenderDevice> device = RenderDevice::createSoftware(200, 100);
    RgbaFrame& frame = device->rgbaFrame();
    drawScene(*device, 10, Turned::None);
    frame.update(*device);
    drawScene(*device, 40, Turned::None);
    // As a focus ring is drawn after the frame, inside what it redrew.
    ASSERT_FALSE(device->lastFrameRects().empty());
    const SDL_Rect redrawn = device->lastFrameRects().front();
    const SDL_Rect ring{redrawn.x + 1, redrawn.y + 1, redrawn.w - 2, redrawn.h - 2};
    SDL_SetRenderDrawBlendMode(device->sdl(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device->sdl(), 255, 214, 0, 255);
    SDL_RenderDrawRect(device->sdl(), &ring);
    frame.forgetWritten();
    ASSERT_TRUE(frame.update(*device));
    EXPECT_TRUE(holds(frame, *device));
}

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
