// The settings store: persistence, damaged files, failed writes.
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

using engine::FileUtils;
using engine::Settings;
using servicestest::readBytes;
using servicestest::TempFolder;
using servicestest::writeBytes;

namespace {

// Checks that the settings store keeps flushed values, moves an unusable file aside and survives
// failed writes, and that its text format rejects cut-off text. Each fixture test gets its own
// temporary folder, made the writable path of the shared FileUtils before the shared store is
// reloaded. A reload stands in for a restart: it drops the values in memory, so later reads come
// from the file. Log lines are collected to show what was reported. The format tests need no
// folder and call serialize and parse directly.
class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(std::filesystem::path(folder.path()).empty());
        useFolder(folder);
        m_logObserver = engine::addLogObserver([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        engine::removeLogObserver(m_logObserver);
        // The store is shared by the tests, so values that were never flushed must not reach the
        // next one.
        Settings::shared()->reload();
    }
    static void useFolder(const TempFolder& where)
    {
        // The path has to change before the reload, or the store could take its values from the
        // former folder.
        FileUtils::shared()->setWritablePath(where.path());
        Settings::shared()->reload();
    }
    // A valid file holding `values`, written by the store itself.
    void writeValidFile(const std::vector<std::pair<std::string, int>>& values)
    {
        for (const auto& [key, value] : values) store->setIntegerForKey(key, value);
        // A failed ASSERT returns from this helper only, and the calling test would carry on.
        ASSERT_TRUE(store->flush());
        store->reload();
    }
    std::vector<std::string> filesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder;
    Settings* store = Settings::shared();
    std::vector<std::string> logLines;

private:
    int m_logObserver = 0;
};

TEST_F(SettingsStore, ValuesSurviveARestartOfTheStoreButUnflushedOnesDoNot)
{
    EXPECT_EQ(store->getIntegerForKey("PICTURE", 7), 7);
    // Asking with a default of 7 must not store that 7 under the key.
    EXPECT_FALSE(store->hasKey("PICTURE"));

    store->setIntegerForKey("PICTURE", 3);
    // The key holds a space, '=', '#' and a line break, which would upset a line-based file if
    // written raw. The value is the smallest int, spelt as a subtraction because 2147483648 itself
    // does not fit an int.
    store->setIntegerForKey("odd key=#1\nline", -2147483647 - 1);
    ASSERT_TRUE(store->flush());
    store->setIntegerForKey("never flushed", 9);
    store->reload();

    EXPECT_EQ(store->getIntegerForKey("PICTURE", 0), 3);
    EXPECT_TRUE(store->hasKey("PICTURE"));
    EXPECT_EQ(store->getIntegerForKey("odd key=#1\nline", 0), -2147483647 - 1);
    EXPECT_FALSE(store->hasKey("never flushed"));
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"settings.txt"});
    // Starting without a settings file is normal and is not logged.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(SettingsStore, ReloadReadsTheWritableDirectoryOfThatMoment)
{
    TempFolder other;
    writeValidFile({{"PICTURE", 1}});
    useFolder(other);
    // The other folder has no file yet, so the default 0 comes back and not the 1 from the first
    // folder.
    EXPECT_EQ(store->getIntegerForKey("PICTURE", 0), 0);
    writeValidFile({{"PICTURE", 2}});

    useFolder(folder);
    EXPECT_EQ(store->getIntegerForKey("PICTURE", 0), 1);
    useFolder(other);
    EXPECT_EQ(store->getIntegerForKey("PICTURE", 0), 2);
}

// A damaged settings file, made from the valid text of {"A": 12, "PICTURE": 5}.
struct DamagedFile {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    std::string (*damage)(const std::string& valid);
};

// The binary text needs its explicit length of 13, as it starts with a zero byte: three raw bytes,
// then the ten of "PICTURE=5" and its line break.
const DamagedFile kDamagedFiles[] = {
    {"Garbage", [](const std::string&) { return std::string("not a settings file\n"); }},
    {"Empty", [](const std::string&) { return std::string(); }},
    {"Binary", [](const std::string&) { return std::string("\0\xff\x01PICTURE=5\n", 13); }},
    {"CutInTheEndLine", [](const std::string& valid) { return valid.substr(0, valid.size() - 4); }},
    {"CutBeforeTheEndLine", [](const std::string& valid) { return valid.substr(0, valid.find("#end")); }},
    {"CutInTheFirstLine", [](const std::string& valid) { return valid.substr(0, 2); }},
    {"ValueEdited",
     [](const std::string& valid) {
         std::string edited = valid;
         // The search skips A, whose value starts with 1, and turns PICTURE=5 into PICTURE=6. The
         // line is still well formed, so only a check over the content can notice the change.
         edited[edited.find("=5") + 1] = '6';
         return edited;
     }},
    {"LineDropped", [](const std::string& valid) { return valid.substr(valid.find('\n') + 1); }},
};

// GoogleTest finds this function through the namespace of its argument, so it must stay in the
// same namespace as DamagedFile.
void PrintTo(const DamagedFile& file, std::ostream* out)
{
    *out << file.name;
}

// The base fixture is already a Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class DamagedSettingsFile : public SettingsStore, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedSettingsFile, IsMovedAsideAndTheStoreStartsEmpty)
{
    writeValidFile({{"A", 12}, {"PICTURE", 5}});
    const std::string damaged = GetParam().damage(readBytes(folder.file("settings.txt")));
    // writeValidFile has already reloaded the store by now, yet the damage is still noticed below:
    // the file is read at the first access after a reload.
    writeBytes(folder.file("settings.txt"), damaged);

    EXPECT_EQ(store->getIntegerForKey("PICTURE", -1), -1);
    EXPECT_FALSE(store->hasKey("A"));
    EXPECT_FALSE(std::filesystem::exists(folder.file("settings.txt")));
    EXPECT_EQ(readBytes(folder.file("settings.txt.corrupt")), damaged);
    // One line for the whole incident, although the store was asked twice.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("settings.txt"), std::string::npos) << logLines[0];

    // The store goes on working and writes a good file again.
    store->setIntegerForKey("PICTURE", 1);
    ASSERT_TRUE(store->flush());
    store->reload();
    EXPECT_EQ(store->getIntegerForKey("PICTURE", 0), 1);
    EXPECT_EQ(logLines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Settings, DamagedSettingsFile, ::testing::ValuesIn(kDamagedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStore, UnreadableFileIsMovedAside)
{
    // A folder where the file should be cannot be read as a file, even by root.
    std::filesystem::create_directory(folder.file("settings.txt"));
    EXPECT_EQ(store->getIntegerForKey("PICTURE", -1), -1);
    // Moving aside works by name, so the folder itself now carries the .corrupt name and
    // settings.txt is free for the flush below.
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("settings.txt.corrupt")));
    EXPECT_EQ(logLines.size(), 1u);
    store->setIntegerForKey("PICTURE", 2);
    EXPECT_TRUE(store->flush());
}

TEST_F(SettingsStore, FlushIntoAFolderThatIsAFileFailsAndKeepsTheValues)
{
    writeBytes(folder.file("plain-file"), "keep me");
    // The writable folder would have to lie below a regular file, which no user can create.
    FileUtils::shared()->setWritablePath(folder.file("plain-file") + "/");
    store->reload();
    store->setIntegerForKey("PICTURE", 4);

    EXPECT_FALSE(store->flush());
    EXPECT_EQ(readBytes(folder.file("plain-file")), "keep me");
    EXPECT_FALSE(logLines.empty());
    // A failed flush does not discard the values in memory, so a later flush could still write
    // them.
    EXPECT_EQ(store->getIntegerForKey("PICTURE", 0), 4);
}

TEST_F(SettingsStore, WriteFailingHalfWayKeepsTheEarlierFileWhole)
{
    writeValidFile({{"PICTURE", 1}});
    const std::string before = readBytes(folder.file("settings.txt"));
    for (int i = 0; i < 400; ++i) store->setIntegerForKey("key" + std::to_string(i), i);

    // Files may not grow past 1 KB for the moment of the flush: the write of
    // the new text (several KB) fails part way.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. When it is ignored, the write past the limit fails with
    // an error that flush can report.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
    // without special rights.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool flushed = store->flush();
    // The limit holds for the whole process, so it is lifted before any check runs or writes
    // output.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(flushed);
    EXPECT_EQ(readBytes(folder.file("settings.txt")), before);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"settings.txt"}) << "a temporary file was left";
    // Drops the 400 unflushed keys from memory, so that the next reads show what the file holds.
    store->reload();
    EXPECT_EQ(store->getIntegerForKey("PICTURE", 0), 1);
    EXPECT_FALSE(store->hasKey("key0"));
}

TEST(SettingsFormat, ParseReadsBackWhatSerializeWrote)
{
    // "%41" looks like an escaped "A" and must still come back as "%41". The empty key and the
    // largest int are edge cases too.
    const std::map<std::string, int> values{{"", 1}, {"PICTURE", 42}, {"%41", -3}, {"a b\tc", 2147483647}};
    EXPECT_EQ(Settings::parse(Settings::serialize(values)), values);
    // No values still make a valid text: parsing gives an empty map, not a failure.
    EXPECT_EQ(Settings::parse(Settings::serialize({})), (std::map<std::string, int>{}));
}

TEST(SettingsFormat, EveryTruncationIsRejected)
{
    const std::string text = Settings::serialize({{"A", 12}, {"PICTURE", 5}, {"Z", -1}});
    // The cuts run from no text at all to a text short of just its last byte.
    for (std::size_t length = 0; length < text.size(); ++length)
        EXPECT_FALSE(Settings::parse(text.substr(0, length)).has_value()) << "cut to " << length << " bytes";
    EXPECT_TRUE(Settings::parse(text).has_value());
}

} // namespace
