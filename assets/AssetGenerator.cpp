// assetgen: draws every picture and synthesises every sound the game names.
//
//   assetgen --manifest             print the manifest (file, width, height, what it shows)
//   assetgen --page-texts FILE      write the page's texts of every language as a script
//                                   (Module["textTables"]: code -> key -> text)
//   assetgen --out DIR [--loop-wav FILE] [--sheets DIR] [--sets 1,2,3.375] [--png]
//                                   write the pictures and clicks into DIR (the pictures
//                                   once per picture set: 1x in DIR, the denser sets in
//                                   their folders of it, by default every set), the music loop
//                                   as a WAV to FILE (the build encodes it to DIR/game.mp3)
//                                   and one contact sheet of thumbnails per animal into the
//                                   sheets folder; files in DIR that the manifest does not
//                                   name are removed (pictures and sounds only). The pictures
//                                   that carry words are painted again in every other language
//                                   into DIR/lang/<code>/ (and its set folders), under the
//                                   same names. --png stores every picture as PNG
//                                   (bench/pictures.sh's baseline).
//
// Where things are: Species.h (the animals' geometry), AnimalPainter (the animals and
// their items), InterfacePainter (buttons, frames, thumbnails, backgrounds), Catalogue
// (every file the game names, from the animals' tables); this file writes them out.
//
// Pictures are stored by writePicture (PictureFile.h): lossless WebP where that is
// smaller than PNG, under the .png names the game asks for.
//
// Sizes are design points, one pixel a point in the 1x set and more in the denser ones
// (design/PictureSets.h): the painters draw in points at every density. Part pictures are drawn in the body
// picture's coordinates (useBodyFrame), so a part lands where it belongs when the game
// places its top-left corner at the part position of its animal.
#include "Catalogue.h"
#include "PictureFile.h"
#include "Species.h"

#include "design/PictureSets.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace assetgen {
namespace {

namespace fs = std::filesystem;

void printManifest(const Catalogue& cat) {
    std::printf("# file\twidth\theight\tshows\n");
    std::vector<std::string> rows;
    for (const Asset& a : cat.pictures) rows.push_back(a.file + "\t" + num(a.w) + "\t" + num(a.h) + "\t" + a.shows);
    for (const SoundAsset& s : cat.sounds) rows.push_back(s.file + "\t0\t0\t" + s.shows);
    std::sort(rows.begin(), rows.end());
    for (const std::string& r : rows) std::printf("%s\n", r.c_str());
}

// Writes every picture of every set in `sets`; the threads share out
// (set, picture) pairs, densest set first so that its large pictures do not
// end the run alone.
bool writePictures(const Catalogue& cat, const fs::path& dir, const std::vector<PictureSet>& sets,
                   PictureForm form) {
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    const size_t count = cat.pictures.size();
    auto work = [&] {
        for (size_t i = next++; i < count * sets.size(); i = next++) {
            const PictureSet& set = sets[sets.size() - 1 - i / count];
            const Asset& a = cat.pictures[i % count];
            setPixelScale(set.density);
            cairo_surface_t* s = render(a.w, a.h, a.paint);
            if (!writePicture(s, (dir / set.folder / a.file).string(), form)) ok = false;
            cairo_surface_destroy(s);
        }
    };
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < n; ++i) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
    return ok;
}

// `s` as a JSON string.
std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The page's script of every language's table, keyed by the keys' names.
bool writePageTexts(const fs::path& file) {
    std::string js = "// The page's texts by language, made by assetgen from the game's tables.\nModule[\"textTables\"] = {\n";
    for (const design::texts::Language& language : design::texts::kLanguages) {
        js += "  " + jsonString(language.code) + ": {";
        for (std::size_t key = 0; key < design::texts::kTextCount; ++key)
            js += (key ? ", " : "") + jsonString(design::texts::kTextNames[key]) + ": " +
                  jsonString(language[static_cast<design::texts::Text>(key)]);
        js += "},\n";
    }
    js += "};\n";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    const bool ok = std::fwrite(js.data(), 1, js.size(), out) == js.size();
    return std::fclose(out) == 0 && ok;
}

// Removes the pictures and sounds in `dir` that `cat` does not name; anything
// else (the build system's files, the language folders) is left alone.
void removeUnnamed(const Catalogue& cat, const fs::path& dir) {
    std::set<std::string> names;
    for (const Asset& a : cat.pictures) names.insert(a.file);
    for (const SoundAsset& s : cat.sounds) names.insert(s.file);
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        const std::string ext = e.path().extension().string();
        const bool ours = ext == ".png" || ext == ".wav" || ext == ".mp3";
        if (e.is_regular_file() && ours && !names.count(e.path().filename().string())) fs::remove(e.path());
    }
}

// Makes the folders of the denser sets in `sets` in `dir`, cleared of what
// `cat` does not name, and removes those of the sets not in `sets`.
void prepareSetFolders(const Catalogue& cat, const fs::path& dir, const std::vector<PictureSet>& sets) {
    for (const PictureSet& set : kPictureSets) {
        if (*set.folder == 0) continue;
        const bool wanted =
            std::any_of(sets.begin(), sets.end(), [&](const PictureSet& s) { return s.folder == set.folder; });
        if (!wanted) {
            fs::remove_all(dir / set.folder);
            continue;
        }
        fs::create_directories(dir / set.folder);
        removeUnnamed(cat, dir / set.folder);
    }
}

// The pictures that carry words in every language but English (whose are
// the common folder's), each language into out/lang/<code>/ (its denser
// sets in their folders of that); the folders of languages no longer made
// are removed.
bool writeLanguages(const fs::path& out, const std::vector<PictureSet>& sets, PictureForm form) {
    const fs::path root = out / "lang";
    std::set<std::string> codes;
    bool ok = true;
    for (const design::texts::Language& language : design::texts::kLanguages) {
        if (language.isEnglish()) continue;
        codes.insert(language.code);
        Catalogue cat = buildCatalogue(language);
        std::erase_if(cat.pictures, [](const Asset& a) { return !a.words; });
        cat.sounds.clear();
        const fs::path dir = root / language.code;
        fs::create_directories(dir);
        removeUnnamed(cat, dir);
        prepareSetFolders(cat, dir, sets);
        ok = writePictures(cat, dir, sets, form) && ok;
    }
    for (const fs::directory_entry& e : fs::directory_iterator(root))
        if (!codes.count(e.path().filename().string())) fs::remove_all(e.path());
    return ok;
}

// One contact sheet: the pictures read back from the written files, each
// scaled into a cell over a light checkerboard (so transparency shows) with
// its file name beside it, less the sheet's common prefix.
struct Sheet {
    std::string file, title, strip;
    std::vector<const Asset*> pictures;
};

bool writeSheet(const Sheet& sheet, const fs::path& assetDir, const fs::path& sheetDir) {
    constexpr int kColumns = 10, kCell = 112, kLabel = 14;
    const int rows = static_cast<int>((sheet.pictures.size() + kColumns - 1) / kColumns);
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kCell, rows * (kCell + kLabel) + 30);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    text(cr, sheet.title + " (" + num(static_cast<int>(sheet.pictures.size())) + ")", 8, 20, 14, {0, 0, 0, 1}, Align::Left);
    for (size_t i = 0; i < sheet.pictures.size(); ++i) {
        const Asset& a = *sheet.pictures[i];
        const double x = static_cast<double>(i % kColumns) * kCell, y = 30 + static_cast<double>(i / kColumns) * (kCell + kLabel);
        for (int cy = 0; cy < kCell - 8; cy += 8)
            for (int cx = 0; cx < kCell - 8; cx += 8)
                if ((cx / 8 + cy / 8) % 2) cairo_rectangle(cr, x + 4 + cx, y + 4 + cy, 8, 8);
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.92);
        cairo_fill(cr);
        cairo_surface_t* picture = readPicture((assetDir / a.file).string());
        const double k = std::min({1.0, (kCell - 8.0) / a.w, (kCell - 8.0) / a.h});
        paintSurface(cr, picture, x + (kCell - a.w * k) / 2, y + (kCell - a.h * k) / 2, k);
        cairo_surface_destroy(picture);
        std::string label = a.file.substr(sheet.strip.size());
        label = label.substr(0, label.size() - 4);
        text(cr, label, x + kCell / 2.0, y + kCell + 10, fitSize(cr, label, kCell - 4, 9), {0.2, 0.2, 0.3, 1});
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, (sheetDir / sheet.file).c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

// Per animal a sheet of its thumbnails and one of its other pictures, and one
// of the start and display scenes' pictures; every picture is on one sheet.
std::vector<Sheet> contactSheets(const Catalogue& cat) {
    std::vector<Sheet> sheets;
    for (const Species* sp : kSpecies) {
        const std::string name = sp->name;
        sheets.push_back({name + "_thumbnails.png", std::string(sp->title) + " thumbnails", name + "_sl_", {}});
        sheets.push_back({name + "_pictures.png", std::string(sp->title) + " pictures", name + "_", {}});
    }
    sheets.push_back({"interface.png", "Start and display scene pictures", "", {}});
    for (const Asset& a : cat.pictures) {
        auto home = std::find_if(sheets.begin(), sheets.end() - 1,
                                 [&](const Sheet& s) { return a.file.starts_with(s.strip) && !s.strip.empty(); });
        home->pictures.push_back(&a);
    }
    // Pages of at most 80 pictures keep a sheet readable, and each page is written by its own thread.
    constexpr size_t kPerPage = 80;
    std::vector<Sheet> pages;
    for (const Sheet& sheet : sheets)
        for (size_t first = 0, page = 1; first < sheet.pictures.size(); first += kPerPage, ++page) {
            const size_t last = std::min(first + kPerPage, sheet.pictures.size());
            const std::string stem = sheet.file.substr(0, sheet.file.size() - 4);
            pages.push_back({stem + "_" + num(static_cast<int>(page)) + ".png", sheet.title + ", page " + num(static_cast<int>(page)),
                             sheet.strip,
                             {sheet.pictures.begin() + static_cast<ptrdiff_t>(first), sheet.pictures.begin() + static_cast<ptrdiff_t>(last)}});
        }
    return pages;
}

bool writeContactSheets(const Catalogue& cat, const fs::path& assetDir, const fs::path& sheetDir) {
    fs::create_directories(sheetDir);
    const std::vector<Sheet> sheets = contactSheets(cat);
    std::vector<char> ok(sheets.size(), 1);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < sheets.size(); ++i)
        threads.emplace_back([&, i] { ok[i] = writeSheet(sheets[i], assetDir, sheetDir); });
    for (std::thread& t : threads) t.join();
    // Sheets an earlier version wrote under other names go.
    for (const fs::directory_entry& e : fs::directory_iterator(sheetDir))
        if (std::none_of(sheets.begin(), sheets.end(), [&](const Sheet& s) { return e.path().filename() == s.file; }))
            fs::remove(e.path());
    return std::all_of(ok.begin(), ok.end(), [](char v) { return v != 0; });
}

// The sets named in `list` ("1,2,3.375"), in the order of kPictureSets;
// false when one is not a set.
bool parseSets(const std::string& list, std::vector<PictureSet>& sets) {
    sets.clear();
    for (const PictureSet& set : kPictureSets) {
        char name[32];
        std::snprintf(name, sizeof name, "%g", set.density);
        if (("," + list + ",").find("," + std::string(name) + ",") != std::string::npos) sets.push_back(set);
    }
    const size_t named = static_cast<size_t>(std::count(list.begin(), list.end(), ',')) + 1;
    return !sets.empty() && sets.size() == named;
}

int run(int argc, char** argv) {
    fs::path out, loopWav, sheets, pageTexts;
    PictureForm form = PictureForm::Smallest;
    bool manifest = false;
    std::vector<PictureSet> sets(kPictureSets.begin(), kPictureSets.end());
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--manifest") manifest = true;
        else if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--loop-wav" && i + 1 < argc) loopWav = argv[++i];
        else if (arg == "--sheets" && i + 1 < argc) sheets = argv[++i];
        else if (arg == "--page-texts" && i + 1 < argc) pageTexts = argv[++i];
        else if (arg == "--png") form = PictureForm::PngOnly;
        else if (arg == "--sets" && i + 1 < argc && parseSets(argv[++i], sets)) continue;
        else {
            std::fprintf(stderr,
                         "usage: assetgen --manifest | --page-texts FILE | --out DIR [--loop-wav FILE] [--sheets DIR] [--sets 1,2,3.375] [--png]\n");
            return 2;
        }
    }
    if (!pageTexts.empty() && !writePageTexts(pageTexts)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", pageTexts.c_str());
        return 1;
    }
    if (out.empty() && !manifest && !pageTexts.empty()) return 0;
    const Catalogue cat = buildCatalogue();
    if (manifest) {
        printManifest(cat);
        return 0;
    }
    if (out.empty()) {
        std::fprintf(stderr, "assetgen: no output folder (--out)\n");
        return 2;
    }
    fs::create_directories(out);
    // Remove pictures and sounds an earlier version wrote and this one does not name.
    removeUnnamed(cat, out);
    prepareSetFolders(cat, out, sets);

    // The sounds are made beside the pictures: the music alone takes as long as many pictures.
    bool soundsOk = true;
    std::thread sounds([&] {
        for (const SoundAsset& s : cat.sounds) {
            if (s.encodedByBuild) {
                if (!loopWav.empty()) soundsOk = writeWav(loopWav.string(), s.make()) && soundsOk;
            } else {
                soundsOk = writeWav((out / s.file).string(), s.make()) && soundsOk;
            }
        }
    });
    bool ok = writePictures(cat, out, sets, form);
    ok = writeLanguages(out, sets, form) && ok;
    sounds.join();
    ok = ok && soundsOk;
    // The sheets show the 1x pictures.
    const bool oneX = std::any_of(sets.begin(), sets.end(), [](const PictureSet& s) { return *s.folder == 0; });
    if (!sheets.empty() && oneX) ok = writeContactSheets(cat, out, sheets) && ok;
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace assetgen

int main(int argc, char** argv) { return assetgen::run(argc, argv); }