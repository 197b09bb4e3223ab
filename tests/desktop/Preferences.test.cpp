// The runner's remembered window and sound choice: written and read back,
// and a damaged file never stops a start.
#include "desktop/Preferences.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// Whatever size the file remembers, the window opens at least at the design
// size and no larger than the display's usable area (here 1280 x 800).
TEST_F(PreferencesTest, RememberedSizesAreClampedToTheDisplay)
{
    struct Case {
        const char* text;
        int width;
        int height;
    };
    const Case cases[] = {
        {"width 0\nheight 0\n", 960, 640},
        {"width 1\nheight 1\n", 480, 320},
        {"width 16384\nheight 16384\n", 1280, 800},
        {"width 16385\nheight 16385\n", 1280, 800},
        {"width 65535\nheight 65535\n", 1280, 800},
        {"width -960\nheight -640\n", 960, 640},
        {"width 1x1\nheight \xff\xfe\n", 960, 640},
        {"width 1000\nheight 100\n", 1000, 320},
        {"width 700\nheight 500\n", 700, 500},
    };
    for (const Case& c : cases) {
        write(c.text);
        const Preferences::WindowStart start = Preferences::load(path).windowStart(960, 640, false, 1280, 800);
        EXPECT_EQ(start.width, c.width) << c.text;
        EXPECT_EQ(start.height, c.height) << c.text;
    }
    // With the display unknown only SDL's own limit holds; on a display smaller
    // than the design size the display wins.
    write("width 65535\nheight 1\n");
    const Preferences read = Preferences::load(path);
    EXPECT_EQ(read.windowStart(960, 640, false, 0, 0).width, Preferences::kMaximumSide);
    EXPECT_EQ(read.windowStart(960, 640, false, 0, 0).height, 320);
    EXPECT_EQ(read.windowStart(960, 640, false, 400, 300).height, 300);
}

// A size on the command line wins over the remembered size, maximised and
// fullscreen state for that run; without it they all count.
TEST_F(PreferencesTest, GivenSizeWinsOverRememberedMaximizedAndFullscreen)
{
    write("width 1200\nheight 700\nmaximized yes\nfullscreen yes\n");
    const Preferences read = Preferences::load(path);
    const Preferences::WindowStart given = read.windowStart(480, 320, true, 1920, 1080);
    EXPECT_EQ(given.width, 480);
    EXPECT_EQ(given.height, 320);
    EXPECT_FALSE(given.maximized);
    EXPECT_FALSE(given.fullscreen);
    const Preferences::WindowStart remembered = read.windowStart(480, 320, false, 1920, 1080);
    EXPECT_EQ(remembered.width, 1200);
    EXPECT_TRUE(remembered.maximized);
    EXPECT_TRUE(remembered.fullscreen);
}

// A named pipe in the file's place reads as no file, at once (a blocking
// open would wait for a writer for good: the death test's alarm fails it).
TEST_F(PreferencesTest, NamedPipeReadsAsNoFileWithoutBlocking)
{
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_EXIT(
        {
            ::alarm(5);
            const Preferences read = Preferences::load(path);
            std::_Exit(read.width || read.maximized ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

// A file far larger than any the runner writes is damage: defaults, and it is
// not read into memory.
TEST_F(PreferencesTest, HugeFileGivesDefaults)
{
    write("muted yes\nwidth 800\nheight 600\n" + std::string(70 * 1024, '\n'));
    const Preferences read = Preferences::load(path);
    EXPECT_FALSE(read.muted);
    EXPECT_FALSE(read.width.has_value());
    write("muted yes\n" + std::string(60 * 1024, '\n'));
    EXPECT_TRUE(Preferences::load(path).muted);
}

// A folder named like the file: the save fails, and no temporary is left.
TEST_F(PreferencesTest, FolderInTheFilesPlaceFailsTheSaveAndLeavesNoTemporary)
{
    std::filesystem::create_directory(path);
    Preferences prefs;
    prefs.muted = true;
    for (int exit = 0; exit < 2; ++exit)
        EXPECT_FALSE(prefs.save(path));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{Preferences::kFileName});
}

} // namespace
