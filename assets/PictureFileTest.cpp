// The generator's stored pictures read by the engine's own decoder: each is
// lossless WebP and gives the very RGBA that cairo's PNG of the same surface
// gives, clear and half-clear edges included.
#include "Catalogue.h"
#include "PictureFile.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class PictureFileTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("assetgen-pictures-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Stores the surface both ways and expects the engine to read the same pixels.
    void expectSamePixels(cairo_surface_t* surface, const std::string& name) {
        SCOPED_TRACE(name);
        const std::string png = (folder / (name + "-cairo.png")).string();
        const std::string stored = (folder / name).string();
        ASSERT_EQ(cairo_surface_write_to_png(surface, png.c_str()), CAIRO_STATUS_SUCCESS);
        ASSERT_TRUE(assetgen::writePicture(surface, stored));
        std::ifstream in(stored, std::ios::binary);
        std::uint8_t head[12] = {};
        in.read(reinterpret_cast<char*>(head), sizeof head);
        EXPECT_TRUE(engine::Image::isWebp(head, std::size_t(in.gcount()))) << "stored as PNG, not WebP";
        EXPECT_LT(fs::file_size(stored), fs::file_size(png));

        engine::Image fromPng, fromStored;
        ASSERT_TRUE(fromPng.loadFromFile(png));
        ASSERT_TRUE(fromStored.loadFromFile(stored));
        ASSERT_EQ(fromStored.width(), fromPng.width());
        ASSERT_EQ(fromStored.height(), fromPng.height());
        const std::size_t bytes = std::size_t(fromPng.width()) * std::size_t(fromPng.height()) * 4;
        EXPECT_EQ(std::memcmp(fromStored.data(), fromPng.data(), bytes), 0) << firstDifference(fromPng, fromStored);
    }

    static std::string firstDifference(const engine::Image& a, const engine::Image& b) {
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixelRGBA(x, y) != b.pixelRGBA(x, y))
                    return "at " + std::to_string(x) + "," + std::to_string(y) + ": PNG " + std::to_string(a.pixelRGBA(x, y)) +
                           ", stored " + std::to_string(b.pixelRGBA(x, y));
        return "";
    }

    fs::path folder;
};

// A handful of the game's own pictures: parts and bodies on clear ground,
// a thumbnail, the logo, an opaque background and a button.
TEST_F(PictureFileTest, GeneratedPicturesReadBackAsTheirPng) {
    const assetgen::Catalogue cat = assetgen::buildCatalogue();
    const char* const names[] = {"cat_xzt_msh_msh1_1.png", "dog_sl_yj_yj_30.png", "sy_logo.png",
                                 "rabbit_xzt_bjt_bjt_0.png", "bear_ui_kbg.png", "ui_button_back1.png"};
    for (const char* name : names) {
        const auto a = std::find_if(cat.pictures.begin(), cat.pictures.end(), [&](const assetgen::Asset& p) { return p.file == name; });
        ASSERT_NE(a, cat.pictures.end()) << name;
        cairo_surface_t* surface = assetgen::render(a->w, a->h, a->paint);
        expectSamePixels(surface, name);
        cairo_surface_destroy(surface);
    }
}

// Every alpha from clear to opaque under every share of it in colour: the
// unpremultiplying must round as cairo's PNG writer does.
TEST_F(PictureFileTest, EveryAlphaAndColourReadsBackAsThePng) {
    constexpr int kRows = 64;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 256, kRows);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (std::uint32_t y = 0; y < kRows; ++y)
        for (std::uint32_t a = 0; a < 256; ++a) {
            const std::uint32_t r = a * y / (kRows - 1), g = a * (kRows - 1 - y) / (kRows - 1), b = (a * (y * 5 % kRows)) / (kRows - 1);
            const std::uint32_t argb = a << 24 | r << 16 | g << 8 | b;
            std::memcpy(data + std::size_t(y) * std::size_t(stride) + a * 4, &argb, 4);
        }
    cairo_surface_mark_dirty(surface);
    expectSamePixels(surface, "alpha.png");
    cairo_surface_destroy(surface);
}

}  // namespace
