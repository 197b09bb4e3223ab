// PNG files: what a real decoder reads back, and atomic writes.
#include "RenderFixture.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/scene/Sprite.h"

#include <png.h>
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

using namespace engine;
using namespace rendertest;

namespace {

// Colour, gradients and alpha, so a wrong channel order or row order shows.
Image patternImage(int w, int h)
{
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Four bytes a pixel in the order red, green, blue, alpha, with no padding between
            // rows.
            std::uint8_t* p = image.data() + (std::size_t(y) * w + x) * 4;
            p[0] = std::uint8_t(x * 3 + y);
            p[1] = std::uint8_t(y * 7);
            p[2] = std::uint8_t((x * y) >> 2);
            // Even columns are partly clear and odd ones opaque, so a save that multiplied colour
            // by alpha would spoil every other column.
            p[3] = std::uint8_t(x % 2 ? 255 : 90);
        }
    }
    return image;
}

// A default object stands for a failed read: ok turns true only after the end of the file has been
// read.
struct DecodedPng {
    bool ok = false;
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    std::vector<std::uint8_t> rows; // as stored
};

// Read position in a file already held in memory. It borrows the vector, which has to outlive the
// reading.
struct Bytes {
    const std::vector<std::uint8_t>* data;
    std::size_t offset = 0;
};

// The read callback for libpng: hands out the next length bytes and moves the offset on. When too
// few are left, png_error does not return but jumps to the setjmp in readWithLibpng, so the memcpy
// is not reached.
void readBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* in = static_cast<Bytes*>(png_get_io_ptr(png));
    if (in->offset + length > in->data->size())
        png_error(png, "truncated");
    std::memcpy(out, in->data->data() + in->offset, length);
    in->offset += length;
}

// Declared ahead because readWithLibpng calls it before its definition.
std::string contents(const std::string& path);

// Reads the file with libpng's own reader, without any conversion.
DecodedPng readWithLibpng(const std::string& path)
{
    const std::string text = contents(path);
    const std::vector<std::uint8_t> file(text.begin(), text.end());
    Bytes input{&file};
    DecodedPng out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 on the first pass and non-zero when libpng jumps back with an error. The
    // answer is then a fresh DecodedPng, since out may be half filled.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return DecodedPng{};
    }
    png_set_read_fn(png, &input, readBytes);
    png_read_info(png, info);
    out.width = png_get_image_width(png, info);
    out.height = png_get_image_height(png, info);
    out.bitDepth = png_get_bit_depth(png, info);
    out.colourType = png_get_color_type(png, info);
    // With no conversion asked for, this is the row size as stored: 61 RGB pixels of 8 bits take
    // 183 bytes.
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    out.rows.resize(rowBytes * out.height);
    for (png_uint_32 y = 0; y < out.height; ++y)
        png_read_row(png, out.rows.data() + y * rowBytes, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out.ok = true;
    return out;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string and
// no error.
std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct PngSize {
    int width, height;
};

void PrintTo(const PngSize& c, std::ostream* os) { *os << c.width << " x " << c.height; }

class PngFileTest : public ::testing::TestWithParam<PngSize> {
protected:
    ScratchFolder folder;
};

// Checks the file with libpng first, so that a mistake shared by Image's saving and loading cannot
// cancel itself out, and only then loads it back through Image.
TEST_P(PngFileTest, SavedPictureIsEightBitRgbWithTheSamePixels)
{
    const PngSize c = GetParam();
    const Image image = patternImage(c.width, c.height);
    const std::string path = folder.file("picture.png");
    ASSERT_TRUE(image.saveToFile(path));

    const DecodedPng png = readWithLibpng(path);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, png_uint_32(c.width));
    EXPECT_EQ(png.height, png_uint_32(c.height));
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGB);
    // Three bytes a pixel, so 61 x 37 gives 6771. It is an ASSERT because the loop below indexes
    // rows by this size.
    ASSERT_EQ(png.rows.size(), std::size_t(c.width) * c.height * 3);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            // The same pixel lies at different offsets: the image steps by 4 bytes, the file by 3.
            const std::uint8_t* want = image.data() + (std::size_t(y) * c.width + x) * 4;
            const std::uint8_t* got = png.rows.data() + (std::size_t(y) * c.width + x) * 3;
            ASSERT_TRUE(got[0] == want[0] && got[1] == want[1] && got[2] == want[2])
                << "pixel " << x << ", " << y;
        }
    }

    Image reloaded;
    ASSERT_TRUE(reloaded.loadFromFile(path));
    EXPECT_EQ(reloaded.width(), c.width);
    // Setting the low byte, which is alpha, on both sides leaves only the colours to compare; the
    // original's alpha can be 90 where the reloaded one is 255.
    EXPECT_EQ(reloaded.pixelRGBA(c.width - 1, 0) | 0xFF, image.pixelRGBA(c.width - 1, 0) | 0xFF);
    EXPECT_EQ(reloaded.pixelRGBA(0, c.height - 1) & 0xFF, 0xFFu) << "alpha is dropped";
}

INSTANTIATE_TEST_SUITE_P(Image, PngFileTest,
                         ::testing::Values(PngSize{1, 1}, PngSize{61, 37}, PngSize{480, 320}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(Image, SaveOverwritesAnEarlierFile)
{
    ScratchFolder folder;
    const std::string path = folder.file("screen.png");
    ASSERT_TRUE(patternImage(30, 20).saveToFile(path));
    // Smaller than the first picture, so a file that was not replaced would still report a width
    // of 30.
    ASSERT_TRUE(patternImage(12, 9).saveToFile(path));
    EXPECT_EQ(readWithLibpng(path).width, 12u);
}

// A write cut short (here by a file-size limit) must leave the earlier file
// whole, no temporary behind, and one log line naming the file.
TEST(Image, FailedWriteLeavesTheEarlierFileWhole)
{
    ScratchFolder folder;
    const std::string path = folder.file("0.png");
    ASSERT_TRUE(patternImage(8, 8).saveToFile(path));
    const std::string before = contents(path);
    // A missing file also reads as empty, so without this the later comparison could hold with no
    // file there at all.
    ASSERT_FALSE(before.empty());

    std::vector<std::string> lines;
    const int observer = addLogObserver([&lines](const std::string& line) { lines.push_back(line); });
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error that saveToFile can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered; it can be raised again up to the unchanged hard limit. The
    // test needs the 300 x 200 picture, 180000 bytes of RGB before compression, to come out larger
    // than 2048 bytes.
    limited.rlim_cur = 2048;
    setrlimit(RLIMIT_FSIZE, &limited);

    const bool written = patternImage(300, 200).saveToFile(path);

    // Put back before any check, as the limit holds for the whole process and would cut short
    // other writes too. The limit goes first, so the signal stays ignored for as long as the low
    // limit is in force.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    removeLogObserver(observer);

    EXPECT_FALSE(written);
    EXPECT_EQ(contents(path), before);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++files;
    EXPECT_EQ(files, 1u) << "a temporary file was left behind";
    std::size_t naming = 0;
    // Counts only the lines that name the file, so unrelated log lines do no harm.
    for (const std::string& line : lines)
        naming += line.find("0.png") != std::string::npos ? 1 : 0;
    EXPECT_EQ(naming, 1u);
}

TEST(Image, SaveIntoMissingFolderFailsAndSaysSo)
{
    ScratchFolder folder;
    // The subfolder is not created beforehand, so the save has no place to put its file.
    const std::string path = folder.file("no-such-folder/1.png");
    std::vector<std::string> lines;
    const int observer = addLogObserver([&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(patternImage(4, 4).saveToFile(path));
    removeLogObserver(observer);
    EXPECT_FALSE(std::filesystem::exists(path));
    // Stops here when nothing was logged, because back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("1.png"), std::string::npos);
}

// The fuzz seeds: PNG of every colour type and depth and WebP, lossless and
// lossy, decode (as the `file` tool and webpinfo report their sizes), the
// rest is refused whatever it claims.
struct SeedPicture {
    const char* file;
    int width; // 0: refused
    int height;
};

class SeedPictures : public testing::TestWithParam<SeedPicture> {};

TEST_P(SeedPictures, DecodeOrAreRefused)
{
    const SeedPicture& seed = GetParam();
    const std::string path = std::string(DRESSUP_FUZZ_CORPUS) + "/png/" + seed.file;
    // Checked first, or a seed absent from the folder could pass for one that was refused.
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    Image image;
    EXPECT_EQ(image.loadFromFile(path), seed.width > 0);
    // A refused seed is listed as 0 x 0, so this also checks that a fresh Image stays empty after
    // a failed load.
    EXPECT_EQ(image.width(), seed.width);
    EXPECT_EQ(image.height(), seed.height);
}

INSTANTIATE_TEST_SUITE_P(
    Image, SeedPictures,
    testing::Values(SeedPicture{"rgb8.png", 4, 3}, SeedPicture{"rgba8.png", 3, 3}, SeedPicture{"gray1.png", 8, 2},
                    SeedPicture{"gray1-trns.png", 8, 3}, SeedPicture{"gray8.png", 2, 2},
                    SeedPicture{"palette.png", 6, 4}, SeedPicture{"rgb16.png", 2, 2},
                    SeedPicture{"interlaced.png", 9, 9}, SeedPicture{"huge-header.png", 0, 0},
                    SeedPicture{"not-png.xpm.png", 0, 0}, SeedPicture{"gif.png", 0, 0},
                    SeedPicture{"alpha.webp", 16, 12}, SeedPicture{"lossy.webp", 16, 12},
                    SeedPicture{"truncated.webp", 0, 0}, SeedPicture{"corrupt.webp", 0, 0},
                    SeedPicture{"header-only.webp", 0, 0}, SeedPicture{"huge-header.webp", 0, 0}),
    [](const auto& info) {
        // The extension stays in the name and keeps pairs apart: huge-header.png and
        // huge-header.webp become huge_header_png and huge_header_webp.
        std::string name = info.param.file;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

std::vector<std::uint8_t> seedBytes(const char* file)
{
    const std::string text = contents(std::string(DRESSUP_FUZZ_CORPUS) + "/png/" + file);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The size checks come first and && stops at a mismatch, so b is not read by the length of a.
// Alpha is compared too.
bool samePixels(const Image& a, const Image& b)
{
    return a.width() == b.width() && a.height() == b.height()
           && std::equal(a.data(), a.data() + std::size_t(a.width()) * std::size_t(a.height()) * 4, b.data());
}

// A lossless WebP gives the very straight RGBA of the PNG it was made from,
// from a file or from memory.
TEST(Image, LosslessWebpGivesThePixelsOfItsPng)
{
    const std::string corpus = std::string(DRESSUP_FUZZ_CORPUS) + "/png/";
    Image png, fromFile, fromBytes;
    ASSERT_TRUE(png.loadFromFile(corpus + "alpha-twin.png"));
    ASSERT_TRUE(fromFile.loadFromFile(corpus + "alpha.webp"));
    const std::vector<std::uint8_t> bytes = seedBytes("alpha.webp");
    ASSERT_TRUE(fromBytes.loadFromBytes(bytes.data(), bytes.size(), "alpha.webp"));
    EXPECT_TRUE(samePixels(png, fromFile));
    EXPECT_TRUE(samePixels(png, fromBytes));
}

// A broken WebP is refused, from a file or from memory, and the picture
// keeps what it held; one too large says so in one line.
TEST(Image, BrokenWebpIsRefusedAndThePictureKeptAsItWas)
{
    const std::string corpus = std::string(DRESSUP_FUZZ_CORPUS) + "/png/";
    Image before;
    ASSERT_TRUE(before.loadFromFile(corpus + "alpha-twin.png"));
    const struct {
        const char* file;
        std::size_t lines;
    } cases[] = {{"truncated.webp", 0}, {"corrupt.webp", 0}, {"header-only.webp", 0}, {"huge-header.webp", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> lines;
        const int observer = addLogObserver([&lines](const std::string& line) { lines.push_back(line); });
        // Starts from a copy with real pixels, so a failed load that cleared or partly overwrote
        // the picture would show up against before.
        Image image = before;
        EXPECT_FALSE(image.loadFromFile(corpus + c.file));
        const std::vector<std::uint8_t> bytes = seedBytes(c.file);
        EXPECT_FALSE(image.loadFromBytes(bytes.data(), bytes.size(), c.file));
        removeLogObserver(observer);
        EXPECT_TRUE(samePixels(image, before));
        // Each file is tried twice, once from disk and once from memory: huge-header.webp must log
        // 2 lines in all, the others none.
        EXPECT_EQ(lines.size(), 2 * c.lines);
    }
}

// Pictures one pixel thick test each side on its own and stay small even at the limit.
TEST(Image, PicturesUpToTheLargestSideDecodeAndLargerOnesAreRefused)
{
    ScratchFolder folder;
    const struct {
        int w, h;
        bool loads;
    } cases[] = {{Image::kMaxSide, 1, true}, {1, Image::kMaxSide, true}, {Image::kMaxSide + 1, 1, false},
                 {1, Image::kMaxSide + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const std::string path = folder.file("side.png");
        // Saving has to work for the oversized pictures as well; it is the load that refuses them.
        ASSERT_TRUE(Image(c.w, c.h).saveToFile(path));
        std::vector<std::string> lines;
        // Added after the save, so that only lines logged by the load are counted.
        const int observer = addLogObserver([&lines](const std::string& line) { lines.push_back(line); });
        Image image;
        EXPECT_EQ(image.loadFromFile(path), c.loads);
        removeLogObserver(observer);
        EXPECT_EQ(image.width(), c.loads ? c.w : 0);
        EXPECT_EQ(lines.size(), c.loads ? 0u : 1u) << "one line for a refused picture";
    }
}

// Each reduced pixel is the rounded mean of its block, the edge blocks cut
// short, against a plain per-pixel sum over the pattern.
TEST(Image, ReducedImageAveragesEachBlockEdgesIncluded)
{
    const struct {
        int w, h, factor, reducedW, reducedH;
    } cases[] = {{16, 8, 4, 4, 2}, {17, 10, 4, 5, 3}, {3, 2, 4, 1, 1}, {9, 7, 1, 9, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " by " + std::to_string(c.factor));
        const Image image = patternImage(c.w, c.h);
        const Image reduced = image.reducedBy(c.factor);
        ASSERT_EQ(reduced.width(), c.reducedW);
        ASSERT_EQ(reduced.height(), c.reducedH);
        const int f = std::max(1, c.factor);
        for (int y = 0; y < c.reducedH; ++y)
            for (int x = 0; x < c.reducedW; ++x) {
                unsigned sum[4] = {}, count = 0;
                // std::min cuts the edge blocks and count follows what is really there: the corner
                // block of 17 x 10 covers x 16 and y 8 to 9, so its sums are divided by 2 and not
                // by 16.
                for (int sy = y * f; sy < std::min(c.h, (y + 1) * f); ++sy)
                    for (int sx = x * f; sx < std::min(c.w, (x + 1) * f); ++sx, ++count)
                        for (int ch = 0; ch < 4; ++ch) sum[ch] += (image.pixelRGBA(sx, sy) >> (24 - 8 * ch)) & 0xff;
                std::uint32_t expected = 0;
                // Adding half the count before dividing rounds to the nearest: a sum of 7 over 4
                // pixels gives (7 + 2) / 4 = 2, where plain division gives 1.
                for (int ch = 0; ch < 4; ++ch) expected = (expected << 8) | ((sum[ch] + count / 2) / count);
                ASSERT_EQ(reduced.pixelRGBA(x, y), expected) << "pixel " << x << ", " << y;
            }
    }
}

// What the screenshot does: nodes rendered into a window-sized target, then saved.
TEST_F(RenderFixture, RenderedSceneSavesAsRgbWithRowsTheRightWayUp)
{
    ScratchFolder folder;
    Sprite* red = Sprite::createWithTexture(solidTexture(10, 10, kRed));
    // Anchored at its lower left corner, the sprite covers x 0 to 10 and, with y counted upwards,
    // y 70 to 80.
    red->setAnchorPoint(Vec2(0, 0));
    red->setPosition(0, 70); // the top-left corner of the window
    RenderTexture* target = RenderTexture::create(kWidth, kHeight);
    target->begin();
    target->visit(red);
    target->end();
    const std::string path = folder.file("screen.png");
    ASSERT_TRUE(target->saveToFile(path));

    const DecodedPng png = readWithLibpng(path);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGB);
    // An ASSERT, because rgbAt below uses kWidth as the row length of the decoded file.
    ASSERT_EQ(png.width, png_uint_32(kWidth));
    ASSERT_EQ(png.height, png_uint_32(kHeight));
    auto rgbAt = [&png](int x, int y) {
        const std::uint8_t* p = png.rows.data() + (std::size_t(y) * kWidth + x) * 3;
        return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    };
    // Rows saved upside down would put the red at (2, kHeight - 3), and mirrored ones at (kWidth -
    // 3, 2); both places must be black.
    EXPECT_EQ(rgbAt(2, 2), 0xFF0000u);                     // first rows: the top
    EXPECT_EQ(rgbAt(2, kHeight - 3), 0x000000u);           // transparent becomes black
    EXPECT_EQ(rgbAt(kWidth - 3, 2), 0x000000u);
}

} // namespace
