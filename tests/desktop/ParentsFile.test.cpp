// The parents' settings file: every key read, a bad line reported with its
// line number and skipped, the command line winning over the file.
#include "desktop/ParentsFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using desktop::Options;
using desktop::ParentsFile;

namespace {

// Gives each test a new empty folder. The settings file does not exist until write makes it, so a
// test that never calls write sees a missing file.
class ParentsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp puts the real name over the six X's in the string itself, so the pattern must be
        // writable and must end with them. Only after the call does it name the folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "parents-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = (folder / ParentsFile::kFileName).string();
    }
    // Removes the whole tree, since a test may have put a folder where the file belongs.
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Binary mode keeps "\r\n" as written on any platform. The temporary stream closes at the end
    // of the statement, so the text is on disk before apply reads it.
    void write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }

    // Parses the command line as a run would, before the file is applied. The order matters: apply
    // can only give way to options that are already recorded.
    Options parsed(std::vector<const char*> args) const
    {
        args.insert(args.begin(), "dressup");
        Options options;
        EXPECT_EQ(options.parse(static_cast<int>(args.size()), args.data()), Options::Outcome::Run)
            << options.error();
        return options;
    }

    // The line numbers the problems name, each checked to name the file.
    std::vector<int> badLines(const std::vector<std::string>& problems) const
    {
        std::vector<int> lines;
        for (const std::string& problem : problems) {
            // rfind from position 0 can match only at the very start, which makes this a prefix
            // test.
            EXPECT_EQ(problem.rfind(path + " line ", 0), 0u) << problem;
            // The 6 skips " line ", and stoi stops at the first character that is no digit. It
            // throws if no number stands there.
            lines.push_back(std::stoi(problem.substr(path.size() + 6)));
        }
        return lines;
    }

    std::filesystem::path folder;
    // The name passed to apply and repeated at the head of each problem, which is what badLines
    // relies on.
    std::string path;
};

TEST_F(ParentsFileTest, EveryKeyIsReadWithCommentsBlankLinesAndCarriageReturns)
{
    // Mixes both line endings, runs of spaces, a leading tab and a comment after a value. The last
    // line has no newline and must still be read.
    write("# set by a parent\r\n"
          "music off\r\n"
          "\n"
          "effects   off   # no clicks\n"
          "mail off\n"
          "fullscreen on\n"
          "kiosk on\n"
          "\tscan 1.5\n"
          "lang pt_BR");
    Options options = parsed({});
    EXPECT_EQ(ParentsFile::apply(path, options), std::vector<std::string>{});
    EXPECT_FALSE(options.music);
    EXPECT_FALSE(options.effects);
    EXPECT_FALSE(options.mail);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_TRUE(options.kiosk);
    EXPECT_DOUBLE_EQ(options.scanSeconds, 1.5);
    EXPECT_EQ(options.lang, "pt_BR");
}

TEST_F(ParentsFileTest, EachBadLineIsReportedOnceAndChangesNothing)
{
    // The bad lines cover unknown keys, a missing or second value and values of the wrong form.
    // "scan 100" is a plain number and still refused, so the range has an upper end too.
    struct Case {
        const char* line;
        const char* why;
    } cases[] = {
        {"volume 3", "unknown setting 'volume'"},
        {"size 800x600", "unknown setting 'size'"},   // an option, but not the parents' to set
        {"--music off", "unknown setting '--music'"},
        {"music", "wants a value"},
        {"music maybe", "music wants on or off"},
        {"music on off", "wants one value"},
        {"kiosk yes", "kiosk wants on or off"},
        {"mail 1", "mail wants on or off"},
        {"scan 0", "scan wants seconds"},
        {"scan 1,5", "scan wants seconds"},
        {"scan 100", "scan wants seconds"},
        {"lang 7", "lang wants a language"},
    };
    std::string text = "effects off\n";
    for (const Case& c : cases)
        text += std::string(c.line) + "\n";
    text += "kiosk on\n";
    write(text);

    Options options = parsed({});
    const auto problems = ParentsFile::apply(path, options);
    // The loop reads problems by case index, so a wrong count has to end the test here.
    ASSERT_EQ(problems.size(), std::size(cases));
    std::vector<int> expected;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        expected.push_back(static_cast<int>(i) + 2);
        EXPECT_NE(problems[i].find(cases[i].why), std::string::npos) << problems[i];
        EXPECT_NE(problems[i].find("ignored"), std::string::npos) << problems[i];
    }
    EXPECT_EQ(badLines(problems), expected);
    // The good lines around them still count; the bad ones left the defaults.
    EXPECT_FALSE(options.effects);
    EXPECT_TRUE(options.kiosk);
    EXPECT_TRUE(options.music);
    EXPECT_TRUE(options.mail);
    // Zero is what an unset scan holds; neither the file nor the command line accepts it as a
    // value.
    EXPECT_DOUBLE_EQ(options.scanSeconds, 0);
    EXPECT_EQ(options.lang, "");
}

TEST_F(ParentsFileTest, TheCommandLineWinsOverTheFile)
{
    write("music off\nkiosk off\nscan 2\neffects off\nlang de\nmail maybe\n");
    Options options = parsed({"--music", "on", "--kiosk", "--scan=5", "--mail", "off"});
    // A bad value is reported even where the command line wins.
    EXPECT_EQ(badLines(ParentsFile::apply(path, options)), std::vector<int>{6});
    // "--music on" only repeats the default, so comparing values could not tell that it was given.
    // Options has to keep track of that for the file's "music off" to lose.
    EXPECT_TRUE(options.music);
    EXPECT_TRUE(options.kiosk);
    EXPECT_DOUBLE_EQ(options.scanSeconds, 5);
    EXPECT_FALSE(options.mail);
    EXPECT_FALSE(options.effects);
    EXPECT_EQ(options.lang, "de");
}

TEST_F(ParentsFileTest, NoFileOrAFolderInItsPlaceLeavesTheDefaults)
{
    Options options = parsed({});
    EXPECT_TRUE(ParentsFile::apply(path, options).empty());
    // A folder is tried as well as a missing file because on POSIX systems it can be opened for
    // reading and fails only at the read.
    std::filesystem::create_directory(path);
    EXPECT_TRUE(ParentsFile::apply(path, options).empty());
    EXPECT_TRUE(options.music);
    EXPECT_FALSE(options.kiosk);
}

} // namespace
