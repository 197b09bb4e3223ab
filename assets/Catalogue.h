// The catalogue of every picture and sound the game names: file, size, what
// it shows, and how to make it. buildCatalogue() fills it from the animals'
// tables; the manifest, the output and the contact sheets read it.
#pragma once

#include "InterfacePainter.h"
#include "Painter.h"
#include "Sound.h"
#include "Species.h"

#include "design/texts/Languages.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// One generated picture.
struct Asset {
    std::string file;
    int w = 0, h = 0;
    std::string shows;
    Paint paint;
    bool words = false;  // it carries words: painted once per language
};

// One generated sound; the music loop is encoded by the build.
struct SoundAsset {
    std::string file;
    std::string shows;
    Samples (*make)();
    bool encodedByBuild;
};

// Every picture and sound, pictures sorted by file name; the words painted
// into them in one language.
struct Catalogue {
    std::vector<Asset> pictures;
    std::vector<SoundAsset> sounds;
    const design::texts::Language* language = &design::texts::kEnglishLanguage;

    // The text of `key` in the catalogue's language.
    const char* text(design::texts::Text key) const { return (*language)[key]; }
    // One picture.
    void add(std::string file, int w, int h, std::string shows, Paint paint);
    // One picture that carries words.
    void addWords(std::string file, int w, int h, std::string shows, Paint paint);
    // Item pictures 1 to count of one category and their thumbnails (prefix + n + ".png").
    void addItems(const Species& sp, const std::string& big, const std::string& small, int count, int w, int h,
                  const std::string& what, std::function<void(cairo_t*, int)> paint);
    // A button's normal and pressed pictures.
    void addButton(const std::string& normal, const std::string& pressed, int w, int h, const std::string& what,
                   ButtonLook look);
};

// The whole catalogue, its words in `language`.
Catalogue buildCatalogue(const design::texts::Language& language = design::texts::kEnglishLanguage);

}  // namespace assetgen
