// Shared set-up of the render tests: a software render device on an
// off-screen surface as the view's device, and helpers to make pictures
// and compare pixels.
#pragma once

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/View.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

namespace rendertest {

// Colours as 0xRRGGBBAA (Image::pixelRGBA's order).
constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0x00FF00FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kClear = 0x00000000;

// 0xRRGGBBAA to the ARGB8888 pixel value of a texture surface.
constexpr std::uint32_t toArgb(std::uint32_t rgba) { return (rgba >> 8) | (rgba << 24); }

// An ARGB8888 surface filled by `pixel(x, y)` (y from the top), returning RGBA.
template <class F>
SDL_Surface* makeSurface(int w, int h, F pixel)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels)
                                                     + std::size_t(y) * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = toArgb(pixel(x, y));
    }
    return s;
}

inline engine::Texture* solidTexture(int w, int h, std::uint32_t rgba)
{
    return engine::Texture::createWithSurface(makeSurface(w, h, [rgba](int, int) { return rgba; }));
}

// Largest difference of one channel between two RGBA values.
inline int channelDistance(std::uint32_t a, std::uint32_t b)
{
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int d = std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        worst = std::max(worst, d);
    }
    return worst;
}

// Pixel at window point (x, y), y up, as the test's expected values are written.
inline std::uint32_t pixelAtPoint(const engine::Image& image, float x, float y)
{
    return image.pixelRGBA(int(x), image.height() - 1 - int(y));
}

// A scratch folder under the system temporary folder, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "render-test-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        if (made)
            m_path = made;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The view's render device is a software device of kWidth x kHeight pixels.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 100;
    static constexpr int kHeight = 80;

    void SetUp() override
    {
        device = engine::RenderDevice::createSoftware(kWidth, kHeight);
        ASSERT_TRUE(device);
        engine::View::shared()->setFrameSize(kWidth, kHeight);
        engine::View::shared()->setRenderDevice(device.get());
    }
    void TearDown() override
    {
        engine::AutoreleasePool::drain();
        engine::TextureCache::shared()->removeAllTextures();
        engine::View::shared()->setRenderDevice(nullptr);
        device.reset();
    }

    // Draws `nodes` into a window-sized render texture and reads it back.
    engine::Image renderNodes(std::initializer_list<engine::Node*> nodes)
    {
        engine::RenderTexture* target = engine::RenderTexture::create(kWidth, kHeight);
        EXPECT_NE(target, nullptr);
        if (!target)
            return {};
        target->begin();
        for (engine::Node* node : nodes)
            target->visit(node);
        target->end();
        return target->readImage();
    }

    std::unique_ptr<engine::RenderDevice> device;
};

} // namespace rendertest
