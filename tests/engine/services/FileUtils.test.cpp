// Files: the writable folder, the search folders and atomic writes.
#include "engine/services/FileUtils.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs the shared FileUtils against real folders on disk: atomic writes, lookup through search and
// language folders, clearing of leftover temporaries, numbered files and the opening of regular
// files. The harness supplies the writable folder, and the tests build their files below it, act
// through the shared object and compare paths, contents or whole listings. The write observer
// fills a list that shows which writes were reported as done. FileUtils outlives a single test, so
// its sync setting is remembered while the fixture is built and put back in TearDown.
class Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These tests are about durable writes: they wait for the disk.
        files->setSyncsWrites(true);
        files->setWriteObserver([this](const std::string& path) { written.push_back(path); });
    }
    void TearDown() override { files->setSyncsWrites(syncedBefore); }

    bool write(const std::string& path, const std::string& text)
    {
        // The length comes from size(), not from a terminating zero, so text with zero bytes in it
        // would be passed on whole.
        return files->writeFileAtomically(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }

    std::string read(const std::string& path) const
    {
        auto bytes = files->readFile(path);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
    }

    // Files in `folder` whose name is not one of the expected.
    std::vector<std::string> entries(const std::string& folder) const
    {
        std::vector<std::string> names;
        // Each direct entry is listed, folders included, without going deeper. A forgotten
        // temporary therefore shows up as an extra name in the comparison.
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to be comparable with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::EngineHarness harness{480, 320, false};
    FileUtils* files = FileUtils::shared();
    // Must stay below files, since members are initialised in the order they are declared and this
    // one reads through that pointer. It runs before SetUp turns syncing on, so it holds the
    // earlier setting.
    bool syncedBefore = files->syncsWrites();
    std::vector<std::string> written;
};

} // namespace

TEST_F(Files, WritablePathEndsWithASeparator)
{
    EXPECT_EQ(harness.writablePath(), files->getWritablePath());
    EXPECT_EQ('/', files->getWritablePath().back());
    // Handed over without a trailing slash: "sub" has to come back as "sub/", because callers join
    // names straight onto this path.
    files->setWritablePath(harness.writablePath() + "sub");
    EXPECT_EQ(harness.writablePath() + "sub/", files->getWritablePath());
}

TEST_F(Files, AtomicWriteReplacesTheFileAndLeavesNoTemporary)
{
    const std::string path = harness.writablePath() + "settings.txt";
    ASSERT_TRUE(write(path, "first"));
    ASSERT_TRUE(write(path, "second, longer"));
    EXPECT_EQ("second, longer", read(path));
    EXPECT_EQ(std::vector<std::string>{"settings.txt"}, entries(harness.writablePath()));
    // One report for each write, and both name the final path rather than that of a temporary.
    EXPECT_EQ((std::vector<std::string>{path, path}), written);
    // The comparison is exact and stands for mode 0644. A file left readable by its owner alone
    // would fail here.
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
              fs::status(path).permissions());
}

TEST_F(Files, FailedWriteLeavesTheOldFileAndNoTemporary)
{
    const std::string folder = harness.writablePath();
    {
        std::ofstream(folder + "plain-file") << "I am a file";
    }
    ASSERT_TRUE(write(folder + "keep.txt", "old"));
    fs::create_directory(folder + "a-folder");
    // The write of keep.txt has been reported by now. Without clearing, the check for an empty
    // list after the loop could not hold.
    written.clear();

    struct Case {
        const char* title;
        std::string path;
    };
    // The first two cases have no usable folder to write into. In the third the parent folder is
    // fine and the target itself is in the way, so the failure comes from a different cause.
    const Case cases[] = {
        {"folder that does not exist", folder + "missing/sub/keep.txt"},
        {"a file where the folder should be", folder + "plain-file/keep.txt"},
        {"a folder where the file should be", folder + "a-folder"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(write(c.path, "new")) << c.title;
        // The caller only gets false back, so the log has to name the path that failed.
        EXPECT_TRUE(harness.logged(c.path)) << c.title;
    }
    EXPECT_TRUE(written.empty());
    EXPECT_EQ("old", read(folder + "keep.txt"));
    EXPECT_EQ("I am a file", read(folder + "plain-file"));
    EXPECT_TRUE(fs::is_directory(folder + "a-folder"));
    // The full listing proves two things at once: nothing was lost, and no case left a temporary
    // or created the "missing" folder on the way.
    EXPECT_EQ((std::vector<std::string>{"a-folder", "keep.txt", "plain-file"}), entries(folder));
}

TEST_F(Files, SearchFoldersAreTriedInOrder)
{
    const std::string base = harness.writablePath();
    fs::create_directories(base + "one");
    fs::create_directories(base + "two");
    ASSERT_TRUE(write(base + "two/pic.png", "two"));
    ASSERT_TRUE(write(base + "two/only.png", "two"));
    // Written after the copy in "two", so that the order of the search folders decides the result
    // and not the age of the files.
    ASSERT_TRUE(write(base + "one/pic.png", "one"));
    // One folder comes without a trailing slash and one with it. The expected paths have a single
    // slash in both cases.
    files->setSearchPaths({base + "one", base + "two/"});
    EXPECT_EQ(base + "one/pic.png", files->fullPathForFilename("pic.png"));
    EXPECT_EQ(base + "two/only.png", files->fullPathForFilename("only.png"));
    EXPECT_EQ("", files->fullPathForFilename("none.png"));
    // A full path is taken as it is: the search would have answered with the copy in "one".
    EXPECT_EQ(base + "two/pic.png", files->fullPathForFilename(base + "two/pic.png"));
    // readFile resolves a bare name through the search folders too, so it reads the same file that
    // fullPathForFilename names.
    EXPECT_EQ("one", read("pic.png"));
    EXPECT_FALSE(files->readFile(base + "none.png").has_value());
    EXPECT_TRUE(files->isFileExist(base + "one/pic.png"));
    // The path exists, but a folder does not count as a file.
    EXPECT_FALSE(files->isFileExist(base + "one"));
}

TEST_F(Files, ALanguageFolderIsSearchedBeforeEachCommonFolder)
{
    const std::string base = harness.writablePath();
    fs::create_directories(base + "one/lang/de");
    fs::create_directories(base + "two");
    ASSERT_TRUE(write(base + "one/lang/de/done.png", "de"));
    ASSERT_TRUE(write(base + "one/done.png", "en"));
    ASSERT_TRUE(write(base + "one/cat.png", "cat"));
    ASSERT_TRUE(write(base + "two/only.png", "two"));
    files->setSearchPaths({base + "one", base + "two"});
    EXPECT_EQ(base + "one/done.png", files->fullPathForFilename("done.png"));
    files->setLanguage("de");
    EXPECT_EQ("de", files->language());
    // The same name now leads to another file. An answer remembered from before setLanguage would
    // still give one/done.png.
    EXPECT_EQ(base + "one/lang/de/done.png", files->fullPathForFilename("done.png"));
    EXPECT_EQ("de", read("done.png"));
    // A picture without words stays in the common folder, found there.
    EXPECT_EQ(base + "one/cat.png", files->fullPathForFilename("cat.png"));
    // "two" has no lang folder at all, and the lookup passes over that without stopping.
    EXPECT_EQ(base + "two/only.png", files->fullPathForFilename("only.png"));
    files->setLanguage("fr");
    // There is no lang/fr, so the common picture is used, and nothing from "de" lingers.
    EXPECT_EQ(base + "one/done.png", files->fullPathForFilename("done.png"));
    // A code that would leave the folder is no language at all.
    for (const char* bad : {"..", "de/../..", ""}) {
        files->setLanguage(bad);
        // A refused code also clears the earlier one: after "fr", setting ".." leaves "" and not
        // "fr".
        EXPECT_EQ("", files->language()) << bad;
        EXPECT_EQ(base + "one/done.png", files->fullPathForFilename("done.png")) << bad;
    }
}

TEST_F(Files, ReadingAFolderOrAnEmptyFileAnswersWithoutThrowing)
{
    const std::string base = harness.writablePath();
    fs::create_directories(base + "folder");
    EXPECT_FALSE(files->readFile(base + "folder").has_value());
    std::ofstream(base + "empty.txt").flush();
    const auto empty = files->readFile(base + "empty.txt");
    // An empty file is a successful read of no bytes. Only a failed read gives an optional without
    // a value, as for the folder above.
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST_F(Files, TakingAFolderIntoUseClearsTheTemporariesOfKilledWritesOnly)
{
    const std::string base = harness.writablePath() + "next/";
    fs::create_directories(base);
    std::ofstream(base + "3.png.tmp-Ab12Cd") << "half a picture";
    std::ofstream(base + "settings.txt.tmp-Ef34Gh") << "half the settings";
    // This name contains ".tmp-" as well, but nine characters follow it where the two cleared
    // names have six, so it has to stay.
    std::ofstream(base + "notes.tmp-long-name") << "not a temporary of ours";
    std::ofstream(base + "4.png") << "a picture";
    // A writer that is still at work holds its temporary locked.
    const int live = ::open((base + "5.png.tmp-Ij56Kl").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(live, 0);
    // A flock belongs to the open file description, so a second open of the same file meets the
    // lock even inside this process. That lets the test play the other writer itself.
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    files->setWritablePath(base);
    // The two unlocked temporaries are gone. The locked one, the lookalike and the finished
    // picture remain.
    EXPECT_EQ((std::vector<std::string>{"4.png", "5.png.tmp-Ij56Kl", "notes.tmp-long-name"}), entries(base));
    ::close(live);

    // Later writes leave the folder's other files alone: it is scanned once.
    std::ofstream(base + "6.png.tmp-Mn78Op") << "left by another writer";
    ASSERT_TRUE(write(base + "3.png", "picture"));
    EXPECT_EQ((std::vector<std::string>{"3.png", "4.png", "5.png.tmp-Ij56Kl", "6.png.tmp-Mn78Op",
                                        "notes.tmp-long-name"}),
              entries(base));
}

// The numbered files come from the listing made when the folder is taken
// into use, and the process's own writes; asking lists nothing.
TEST_F(Files, NumberedFilesAreKnownFromTheListingAtTakingIntoUse)
{
    const std::string base = harness.writablePath() + "numbered/";
    fs::create_directories(base);
    // Beside plain numbers, the names cover a leading zero, a number too large for a 32-bit int, a
    // second suffix, a letter in front, no suffix and a temporary.
    for (const char* name : {"3.png", "12.png", "012.png", "99999999999.png", "7.thumb.png", "x4.png", "5",
                             "20.png.tmp-Ab12Cd"})
        std::ofstream(base + name) << "x";
    files->setWritablePath(base);
    // 99999999999 does not fit and must neither win nor wrap round, and 20.png.tmp-Ab12Cd does not
    // end in ".png". That leaves 12.
    EXPECT_EQ(files->highestNumberedFile(".png"), 12);
    EXPECT_EQ(files->highestNumberedFile(".thumb.png"), 7);
    // With an empty suffix the whole name must be a number, which only "5" is.
    EXPECT_EQ(files->highestNumberedFile(""), 5);
    // No match gives -1, since 0 would be a real file number.
    EXPECT_EQ(files->highestNumberedFile(".jpg"), -1);

    ASSERT_TRUE(write(base + "30.png", "picture"));
    EXPECT_EQ(files->highestNumberedFile(".png"), 30);
    // Put there by another since: not seen until the folder is taken into use again.
    std::ofstream(base + "40.png") << "x";
    EXPECT_EQ(files->highestNumberedFile(".png"), 30);
    files->setWritablePath(base);
    EXPECT_EQ(files->highestNumberedFile(".png"), 40);
}

// Only a regular file (or a link to one) is opened; a named pipe, a link to
// one, a folder or a device answers at once. The alarm turns an open that
// waits for a pipe's writer into a failure instead of a hang.
TEST_F(Files, OnlyRegularFilesOpenAndNothingWaits)
{
    const std::string base = harness.writablePath();
    std::ofstream(base + "plain.txt") << "bytes";
    ASSERT_EQ(::mkfifo((base + "pipe").c_str(), 0600), 0);
    fs::create_symlink(base + "pipe", base + "pipe-link");
    fs::create_symlink(base + "plain.txt", base + "plain-link");
    fs::create_directories(base + "folder");
    struct Case {
        std::string path;
        bool opens;
    };
    const Case cases[] = {
        {base + "plain.txt", true}, {base + "plain-link", true}, {base + "pipe", false},
        {base + "pipe-link", false}, {base + "folder", false},   {"/dev/null", false},
        {base + "missing", false},
    };
    ::alarm(10);
    for (const Case& c : cases) {
        const int fd = FileUtils::openRegularFile(c.path);
        EXPECT_EQ(fd >= 0, c.opens) << c.path;
        if (fd < 0) continue;
        // Opening a pipe without waiting takes O_NONBLOCK. The flag must not remain on the
        // descriptor handed back, or it would change how the caller's reads behave.
        EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "reads block as usual: " << c.path;
        ::close(fd);
        // Both paths that open lead to the five characters of "bytes". A failed read would count
        // as 0 here and fail the check.
        EXPECT_EQ(FileUtils::readRegularFile(c.path).value_or(std::vector<std::uint8_t>{}).size(), 5u);
    }
    EXPECT_FALSE(files->readFile(base + "pipe").has_value());
    ::alarm(0);
}
