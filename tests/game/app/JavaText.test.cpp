/*
 * Checks that byte strings survive the trip to UTF-16 and back. Valid UTF-8 converts normally,
 * while each byte that is not part of a valid sequence becomes 0xDC00 plus its value, so E9
 * travels as DCE9.
 */
#include "bridge/JavaText.h"

#include <gtest/gtest.h>

namespace {

struct Conversion {
    const char* name;
    std::string bytes;
    std::u16string utf16;
};

const Conversion kConversions[] = {
    {"Ascii", "/data/0.png", u"/data/0.png"},
    {"TwoAndThreeByte", "\xC3\xBC\xE2\x82\xAC", u"\u00FC\u20AC"},
    {"EmojiIsASurrogatePair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
    {"Latin1ByteIsEscaped", "caf\xE9", u"caf\xDCE9"},
    {"OverlongFormIsEscaped", "\xC0\xAF", u"\xDCC0\xDCAF"},
    {"EncodedSurrogateIsEscaped", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
    {"TruncatedSequenceIsEscaped", "\xF0\x9F\x98/", u"\xDCF0\xDC9F\xDC98/"},
    {"BeyondUnicodeIsEscaped", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},
    {"NulIsKept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
};

class JavaTextConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(JavaTextConversion, GivesUtf16AndTheSameBytesBack)
{
    EXPECT_EQ(JavaText::toUtf16(GetParam().bytes), GetParam().utf16);
    EXPECT_EQ(JavaText::toBytes(GetParam().utf16), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Bridge, JavaTextConversion, ::testing::ValuesIn(kConversions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JavaText, EveryByteStringComesBackWhole)
{
    std::string all;
    // The inner loop steps 0, 17, ... 255, giving 16 second bytes for each first byte: 4096 pairs
    // joined in one string.
    for (int i = 0; i < 256; ++i)
        for (int j = 0; j < 256; j += 17) all += {static_cast<char>(i), static_cast<char>(j)};
    EXPECT_EQ(JavaText::toBytes(JavaText::toUtf16(all)), all);
}

TEST(JavaText, OtherLoneSurrogatesBecomeTheReplacementCharacter)
{
    // D800 and DC00 lie outside DC80 to DCFF, the units that carry escaped bytes. The literals are
    // split so that "b" is not read as another hex digit.
    EXPECT_EQ(JavaText::toBytes(u"a\xD800" "b\xDC00"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

} // namespace
