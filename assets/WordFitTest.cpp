// Every word the generator paints, in every language, fits the room it is
// laid into (a word too long is made smaller, never cut) and stays large
// enough to read.
#include "Catalogue.h"
#include "Painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace assetgen;

// The smallest type the generator sets (its last half-point step from
// kSmallestWord); the English category words of the rabbit's small buttons
// are about this size already.
constexpr double kReadableSize = kSmallestWord - 0.5;

TEST(WordFit, EveryPaintedWordFitsItsRoomInEveryLanguage) {
    ASSERT_FALSE(chineseFamily().empty()) << "fontconfig names no font for Chinese (fonts-wqy-microhei)";
    for (const design::texts::Language& language : design::texts::kLanguages) {
        const Catalogue cat = buildCatalogue(language);
        int worded = 0;
        for (const Asset& a : cat.pictures) {
            if (!a.words) continue;
            ++worded;
            std::vector<PlacedWord> placed;
            collectWords(&placed);
            cairo_surface_destroy(render(a.w, a.h, a.paint));
            collectWords(nullptr);
            EXPECT_FALSE(placed.empty()) << language.code << " " << a.file << ": a word drawn without being fitted";
            for (const PlacedWord& p : placed) {
                EXPECT_LE(p.width, p.room + 0.01)
                    << language.code << " " << a.file << ": '" << p.word << "' is " << p.width << " wide at " << p.size
                    << " points, its room " << p.room;
                EXPECT_GE(p.size, kReadableSize) << language.code << " " << a.file << ": '" << p.word << "'";
            }
        }
        EXPECT_GT(worded, 0) << language.code;
    }
}

TEST(WordFit, ChineseIsPaintedInAFontThatHasIt) {
    // A font without the characters would paint boxes of one width for any word.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    const double one = fitSize(cr, "完成", 1000, 20), other = fitSize(cr, "完成完成", 1000, 20);
    EXPECT_EQ(one, other);
    std::vector<PlacedWord> placed;
    collectWords(&placed);
    noteWord(cr, "完", 20, 1000);
    noteWord(cr, "Done", 20, 1000);
    collectWords(nullptr);
    ASSERT_EQ(placed.size(), 2u);
    // A CJK character is about as wide as its size; a missing-glyph box of DejaVu is narrower.
    EXPECT_GT(placed[0].width, 0.85 * 20);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

}  // namespace
