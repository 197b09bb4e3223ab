// The game keeps working, and loses nothing the player made, when its
// artwork is damaged, its writable directory fails, or its settings are
// corrupt.
#include "EngineHarness.h"
#include "ScriptedPlay.h"

#include "app/MaterialObj.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/services/Settings.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sys/mount.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Plays the game through to a saved picture while something is broken: artwork or sounds, the
// writable folder, the disk space or the settings file. Each test builds its harness first, then
// points the shared FileUtils at the altered folder or reloads the shared Settings, and then runs
// the scripted play, which returns the path of the picture. The artwork comes from the folder
// named by DRESSUP_ASSET_DIR. Without that variable the path is empty and the artwork tests fail
// at once.
std::string assetFolder()
{
    const char* folder = std::getenv("DRESSUP_ASSET_DIR");
    return folder ? folder : "";
}

std::vector<char> readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& path, const std::vector<char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// --- Damaged artwork and sounds ----------------------------------------------

enum class Damage { MissingTenth, Truncated, RandomBytes, SoundsMissing, SoundsCorrupt };

struct DamageCase {
    Damage damage;
    const char* name;
};

// Failures name the case, not its bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Copies the artwork into `to`, damaging it as asked (deterministically).
void copyDamaged(const fs::path& from, const fs::path& to, Damage damage)
{
    fs::create_directories(to);
    // A fixed seed gives the same sequence of numbers on each run.
    std::mt19937 random(7);
    for (const auto& entry : fs::directory_iterator(from)) {
        if (!entry.is_regular_file()) continue;
        const fs::path target = to / entry.path().filename();
        const bool picture = entry.path().extension() == ".png";
        // Whatever is not a .png counts as a sound here.
        const bool sound = !picture;
        // Drawn for each regular file, whether or not it is used, so that MissingTenth and
        // Truncated hit the same files for the same listing order. About one file in ten is
        // chosen.
        const bool chosen = random() % 10 == 0;
        // In the cases below, "continue" goes on to the next file and skips the copy after the
        // switch, while "break" leads to that copy.
        switch (damage) {
        case Damage::MissingTenth:
            if (picture && chosen) continue;
            break;
        case Damage::Truncated:
            if (picture && chosen) {
                std::vector<char> bytes = readBytes(entry.path());
                // The beginning stays intact and the rest is missing: 9000 bytes become 3000. A
                // decoder can get past the header and fail only later.
                bytes.resize(bytes.size() / 3);
                writeBytes(target, bytes);
                continue;
            }
            break;
        case Damage::RandomBytes:
            if (picture && chosen) {
                // Keeps the original size, so only the content is wrong. Filling it draws further
                // numbers, so later choices differ from those of the other cases.
                std::vector<char> bytes(readBytes(entry.path()).size());
                for (char& b : bytes) b = static_cast<char>(random());
                writeBytes(target, bytes);
                continue;
            }
            break;
        case Damage::SoundsMissing:
            if (sound) continue;
            break;
        case Damage::SoundsCorrupt:
            if (sound) {
                writeBytes(target, std::vector<char>(4096, '\x5a'));
                continue;
            }
            break;
        }
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    }
}

class DamagedArtwork : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedArtwork, GameStillPlaysToASavedPicture)
{
    ASSERT_FALSE(assetFolder().empty());
    testsupport::EngineHarness harness(480, 320);
    const fs::path damaged = fs::path(harness.writablePath()) / "damaged-assets";
    copyDamaged(assetFolder(), damaged, GetParam().damage);
    engine::FileUtils::shared()->setSearchPaths({damaged.string()});
    // Textures already loaded from intact artwork would hide the damage.
    engine::TextureCache::shared()->removeAllTextures();

    const std::string saved = scriptedplay::playCatToSavedPicture(harness);
    engine::Image picture;
    ASSERT_TRUE(picture.loadFromFile(saved)) << saved;
    // The picture has the width the harness was given, so damaged artwork does not change its
    // size.
    EXPECT_EQ(picture.width(), 480);
}

INSTANTIATE_TEST_SUITE_P(Artwork, DamagedArtwork,
                         testing::Values(DamageCase{Damage::MissingTenth, "MissingTenth"},
                                         DamageCase{Damage::Truncated, "Truncated"},
                                         DamageCase{Damage::RandomBytes, "RandomBytes"},
                                         DamageCase{Damage::SoundsMissing, "SoundsMissing"},
                                         DamageCase{Damage::SoundsCorrupt, "SoundsCorrupt"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The writable directory --------------------------------------------------

TEST(WritableDirectory, UnwritableLosesNothingAndDoesNotCrash)
{
    testsupport::EngineHarness harness(480, 320);
    // A folder below a regular file can never be made, even by root.
    const fs::path blocker = fs::path(harness.writablePath()) / "not-a-folder";
    writeBytes(blocker, {'x'});
    // The path runs through the regular file made above, so writes below it have to fail.
    engine::FileUtils::shared()->setWritablePath((blocker / "data").string() + "/");
    engine::Settings::shared()->reload();

    const std::string saved = scriptedplay::playCatToSavedPicture(harness);
    // The scripted play returns the intended path even though nothing could be written there.
    EXPECT_FALSE(fs::exists(saved));
    EXPECT_TRUE(harness.logged("0.png")) << "the failed write names its file";
    // The game goes on: back to the start scene.
    ASSERT_TRUE(scriptedplay::tapPicture(harness, "ui_button_back.png"));
    harness.advance(1.5f);
    EXPECT_NE(engine::Director::instance()->getRunningScene(), nullptr);
}

TEST(WritableDirectory, FullKeepsTheEarlierPictureAndSettings)
{
    testsupport::EngineHarness harness(480, 320);
    const fs::path full = fs::path(harness.writablePath()) / "full";
    fs::create_directories(full);
    // Mounting needs privileges, so the test is skipped where they are lacking. The small size
    // lets the disk fill up quickly.
    if (::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    // Unmounts on each way out, including an ASSERT that returns early. It is declared after the
    // harness and so is destroyed before it. MNT_DETACH also works while files there are still
    // open.
    struct Unmount {
        fs::path path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{full};

    engine::FileUtils::shared()->setWritablePath(full.string() + "/");
    engine::Settings::shared()->reload();
    // An earlier play: one picture saved and counted.
    const std::string first = scriptedplay::playCatToSavedPicture(harness);
    ASSERT_TRUE(fs::exists(first));
    // Counts the first picture, and the flush puts that count on disk while there is still room.
    engine::Settings::shared()->setIntegerForKey("PICTURE", 1);
    ASSERT_TRUE(engine::Settings::shared()->flush());
    const std::vector<char> firstBytes = readBytes(first);
    const std::vector<char> settingsBytes = readBytes(full / "settings.txt");

    // Fill the disk to the last byte.
    {
        std::ofstream filler(full / "filler", std::ios::binary);
        const std::vector<char> block(4096, 'f');
        // The stream turns false at the first failed write, which ends the loop. Closing it at the
        // end of the block flushes what is still buffered.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {}
    }
    // One more byte claims a remainder too small for a whole block. It may fail, and the result
    // does not matter.
    std::ofstream(full / "filler-tail", std::ios::binary) << std::string(1, 'f');

    const std::string second = scriptedplay::playCatToSavedPicture(harness);
    EXPECT_FALSE(fs::exists(second)) << "nothing half-written stays";
    // With no room for the new text, flush has to report failure and leave the old file in place.
    EXPECT_FALSE(engine::Settings::shared()->flush());
    EXPECT_EQ(readBytes(first), firstBytes) << "the earlier picture is whole";
    EXPECT_EQ(readBytes(full / "settings.txt"), settingsBytes) << "the settings are whole";
    // A temporary left behind would also keep using space on the full disk.
    for (const auto& entry : fs::directory_iterator(full))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// --- Settings ----------------------------------------------------------------

TEST(CorruptSettings, GameStartsAfreshAndSavesPictureZero)
{
    testsupport::EngineHarness harness(480, 320);
    writeBytes(fs::path(harness.writablePath()) / "settings.txt", {'P', 'I', 'C', '\xff', '=', '9'});
    // Makes the store forget what it holds, so the corrupt file is what it reads next.
    engine::Settings::shared()->reload();

    const std::string saved = scriptedplay::playCatToSavedPicture(harness);
    // The 9 in the damaged line is not taken over: numbering starts again at 0.
    EXPECT_EQ(fs::path(saved).filename(), "0.png");
    engine::Image picture;
    EXPECT_TRUE(picture.loadFromFile(saved));
}

} // namespace
