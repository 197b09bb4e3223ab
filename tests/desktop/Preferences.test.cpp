// The runner's remembered window and sound choice: written and read back,
// and a damaged file never stops a start.
#include "desktop/Preferences.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using desktop::Preferences;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
        path = (folder / Preferences::kFileName).string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void write(const std::string& text) const { std::ofstream(path) << text; }

    std::filesystem::path folder;
    std::string path;
};

TEST_F(PreferencesTest, SavedValuesReadBack)
{
    Preferences prefs;
    prefs.x = -40;
    prefs.y = 30;
    prefs.width = 1200;
    prefs.height = 500;
    prefs.fullscreen = true;
    prefs.muted = true;
    ASSERT_TRUE(prefs.save(path));
    Preferences read = Preferences::load(path);
    EXPECT_EQ(read.x, -40);
    EXPECT_EQ(read.y, 30);
    EXPECT_EQ(read.width, 1200);
    EXPECT_EQ(read.height, 500);
    EXPECT_TRUE(read.fullscreen);
    EXPECT_FALSE(read.maximized);
    EXPECT_TRUE(read.muted);
    EXPECT_FALSE(std::filesystem::exists(path + ".new")) << "the temporary stays behind";
}

TEST_F(PreferencesTest, MissingFileGivesDefaults)
{
    Preferences read = Preferences::load(path);
    EXPECT_FALSE(read.x || read.y || read.width || read.height);
    EXPECT_FALSE(read.fullscreen || read.maximized || read.muted);
}

// Damage drops the value it touches (and its partner: a size or a place is
// only of use whole); the rest of the file still counts.
TEST_F(PreferencesTest, DamagedLinesDropOnlyTheirValues)
{
    struct Case {
        const char* text;
        bool hasSize;
        bool hasPlace;
        bool muted;
    };
    const Case cases[] = {
        {"width 800\nheight 600\nx 10\ny 20\nmuted yes\n", true, true, true},
        {"width 800\nheight six hundred\nx 10\ny 20\nmuted yes\n", false, true, true},
        {"width 0\nheight 600\nmuted yes\n", false, false, true},
        {"width -5\nheight 600\nx 10\n", false, false, false},
        {"width 99999999999\nheight 600\nx 10\ny 20\n", false, true, false},
        {"width 800\nheight 600\nx 10\nmuted maybe\n", true, false, false},
        {"\x01\x02garbage\nwidth 800 600\nheight 600\nnonsense\n", true, false, false},
        {"", false, false, false},
    };
    for (const Case& c : cases) {
        write(c.text);
        Preferences read = Preferences::load(path);
        EXPECT_EQ(read.width.has_value(), c.hasSize) << c.text;
        EXPECT_EQ(read.height.has_value(), c.hasSize) << c.text;
        EXPECT_EQ(read.x.has_value(), c.hasPlace) << c.text;
        EXPECT_EQ(read.y.has_value(), c.hasPlace) << c.text;
        EXPECT_EQ(read.muted, c.muted) << c.text;
    }
}

TEST_F(PreferencesTest, UnwritableFolderFailsTheSave)
{
    Preferences prefs;
    EXPECT_FALSE(prefs.save((folder / "no-such-folder" / Preferences::kFileName).string()));
}

} // namespace
