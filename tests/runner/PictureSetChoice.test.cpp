// The picture set chosen for a game's size on screen, among the sets an
// asset folder holds.
#include "runner/PictureSetChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using runner::PictureSetChoice;

const std::vector<PictureSet> kAll(kPictureSets.begin(), kPictureSets.end());

struct SizeCase {
    int width, height;
    double density; // of the set chosen among all three
    double withoutTwo; // among 1x and 3.375x
};

TEST(PictureSetChoice, LeastDenseSetReachingTheFitScale)
{
    const std::vector<PictureSet> withoutTwo{kPictureSets[0], kPictureSets[2]};
    const SizeCase cases[] = {
        {480, 320, 1, 1},          // the design itself
        {400, 300, 1, 1},          // smaller than the design
        {960, 640, 2, 3.375},      // fit scale 2
        {961, 641, 3.375, 3.375},  // a hair above 2
        {800, 600, 2, 3.375},      // 4:3, fit scale 1.67 by the width
        {1280, 720, 3.375, 3.375}, // fit scale 2.25
        {1920, 1080, 3.375, 3.375},
        {2400, 1080, 3.375, 3.375}, // a phone: 3.375 by the height
        {3840, 2160, 3.375, 3.375}, // above the densest: the densest
    };
    for (const SizeCase& c : cases) {
        EXPECT_EQ(PictureSetChoice::fitting(c.width, c.height, kAll).density, c.density)
            << c.width << "x" << c.height;
        EXPECT_EQ(PictureSetChoice::fitting(c.width, c.height, withoutTwo).density, c.withoutTwo)
            << c.width << "x" << c.height << " without the 2x set";
    }
}

TEST(PictureSetChoice, EnvironmentPinsASetThatIsThere)
{
    const char* before = std::getenv("DRESSUP_PICTURE_DENSITY");
    const std::string kept = before ? before : "";
    setenv("DRESSUP_PICTURE_DENSITY", "1", 1);
    EXPECT_EQ(PictureSetChoice::choose(1920, 1080, kAll).density, 1);
    setenv("DRESSUP_PICTURE_DENSITY", "2", 1);
    EXPECT_EQ(PictureSetChoice::choose(1920, 1080, {kPictureSets[0], kPictureSets[2]}).density, 3.375)
        << "a set that is not there is not taken";
    setenv("DRESSUP_PICTURE_DENSITY", "", 1);
    EXPECT_EQ(PictureSetChoice::choose(960, 640, kAll).density, 2);
    if (before)
        setenv("DRESSUP_PICTURE_DENSITY", kept.c_str(), 1);
    else
        unsetenv("DRESSUP_PICTURE_DENSITY");
}

TEST(PictureSetChoice, AvailableSetsAreTheFoldersPresent)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "sets-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string root = pattern + "/";
    EXPECT_EQ(PictureSetChoice::available({root}).size(), 1u) << "1x only";
    fs::create_directories(root + "3.375x");
    // A file of a set's name is not a set.
    { std::FILE* f = std::fopen((root + "2x").c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
    const std::vector<PictureSet> sets = PictureSetChoice::available({"/no-such-folder/", root});
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].density, 1);
    EXPECT_EQ(sets[1].density, 3.375);
    fs::remove_all(pattern);
}

} // namespace
