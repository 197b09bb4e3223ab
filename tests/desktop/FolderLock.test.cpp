// The writable folder's lock: one holder at a time, whatever is in the
// folder, and it tells once the folder at its path is no longer the one locked.
#include "desktop/FolderLock.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

using desktop::FolderLock;
namespace fs = std::filesystem;

namespace {

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "folderlock-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        folder = (root / "data").string();
        fs::create_directory(folder);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    std::string folder;
    std::string error;
};

TEST_F(FolderLockTest, OneHolderAtATime)
{
    FolderLock first;
    FolderLock second;
    ASSERT_TRUE(first.acquire(folder, error)) << error;
    EXPECT_FALSE(second.acquire(folder, error));
    EXPECT_EQ(error, "the data folder '" + folder + "' is in use by another dressup run");
    first.release();
    EXPECT_TRUE(second.acquire(folder, error)) << error;
}

// What an older run or another user may have left at the lock file's name
// does not keep the folder from being locked.
TEST_F(FolderLockTest, LocksWhateverTheFolderHolds)
{
    const char* leftovers[] = {"file", "folder", "fifo"};
    for (const std::string kind : leftovers) {
        const std::string lock = folder + "/.dressup.lock";
        fs::remove_all(lock);
        if (kind == "file") {
            std::ofstream(lock) << "x";
            fs::permissions(lock, fs::perms::owner_read);
        }
        if (kind == "folder") fs::create_directory(lock);
        if (kind == "fifo") {
            ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);
        }
        FolderLock held;
        EXPECT_TRUE(held.acquire(folder, error)) << kind << ": " << error;
    }
}

TEST_F(FolderLockTest, RefusesWhatIsNoFolder)
{
    const std::string file = (root / "plain").string();
    std::ofstream(file) << "x";
    FolderLock lock;
    EXPECT_FALSE(lock.acquire(file, error));
    EXPECT_EQ(error.rfind("cannot open the data folder '" + file + "' to lock it: ", 0), 0u) << error;
    EXPECT_FALSE(lock.acquire((root / "missing").string(), error));
    EXPECT_FALSE(lock.held());
}

// Removed, moved away or put back as a new folder: no longer the folder locked.
TEST_F(FolderLockTest, TellsWhenTheFolderIsGone)
{
    enum class Change { None, Removed, Replaced, Moved };
    const Change changes[] = {Change::None, Change::Removed, Change::Replaced, Change::Moved};
    for (Change change : changes) {
        fs::remove_all(folder);
        fs::remove_all(root / "moved");
        fs::create_directory(folder);
        std::ofstream(folder + "/0.png") << "picture";
        FolderLock lock;
        ASSERT_TRUE(lock.acquire(folder, error)) << error;
        if (change == Change::Removed || change == Change::Replaced) fs::remove_all(folder);
        if (change == Change::Replaced) fs::create_directory(folder);
        if (change == Change::Moved) fs::rename(folder, root / "moved");
        EXPECT_EQ(lock.isStillHeld(), change == Change::None) << static_cast<int>(change);
        // A new folder at the path can be locked by another run.
        if (change == Change::Replaced) {
            FolderLock other;
            EXPECT_TRUE(other.acquire(folder, error)) << error;
        }
    }
}

} // namespace
