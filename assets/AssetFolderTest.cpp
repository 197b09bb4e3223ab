// Checks the generated asset folder against the committed manifest:
// exactly the manifest's files, every PNG decoding at the manifest's size,
// sounds in the format the audio player is given, and the generator's own
// list still equal to the committed one. Each denser picture set's folder
// holds the same pictures, at the manifest's size times the set's density.
//
// Arguments: manifest.tsv, the asset folder, the assetgen program, and
// --build-files-here when the asset folder is also the build folder of assets/.

#include "design/PictureSets.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Tests a finished asset folder against the manifest, which is the reference for names and sizes.
// main stores the command line in these globals before the tests run, and each test then reads the
// manifest again for itself. The tests compare names in both directions, decode the plain pictures
// whole, read only the headers of the denser sets, check the bytes of the sound files, and finally
// run the generator to compare its list with the manifest.
std::string gManifest, gFolder, gGenerator;
// Set when the asset folder is also the build folder of assets/: CMake's own
// files live there too and are not assets.
bool gBuildFilesHere = false;

// Matches only while gBuildFilesHere is set, so a stray Makefile in a separate asset folder is
// still reported as not in the manifest.
bool isBuildFile(const std::string& name) {
    static const std::set<std::string> kBuild = {"CMakeFiles", "Makefile", "cmake_install.cmake", "CTestTestfile.cmake",
                                                 "build.ninja", "rules.ninja"};
    return gBuildFilesHere && kBuild.count(name) > 0;
}

// A set with an empty folder name has no subfolder of its own and is passed over.
bool isSetFolder(const std::string& name) {
    for (const PictureSet& set : kPictureSets)
        if (*set.folder && name == set.folder) return true;
    return false;
}

// One manifest line: file name, width, height and a description, separated by tabs.
struct Row {
    std::string file;
    int w = 0, h = 0;
    std::string shows;
};

// Skips blank lines and those starting with '#'. Width and height must be present as numbers on
// the remaining lines, because std::stoi throws otherwise.
std::vector<Row> parseManifest(std::istream& in) {
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        Row r;
        std::string w, h;
        std::getline(s, r.file, '\t');
        std::getline(s, w, '\t');
        std::getline(s, h, '\t');
        // Without a delimiter this takes the rest of the line, including further tabs, and leaves
        // the text empty if nothing follows.
        std::getline(s, r.shows);
        r.w = std::stoi(w);
        r.h = std::stoi(h);
        rows.push_back(r);
    }
    return rows;
}

// A manifest that can't be opened yields no rows instead of an error, so callers must check for an
// empty result where it would let a test pass.
std::vector<Row> committed() {
    std::ifstream in(gManifest);
    return parseManifest(in);
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The length test comes first because the unsigned subtraction would wrap for a string shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Decodes the whole picture; returns false with a reason when libpng fails.
bool decodePng(const fs::path& path, int& w, int& h, std::string& why) {
    // libpng's simplified reader expects a zeroed structure with the version filled in before the
    // first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        why = image.message;
        return false;
    }
    // The format must be set before PNG_IMAGE_SIZE, which depends on it: RGBA takes 4 bytes per
    // pixel, so a 10 x 10 picture needs 400.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        why = image.message;
        png_image_free(&image);
        return false;
    }
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return true;
}

TEST(AssetFolder, HoldsExactlyTheManifestFiles) {
    const std::vector<Row> rows = committed();
    ASSERT_FALSE(rows.empty()) << "no rows in " << gManifest;
    std::set<std::string> expected;
    // insert reports false for a name already in the set, which is how a duplicate row is noticed.
    for (const Row& r : rows) EXPECT_TRUE(expected.insert(r.file).second) << "listed twice: " << r.file;
    std::set<std::string> present;
    // Anything else found here counts as present, subfolders too, so an unknown folder fails the
    // test like an unknown file.
    for (const fs::directory_entry& e : fs::directory_iterator(gFolder))
        if (!isBuildFile(e.path().filename().string()) && !isSetFolder(e.path().filename().string())
            && e.path().filename() != "lang")
            present.insert(e.path().filename().string());
    for (const std::string& f : expected) EXPECT_TRUE(present.count(f)) << "missing: " << f;
    for (const std::string& f : present) EXPECT_TRUE(expected.count(f)) << "not in the manifest: " << f;
}

// Each language's folder holds pictures of the common folder's names, at
// their sizes: the engine finds them by those names.
TEST(AssetFolder, LanguageFoldersHoldCommonPicturesAtTheirSizes) {
    std::map<std::string, Row> byName;
    for (const Row& r : committed()) byName[r.file] = r;
    const fs::path root = fs::path(gFolder) / "lang";
    ASSERT_TRUE(fs::is_directory(root)) << root;
    for (const fs::directory_entry& language : fs::directory_iterator(root)) {
        int pictures = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(language.path())) {
            const std::string name = e.path().filename().string();
            // The denser sets inside a language folder are checked by the test of the picture sets
            // below.
            if (isSetFolder(name)) continue;
            auto row = byName.find(name);
            ASSERT_NE(row, byName.end()) << language.path().filename() << " holds " << name << ", which the common folder lacks";
            int w = 0, h = 0;
            std::string why;
            ASSERT_TRUE(decodePng(e.path(), w, h, why)) << e.path() << ": " << why;
            EXPECT_EQ(w, row->second.w) << e.path();
            EXPECT_EQ(h, row->second.h) << e.path();
            ++pictures;
        }
        // Without this count, an empty language folder would pass because the loop has nothing to
        // check.
        EXPECT_GT(pictures, 0) << language.path();
    }
}

TEST(AssetFolder, EveryPictureDecodesAtItsManifestSize) {
    int pictures = 0;
    for (const Row& r : committed()) {
        if (!endsWith(r.file, ".png")) continue;
        ++pictures;
        int w = 0, h = 0;
        std::string why;
        ASSERT_TRUE(decodePng(fs::path(gFolder) / r.file, w, h, why)) << r.file << ": " << why;
        EXPECT_EQ(w, r.w) << r.file;
        EXPECT_EQ(h, r.h) << r.file;
        EXPECT_FALSE(r.shows.empty()) << r.file << " says nothing about what it shows";
    }
    EXPECT_GT(pictures, 0);
}

// The headers only: decoding every dense picture would take long under a
// sanitizer, and the 1x pictures are decoded whole above.
bool pngSize(const fs::path& path, int& w, int& h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    // No finish call follows here, so the reader opened above has to be released explicitly.
    png_image_free(&image);
    return true;
}

// In `dir` (the common folder or a language's), each denser set's folder
// holds the same pictures as `dir`, at the manifest's sizes times its density.
void expectSetsLike(const fs::path& dir, const std::map<std::string, Row>& byName) {
    std::set<std::string> pictures;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && endsWith(e.path().filename().string(), ".png")) pictures.insert(e.path().filename().string());
    for (const PictureSet& set : kPictureSets) {
        if (!*set.folder) continue;
        const fs::path folder = dir / set.folder;
        ASSERT_TRUE(fs::is_directory(folder)) << "no picture set " << folder;
        for (const std::string& name : pictures) {
            const Row& r = byName.at(name);
            int w = 0, h = 0;
            ASSERT_TRUE(pngSize(folder / name, w, h)) << folder / name;
            // Sizes are rounded to the nearest pixel with halves going up: 45 at a density of 1.5
            // is 67.5 and must come out as 68.
            EXPECT_EQ(w, std::lround(r.w * set.density)) << folder / name;
            EXPECT_EQ(h, std::lround(r.h * set.density)) << folder / name;
        }
        // The loop above finds missing pictures; this one finds surplus files.
        for (const fs::directory_entry& e : fs::directory_iterator(folder))
            EXPECT_TRUE(pictures.count(e.path().filename().string())) << "not a picture of " << dir << ": " << e.path();
    }
}

TEST(AssetFolder, EverySetHoldsEveryPictureAtItsDensity) {
    std::map<std::string, Row> byName;
    for (const Row& r : committed()) byName[r.file] = r;
    expectSetsLike(gFolder, byName);
    for (const fs::directory_entry& language : fs::directory_iterator(fs::path(gFolder) / "lang"))
        expectSetsLike(language.path(), byName);
}

TEST(AssetFolder, SoundsHaveThePlayersFormat) {
    for (const char* name : {"main_button.wav", "sub_button.wav"}) {
        std::ifstream in(fs::path(gFolder) / name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        // 44 bytes is a WAV header with a plain 16-byte format chunk directly followed by the data
        // chunk; the fixed offsets below hold only for that layout.
        unsigned char hdr[44];
        in.read(reinterpret_cast<char*>(hdr), sizeof hdr);
        ASSERT_EQ(in.gcount(), 44) << name;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(hdr), 4), "RIFF") << name;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(hdr + 8), 8), "WAVEfmt ") << name;
        EXPECT_EQ(hdr[20] | hdr[21] << 8, 1) << name << " is not PCM";
        EXPECT_EQ(hdr[22] | hdr[23] << 8, 2) << name << " is not stereo";
        // Numbers are stored low byte first: 44100 is 0xAC44, so the bytes are 0x44, 0xAC and
        // 0x00.
        EXPECT_EQ(hdr[24] | hdr[25] << 8 | hdr[26] << 16, 44100) << name;
        EXPECT_EQ(hdr[34] | hdr[35] << 8, 16) << name;
        // The top byte is made unsigned before the shift, because shifting it by 24 as an int
        // could reach the sign bit.
        const unsigned data = hdr[40] | hdr[41] << 8 | hdr[42] << 16 | static_cast<unsigned>(hdr[43]) << 24;
        EXPECT_GT(data, 0u) << name << " is silent";
        // Nothing may follow the samples: the file has to be exactly header plus data.
        EXPECT_EQ(fs::file_size(fs::path(gFolder) / name), 44u + data) << name;
    }
    std::ifstream mp3(fs::path(gFolder) / "game.mp3", std::ios::binary);
    ASSERT_TRUE(mp3);
    unsigned char sync[2] = {};
    mp3.read(reinterpret_cast<char*>(sync), 2);
    EXPECT_EQ(sync[0], 0xFF) << "game.mp3 does not start with an MPEG frame";
    // An MPEG frame starts with eleven set bits, the first byte and the top three of the second:
    // 0xFB & 0xE0 is 0xE0. A file that opens with an ID3 tag fails here.
    EXPECT_EQ(sync[1] & 0xE0, 0xE0);
    // Only the sizes are compared, so two different sounds of equal length would fail too.
    EXPECT_EQ(fs::file_size(fs::path(gFolder) / "main_button.wav") == fs::file_size(fs::path(gFolder) / "sub_button.wav"),
              false)
        << "the two clicks should differ";
}

TEST(AssetFolder, GeneratorListEqualsTheCommittedManifest) {
    // The inner quotes keep a program path with spaces together, since popen hands the line to a
    // shell.
    FILE* p = popen(("\"" + gGenerator + "\" --manifest").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    // Reads to the end before pclose, so the generator can write its whole list without being cut
    // off.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ASSERT_EQ(pclose(p), 0);
    std::istringstream in(out);
    const std::vector<Row> generated = parseManifest(in);
    std::map<std::string, Row> mine;
    for (const Row& r : generated) mine[r.file] = r;
    const std::vector<Row> rows = committed();
    // Compares the row count before names are merged in the map, so extra or doubled rows from the
    // generator show up here. The loop then checks names and sizes; descriptions are not compared.
    EXPECT_EQ(generated.size(), rows.size());
    for (const Row& r : rows) {
        auto it = mine.find(r.file);
        ASSERT_NE(it, mine.end()) << "the generator no longer makes " << r.file;
        EXPECT_EQ(it->second.w, r.w) << r.file;
        EXPECT_EQ(it->second.h, r.h) << r.file;
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already removed its own flags from argv, so the count covers only the
    // program name and this test's arguments.
    if (argc != 4 && !(argc == 5 && std::string(argv[4]) == "--build-files-here")) {
        std::fprintf(stderr, "usage: asset_folder_test manifest.tsv asset-folder assetgen [--build-files-here]\n");
        return 2;
    }
    // A count of five can only mean that the flag was given, as other fifth arguments were turned
    // away above.
    gBuildFilesHere = argc == 5;
    gManifest = argv[1];
    gFolder = argv[2];
    gGenerator = argv[3];
    return RUN_ALL_TESTS();
}
