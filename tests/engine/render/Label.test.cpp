// Labels: size follows the text and the font size; unknown fonts fall back.
#include "RenderFixture.h"

#include "engine/core/Engine.h"
#include "engine/scene/Label.h"

#include <SDL_ttf.h>

using namespace engine;
using namespace rendertest;

namespace {

TEST(Label, WidthGrowsWithTheText)
{
    float previous = -1;
    for (const char* text : {"", "i", "iW", "iW 42", "iW 42 and more"}) {
        Label* label = Label::create(text, "", 20);
        ASSERT_NE(label, nullptr);
        const Size size = label->getContentSize();
        EXPECT_GT(size.width, previous) << "\"" << text << "\"";
        EXPECT_GT(size.height, 0) << "\"" << text << "\"";
        previous = size.width;
    }
    AutoreleasePool::drain();
}

TEST(Label, LargerFontGivesLargerLabel)
{
    Label* small = Label::create("Hello", "", 12);
    Label* large = Label::create("Hello", "", 36);
    EXPECT_GT(large->getContentSize().width, small->getContentSize().width * 2);
    EXPECT_GT(large->getContentSize().height, small->getContentSize().height * 2);
    AutoreleasePool::drain();
}

TEST(Label, NameThatIsNoFontFileFallsBackToTheDefaultFont)
{
    Label* fallback = Label::create("Marker Felt", "Marker Felt", 24);
    Label* plain = Label::create("Marker Felt", "", 24);
    ASSERT_GT(plain->getContentSize().width, 0);
    EXPECT_EQ(fallback->getContentSize(), plain->getContentSize());
    AutoreleasePool::drain();
}

// Text the default font has no glyphs for (Chinese) is set in the fallback
// font: each character about as wide as the type size, where the default
// font's boxes are narrower and all alike.
TEST(Label, CharactersTheDefaultFontLacksComeFromTheFallbackFont)
{
#ifndef DRESSUP_HAS_FALLBACK_FONT
    GTEST_SKIP() << "no font for Chinese was found when the engine was configured";
#endif
    Label* chinese = Label::create("娱乐宠物", "", 24);
    EXPECT_GT(chinese->getContentSize().width, 4 * 0.9f * 24);
    EXPECT_FALSE(chinese->missesGlyphs());
    AutoreleasePool::drain();
}

// A label tells when its font had no glyph for a character (drawn as a box).
TEST(Label, TellsWhenItsFontLacksAGlyph)
{
    EXPECT_FALSE(Label::create("Hello", "", 20)->missesGlyphs());
    EXPECT_FALSE(Label::create("", "", 20)->missesGlyphs());
    // An unassigned code point (U+0378): in no font the labels use.
    Label* label = Label::create("A\xCD\xB8", "", 20);
    EXPECT_TRUE(label->missesGlyphs());
    label->setString("AB");
    EXPECT_FALSE(label->missesGlyphs());
    AutoreleasePool::drain();
}

TEST(Label, SetStringChangesTheSize)
{
    Label* label = Label::create("a", "", 20);
    const float before = label->getContentSize().width;
    label->setString("a much longer line");
    EXPECT_EQ(label->getString(), "a much longer line");
    EXPECT_GT(label->getContentSize().width, before * 3);
    AutoreleasePool::drain();
}

// Another part of the program (the window's notices) starts the font
// library before the first label and quits it while labels are in use: the
// labels' fonts hold their own start and stay usable, and Engine::shutdown
// closes them and takes that start back, so the library is down after it.
TEST(Label, FontsHoldTheirOwnLibraryStartUntilShutdown)
{
    ASSERT_EQ(TTF_Init(), 0);
    Label* first = Label::create("Dog", "", 30);
    const Size before = first->getContentSize();
    ASSERT_GT(before.width, 0);
    TTF_Quit();
    Label* second = Label::create("Dog", "", 30);
    EXPECT_EQ(second->getContentSize(), before);
    AutoreleasePool::drain();

    Engine::shutdown();
    EXPECT_EQ(TTF_WasInit(), 0);
    // The engine may be used again: the next label opens its font anew.
    Label* again = Label::create("Dog", "", 30);
    EXPECT_EQ(again->getContentSize(), before);
    AutoreleasePool::drain();
    Engine::shutdown();
}

TEST_F(RenderFixture, LabelIsDrawnInItsColour)
{
    Label* label = Label::create("HHHH", "", 40);
    label->setColor(Color3B{255, 0, 0});
    label->setPosition(50, 40);
    Image image = renderNodes({label});
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t p = image.pixelRGBA(x, y);
            if ((p & 0xFF) == 0)
                continue;
            ++coloured;
            ASSERT_EQ(p & 0x00FFFF00, 0u) << "not red at " << x << ", " << y << std::hex << ": " << p;
        }
    }
    EXPECT_GT(coloured, 100);
}

} // namespace
