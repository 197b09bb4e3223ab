// Pictures decoded ahead on the worker threads, and the decode straight
// into the textures' pixel format they share with a decode on the spot.
#include "engine/render/Image.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace engine;

namespace {

std::string seed(const char* file)
{
    return std::string(DRESSUP_FUZZ_CORPUS) + "/png/" + file;
}

// The ARGB8888 words of `pixels` equal the RGBA pixels of `image`.
void expectSamePixels(const Image& image, const Texture::Pixels& pixels)
{
    ASSERT_NE(pixels.words, nullptr);
    ASSERT_EQ(image.width(), pixels.width);
    ASSERT_EQ(image.height(), pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            std::uint32_t word = 0;
            std::memcpy(&word, pixels.words + (std::size_t(y) * std::size_t(pixels.width) + std::size_t(x)) * 4, 4);
            const std::uint32_t rgba = image.pixelRGBA(x, y);
            const std::uint32_t argb = (rgba << 24) | (rgba >> 8);
            ASSERT_EQ(argb, word) << "pixel " << x << "," << y;
        }
    }
}

// Every kind of picture the decoders take, PNG and WebP.
const char* const kPictures[] = {"rgb8.png",     "rgba8.png",  "gray1.png",   "gray1-trns.png", "gray8.png",
                                 "palette.png",  "rgb16.png",  "interlaced.png", "alpha.webp", "lossy.webp"};

} // namespace

// The textures' pixels come straight from the decoders in their own format:
// the very pixels the RGBA decode gives, and the same translucency.
TEST(PictureDecoder, DecodesStraightIntoTheTexturePixelsAsTheRgbaDecodeDoes)
{
    for (const char* file : kPictures) {
        SCOPED_TRACE(file);
        Image image;
        ASSERT_TRUE(image.loadFromFile(seed(file)));
        const Texture::Pixels pixels = Texture::decodeFile(seed(file), false);
        expectSamePixels(image, pixels);
        bool anyTranslucent = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) anyTranslucent |= (image.pixelRGBA(x, y) & 0xFF) != 0xFF;
        EXPECT_EQ(anyTranslucent, pixels.translucent);
        SDL_free(pixels.words);
    }
    for (const char* refused : {"corrupt.webp", "truncated.webp", "huge-header.png", "not-png.xpm.png"})
        EXPECT_EQ(nullptr, Texture::decodeFile(seed(refused), true).words) << refused;
}

// A picture asked for ahead is decoded on a worker and taken once, with
// the bytes of a decode on the spot; one not asked for, or failed, is not.
TEST(PictureDecoder, ServesPicturesDecodedAheadOnce)
{
    PictureDecoder decoder;
    if (!decoder.hasThreads()) GTEST_SKIP() << "no worker threads: nothing is decoded ahead";
    for (const char* file : kPictures) decoder.add(seed(file));
    decoder.add(seed("corrupt.webp"));
    decoder.waitUntilSettled();
    EXPECT_GT(decoder.heldBytes(), 0u);
    for (const char* file : kPictures) {
        SCOPED_TRACE(file);
        PictureDecoder::Picture picture;
        ASSERT_TRUE(decoder.take(seed(file), picture));
        Image image;
        ASSERT_TRUE(image.loadFromFile(seed(file)));
        expectSamePixels(image, picture);
        SDL_free(picture.words);
        EXPECT_FALSE(decoder.take(seed(file), picture)) << "taken twice";
    }
    PictureDecoder::Picture picture;
    EXPECT_FALSE(decoder.take(seed("corrupt.webp"), picture));
    EXPECT_FALSE(decoder.take(seed("rgb8-never-asked.png"), picture));
    EXPECT_EQ(0u, decoder.heldBytes());
}

// Past its room the decoder leaves pictures queued: taking one then gives
// nothing (the caller decodes it on the spot) and takes it off the queue.
TEST(PictureDecoder, LeavesPicturesQueuedPastItsRoom)
{
    PictureDecoder decoder;
    if (!decoder.hasThreads()) GTEST_SKIP() << "no worker threads: nothing is decoded ahead";
    decoder.setRoom(0);
    decoder.add(seed("rgba8.png"));
    decoder.waitUntilSettled();
    EXPECT_TRUE(decoder.has(seed("rgba8.png")));
    PictureDecoder::Picture picture;
    EXPECT_FALSE(decoder.take(seed("rgba8.png"), picture));
    EXPECT_FALSE(decoder.has(seed("rgba8.png")));
}

// Naming a new set of pictures drops the others, decoded or queued; the
// decoder frees what is left when it goes.
TEST(PictureDecoder, KeepsOnlyThePicturesNamedAgain)
{
    PictureDecoder decoder;
    if (!decoder.hasThreads()) GTEST_SKIP() << "no worker threads: nothing is decoded ahead";
    for (const char* file : kPictures) decoder.add(seed(file));
    decoder.keepOnly({seed("palette.png"), seed("alpha.webp")});
    decoder.waitUntilSettled();
    for (const char* file : kPictures) {
        const bool kept = std::strcmp(file, "palette.png") == 0 || std::strcmp(file, "alpha.webp") == 0;
        EXPECT_EQ(kept, decoder.has(seed(file))) << file;
    }
    decoder.clear();
    EXPECT_FALSE(decoder.has(seed("palette.png")));
    EXPECT_EQ(0u, decoder.heldBytes());
    decoder.add(seed("rgb16.png"));
}
