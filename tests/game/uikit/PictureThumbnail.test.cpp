// Thumbnails of the saved pictures: used when fresh, made again otherwise.
#include "uikit/PictureThumbnail.h"

#include "support/EngineHarness.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Checks three things about thumbnails: how far a picture is reduced, how its thumbnail file is
// named, and which file the gallery is handed for picture 0. The first two parts only call
// functions with values. The gallery part is parameterised: each GalleryFile row is laid out as
// real files in the harness's writable directory, forGallery is called once, and both the returned
// path and the thumbnail then on disk are compared with the row.
TEST(PictureThumbnailSize, AQuarterOfThePictureAndNoLargerThanTheDesign)
{
    // The design is 480 x 320. 2400 x 1080 needs 5, since 2400 / 4 = 600 is too wide and 2400 / 5
    // = 480 fits. The upright 1080 x 2400 is limited by its height: 2400 / 7 is about 343, 2400 /
    // 8 = 300.
    const struct {
        int w, h, reduction;
    } cases[] = {{480, 320, 4}, {960, 640, 4}, {1920, 1080, 4}, {2400, 1080, 5}, {3840, 2160, 8}, {1080, 2400, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(PictureThumbnail::reductionFor(c.w, c.h), c.reduction) << c.w << "x" << c.h;
}

TEST(PictureThumbnailName, BesideItsPictureAndNeverAPictureName)
{
    EXPECT_EQ(PictureThumbnail::pathFor("/data/12.png"), "/data/12.thumb.png");
    EXPECT_TRUE(PictureThumbnail::isThumbnailName("12.thumb.png"));
    // Only digits may stand before ".thumb.png": a word, nothing at all, or digits with a letter
    // are refused.
    for (const char* name : {"12.png", "screen.thumb.png", ".thumb.png", "1x.thumb.png"})
        EXPECT_FALSE(PictureThumbnail::isThumbnailName(name)) << name;
}

// What the gallery is handed for picture 0 in each state of the folder.
enum class Thumb { Absent, Fresh, Older, Garbage, Folder };
struct GalleryFile {
    // Becomes part of the gtest name, so it may hold only letters, digits and underscores.
    const char* name;
    bool picture;       // a whole "0.png" lies there
    Thumb thumbnail;
    const char* shown;  // "thumb", "picture" or "" (nothing)
    int thumbnailWidth; // afterwards: 100 made from the picture, 7 kept, 0 none
};

// gtest finds this by argument type and prints the name in failures instead of the struct's raw
// bytes.
void PrintTo(const GalleryFile& c, std::ostream* os) { *os << c.name; }

class PictureThumbnailGallery : public testing::TestWithParam<GalleryFile> {
protected:
    std::string picture() const { return harness.writablePath() + "0.png"; }
    std::string thumbnail() const { return harness.writablePath() + "0.thumb.png"; }
    testsupport::EngineHarness harness{480, 320, false};
};

TEST_P(PictureThumbnailGallery, ShowsAFreshThumbnailAndMakesAStaleOneAgain)
{
    const GalleryFile& c = GetParam();
    engine::Image image(400, 200);
    // Four bytes to a pixel. At reduction 4 this 400 x 200 picture gives a thumbnail 100 wide, the
    // width the rows expect after a remake.
    std::fill(image.data(), image.data() + 400 * 200 * 4, std::uint8_t(200));
    if (c.picture) {
        ASSERT_TRUE(image.saveToFile(picture()));
    }
    // A thumbnail of another size shows whether it was kept or made again.
    if (c.thumbnail == Thumb::Fresh || c.thumbnail == Thumb::Older) {
        ASSERT_TRUE(engine::Image(7, 5).saveToFile(thumbnail()));
    }
    if (c.thumbnail == Thumb::Garbage) std::ofstream(thumbnail()) << "not a picture";
    // A folder of that name keeps a file from being written there, so the gallery has to fall back
    // on the picture itself.
    if (c.thumbnail == Thumb::Folder) fs::create_directory(thumbnail());
    // The thumbnail was written after the picture and would count as fresh, so its time is set
    // back. Five seconds is enough even where file times are coarse.
    if (c.thumbnail == Thumb::Older && c.picture) {
        fs::last_write_time(thumbnail(), fs::last_write_time(picture()) - std::chrono::seconds(5));
        if (fs::last_write_time(thumbnail()) >= fs::last_write_time(picture()))
            GTEST_SKIP() << "this file system does not set a file's time";
    }

    const std::string shown = PictureThumbnail::forGallery(picture());
    const std::string kind = c.shown;
    EXPECT_EQ(shown, kind == "thumb" ? thumbnail() : kind == "picture" ? picture() : "");
    engine::Image written;
    // The result is not checked on purpose: with no readable thumbnail the image keeps width 0,
    // which is what those rows expect.
    written.loadFromFile(thumbnail());
    EXPECT_EQ(written.width(), c.thumbnailWidth);
}

// In PictureGone a thumbnail without its picture is not shown, yet it is left on disk with its
// width of 7.
INSTANTIATE_TEST_SUITE_P(
    Folder, PictureThumbnailGallery,
    testing::Values(GalleryFile{"Fresh", true, Thumb::Fresh, "thumb", 7},
                    GalleryFile{"Missing", true, Thumb::Absent, "thumb", 100},
                    GalleryFile{"OlderThanThePicture", true, Thumb::Older, "thumb", 100},
                    GalleryFile{"NotAPicture", true, Thumb::Garbage, "thumb", 100},
                    GalleryFile{"CannotBeWritten", true, Thumb::Folder, "picture", 0},
                    GalleryFile{"PictureGone", false, Thumb::Fresh, "", 7},
                    GalleryFile{"NoPictureNoThumbnail", false, Thumb::Absent, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
