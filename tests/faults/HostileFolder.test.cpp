// A writable directory holding hostile or damaged files: pictures that are
// not the game's own PNGs, a lost or impossible picture count, a save that
// cannot be written. The start scene comes up, shows only whole pictures,
// and no save ever overwrites or files an older picture.
#include "EngineHarness.h"
#include "ScriptedPlay.h"

#include "app/MaterialObj.h"
#include "bridge/HostBridge.h"
#include "bridge/PictureCount.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/MenuItem.h"
#include "engine/services/Settings.h"
#include "engine/render/TextureCache.h"
#include "scenes/start/StartScene.h"
#include "uikit/PictureThumbnail.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

std::string bigEndian(std::uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::uint32_t crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string chunk(const std::string& type, const std::string& data)
{
    return bigEndian(std::uint32_t(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A well-formed PNG start whose header claims w x h RGBA pixels, with a few
// bytes of data: 65 bytes in all.
Bytes pngClaiming(std::uint32_t w, std::uint32_t h)
{
    const std::string ihdr = bigEndian(w) + bigEndian(h) + std::string("\x08\x06\x00\x00\x00", 5);
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", ihdr) + chunk("IDAT", std::string("\x78\x9c\x63\x00\x00", 5)) +
           std::string("\x00\x00\x00\x00", 4);
}

// A real picture of the game's kind, w x h.
Bytes realPng(int w = 160, int h = 100)
{
    engine::Image image(w, h);
    for (int i = 0; i < w * h * 4; ++i) image.data()[i] = std::uint8_t(i * 7);
    std::vector<std::uint8_t> png;
    EXPECT_TRUE(engine::Image::encodePngRGB(image, png));
    return {png.begin(), png.end()};
}

const Bytes kXpm = "/* XPM */\nstatic char *x[] = {\n\"3 2 2 1\",\n\"a c #ff0000\",\n\"b c None\",\n\"ab\",\n\"ba\"};\n";
// GIF headers claiming a 65535 x 65535 canvas, with and without an image block.
const Bytes kGifCanvas = std::string("GIF89a\xff\xff\xff\xff\x00\x00\x00;", 14);
const Bytes kGifImage = std::string("GIF89a\xff\xff\xff\xff\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                                    ",\x00\x00\x00\x00\xff\xff\xff\xff\x00\x02\x02\x44\x01\x00;",
                                    35);

// The settings file of a store holding only "PICTURE" = n.
Bytes settingsWith(int n)
{
    return engine::Settings::serialize({{"PICTURE", n}});
}

struct File {
    std::string name;
    Bytes bytes;
    mode_t mode = 0644;
    bool pipe = false; // a named pipe with no writer instead of a file
};

struct HostileFolder {
    const char* name;
    std::vector<File> files;
    std::vector<int> thumbnails;   // picture numbers shown, left to right
    int picture;                   // "PICTURE" once the start scene is up
    const char* logged = nullptr;  // a fragment of a log line the start or the save writes
    bool saveFails = false;        // the next save cannot be written
};

std::vector<File> numberedPictures(int count)
{
    std::vector<File> files;
    for (int k = 0; k < count; ++k) files.push_back({std::to_string(k) + ".png", realPng(160 + k, 100)});
    return files;
}

std::vector<File> with(std::vector<File> files, std::vector<File> more)
{
    files.insert(files.end(), more.begin(), more.end());
    return files;
}

const HostileFolder kFolders[] = {
    // 1-3: a numbered picture that is not a whole PNG gets no thumbnail.
    {"XpmNamedPng", {{"0.png", kXpm}, {"settings.txt", settingsWith(1)}}, {}, 1},
    {"HugePngHeader",
     {{"0.png", pngClaiming(46340, 46340)}, {"settings.txt", settingsWith(1)}},
     {},
     1,
     "claims 46340x46340"},
    {"WidePngHeader", {{"0.png", pngClaiming(8193, 1)}, {"settings.txt", settingsWith(1)}}, {}, 1, "claims 8193x1"},
    {"GifCanvas", {{"0.png", kGifCanvas}, {"settings.txt", settingsWith(1)}}, {}, 1},
    {"GifImage", {{"0.png", kGifImage}, {"settings.txt", settingsWith(1)}}, {}, 1},
    {"ZeroBytes", {{"0.png", ""}, {"settings.txt", settingsWith(1)}}, {}, 1},
    {"Truncated", {{"0.png", realPng().substr(0, 300)}, {"settings.txt", settingsWith(1)}}, {}, 1},
    {"AmongWholeOnes",
     with(numberedPictures(3), {{"1.png", kXpm}, {"settings.txt", settingsWith(3)}}),
     {2, 0},
     3},
    // 4: a save that cannot be written hands nothing over and keeps the earlier file.
    {"SaveCannotBeWritten",
     with(numberedPictures(2), {{"settings.txt", settingsWith(1)}}),
     {0},
     1,
     "1.png",
     true},
    // 5: a damaged settings file: the count comes back from the pictures on disk.
    {"CorruptSettings",
     with(numberedPictures(3), {{"settings.txt", "PIC\xff=9"}}),
     {2, 1, 0},
     3,
     "from the saved pictures"},
    {"TruncatedSettings",
     with(numberedPictures(2), {{"settings.txt", settingsWith(2).substr(0, 12)}}),
     {1, 0},
     2},
    {"CorruptSettingsWithAGap",
     with(numberedPictures(1), {{"6.png", realPng()}, {"settings.txt", "garbage"}}),
     {6},
     7},
    {"CorruptSettingsNoPictures", {{"settings.txt", "garbage"}}, {}, 0},
    // 6: a count the game cannot count with is corrupt too.
    {"NegativeCount",
     with(numberedPictures(2), {{"settings.txt", settingsWith(-5)}}),
     {1, 0},
     2,
     "(-5)"},
    {"CountAtIntMax", with(numberedPictures(1), {{"settings.txt", settingsWith(INT_MAX)}}), {0}, 1},
    // 7: a named pipe where a file is expected is no file, and never waited on.
    {"PipeNamedPng", {{"0.png", "", 0600, true}, {"settings.txt", settingsWith(1)}}, {}, 1},
    {"PipeAmongPictures", with(numberedPictures(2), {{"1.png", "", 0600, true}, {"settings.txt", settingsWith(2)}}), {0}, 2},
    {"PipeNamedSettings", with(numberedPictures(2), {{"settings.txt", "", 0600, true}}), {1, 0}, 2, "unreadable"},
    {"CountWhoseTagOverflows",
     with(numberedPictures(2), {{"settings.txt", settingsWith(INT_MAX - 7999)}}),
     {1, 0},
     2},
};

class HostileFolders : public testing::TestWithParam<HostileFolder> {
protected:
    HostileFolders()
    {
        HostBridge::setCallObserver([this](const std::string&, const std::string& method) {
            if (method == "saveToAlbumWithFile") ++albumSaves;
        });
        engine::TextureCache::shared()->setLoadObserver([this](const std::string& file, bool found) {
            if (!found && file.rfind(harness.writablePath(), 0) == 0) placeholders.push_back(file);
        });
    }
    ~HostileFolders() override
    {
        HostBridge::setCallObserver({});
        engine::TextureCache::shared()->setLoadObserver({});
        MaterialObj::getInstance()->setIsChange(false);
    }

    void lay(const std::vector<File>& files)
    {
        for (const File& file : files) {
            const fs::path path = fs::path(harness.writablePath()) / file.name;
            fs::remove(path);
            if (file.pipe) {
                ASSERT_EQ(::mkfifo(path.c_str(), file.mode), 0) << path;
                continue;
            }
            std::ofstream(path, std::ios::binary | std::ios::trunc) << file.bytes;
            ::chmod(path.c_str(), file.mode);
        }
        // The game starts on the folder as laid: taken into use (and listed) now.
        engine::FileUtils::shared()->setWritablePath(harness.writablePath());
        engine::Settings::shared()->reload();
    }
    // Picture numbers of the start scene's thumbnails, left to right.
    std::vector<int> thumbnails() const
    {
        std::vector<int> shown;
        for (engine::MenuItem* item : scriptedplay::tappableItems(engine::Director::instance()->getRunningScene()))
            if (item->getTag() >= 8000 && item->getTag() < 20000) shown.push_back(item->getTag() - 8000);
        return shown;
    }
    // Every numbered picture in the folder, by name.
    std::map<std::string, Bytes> pictures() const
    {
        std::map<std::string, Bytes> found;
        for (const auto& entry : fs::directory_iterator(harness.writablePath())) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file()) {
                found[name] = "(not a file)";
                continue;
            }
            if (name != "settings.txt" && name.find(".tmp-") == std::string::npos && name != "settings.txt.corrupt") {
                std::ifstream in(entry.path(), std::ios::binary);
                found[name] = Bytes(std::istreambuf_iterator<char>(in), {});
            }
        }
        return found;
    }

    testsupport::EngineHarness harness{480, 320};
    int albumSaves = 0;
    std::vector<std::string> placeholders;
};

TEST_P(HostileFolders, StartSceneShowsWholePicturesOnlyAndTheNextSaveOverwritesNothing)
{
    const HostileFolder& folder = GetParam();
    // A read that blocks (a named pipe opened as a file) ends the test as a
    // failure instead of hanging it.
    ::alarm(60);
    lay(folder.files);
    MaterialObj::getInstance()->reset();
    MaterialObj::getInstance()->setIsChange(true);
    harness.runScene(StartScene::scene());
    harness.advance(0.5f);

    EXPECT_EQ(thumbnails(), folder.thumbnails);
    EXPECT_EQ(placeholders, std::vector<std::string>{}) << "a saved picture never shows the placeholder";
    EXPECT_EQ(engine::Settings::shared()->getIntegerForKey("PICTURE", 0), folder.picture);

    const std::map<std::string, Bytes> before = pictures();
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (folder.saveFails) {
        rlimit tight = saved;
        tight.rlim_cur = 256;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    }
    const std::string path = scriptedplay::playCatToSavedPicture(harness);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(fs::path(path).filename().string(), std::to_string(folder.picture) + ".png");
    std::map<std::string, Bytes> after = pictures();
    if (folder.saveFails) {
        EXPECT_EQ(albumSaves, 0) << "a failed write hands nothing to the album";
    } else {
        EXPECT_EQ(albumSaves, 1);
        engine::Image image;
        EXPECT_TRUE(image.loadFromFile(path)) << path;
        EXPECT_EQ(before.count(fs::path(path).filename().string()), 0u) << "the save overwrote a picture";
        after.erase(fs::path(path).filename().string());
        after.erase(fs::path(PictureThumbnail::pathFor(path)).filename().string());
    }
    EXPECT_EQ(after, before) << "every earlier file is whole";
    if (folder.logged) {
        EXPECT_TRUE(harness.logged(folder.logged)) << folder.logged;
    }
    EXPECT_EQ(engine::Settings::shared()->getIntegerForKey("PICTURE", 0), folder.picture)
        << "nothing is counted before the host reports";
    ::alarm(0);
}

INSTANTIATE_TEST_SUITE_P(Faults, HostileFolders, testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.name); });

// Mode 000 keeps a picture from every user but root, who reads anything: as
// root the load runs in a child process that has given up root first.
TEST(HostileFolderModes, AnUnreadablePictureIsNotLoaded)
{
    testsupport::EngineHarness harness(480, 320);
    const std::string path = harness.writablePath() + "0.png";
    std::ofstream(path, std::ios::binary) << realPng();
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    auto unreadable = [&] { return engine::TextureCache::shared()->addImageIfReadable(path) == nullptr; };
    if (::geteuid() != 0) {
        EXPECT_TRUE(unreadable());
        return;
    }
    ASSERT_EQ(::chmod(harness.writablePath().c_str(), 0711), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(!dropped ? 2 : unreadable() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2) << "could not give up root";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "an unreadable picture was loaded";
    EXPECT_FALSE(unreadable()) << "root reads it: the check above is what a player's process sees";
}

TEST(PictureCountRecovery, CountsOnePastTheHighestNumberedPictureOnly)
{
    testsupport::EngineHarness harness(480, 320, false);
    for (const char* name : {"0.png", "3.png", "12.png.tmp-Ab12Cd", "012.png", "99.jpg", "7", "x4.png",
                             "2147480000.png", "screen.png"})
        std::ofstream(harness.writablePath() + name) << "x";
    EXPECT_EQ(PictureCount::recoverFromPictures(harness.writablePath()), 4);
    EXPECT_EQ(PictureCount::recoverFromPictures(harness.writablePath() + "none/"), 0);
}

} // namespace
