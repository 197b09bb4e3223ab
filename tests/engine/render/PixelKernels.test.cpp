// The software renderer's pixel loops against plain per-pixel references,
// on random pixels (with the fully clear and fully opaque cases mixed in),
// every length up to a few SIMD widths, unaligned starts and padded rows.
#include "engine/render/PixelBlend.h"
#include "engine/render/PixelKernels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace engine::pixels;

namespace {

// Each test fills buffers from a fixed seed, runs one pixel loop and compares the result word by
// word or channel by channel with a formula written out here, or with SDL's own output for the
// same input. Pixels are ARGB8888 words, so counting bytes from the low end gives blue, green,
// red, alpha. The tests of the parameterised suite run once for each blend path available, all
// against the same expected values, so the paths must agree to the bit. Buffers are longer than
// the run being tested, or rows carry padding, so that a write past the end shows as well as a
// wrong pixel.
std::uint32_t channel(std::uint32_t p, int i) { return (p >> (8 * i)) & 0xFF; }

// The blend as its comment states it.
std::uint32_t referenceBlend(std::uint32_t s, std::uint32_t d)
{
    // Each product is divided by 256 and rounded down on its own before the two are added. With
    // alpha 128, 200 over 100 gives 100 + 49 = 149, and an opaque pixel underneath comes out with
    // alpha 127 + 126 = 253. The sum stays below 256, so no channel carries into the next.
    const std::uint32_t a = s >> 24;
    // The two ends need their own cases: the formula would turn 255 into 255 * 255 / 256 = 254, so
    // a clear source would darken what is under it and an opaque one would not be copied exactly.
    if (a == 0) return d;
    if (a == 255) return s;
    std::uint32_t out = 0;
    for (int i = 0; i < 3; ++i) out |= ((channel(s, i) * a / 256) + (channel(d, i) * (255 - a) / 256)) << (8 * i);
    return out | (((255 * a / 256) + (channel(d, 3) * (255 - a) / 256)) << 24);
}

std::vector<std::uint32_t> randomPixels(std::size_t n, unsigned seed)
{
    // The standard fixes the sequence of mt19937, so a seed names the same pixels on every
    // platform and a failing index can be reproduced.
    std::mt19937 random(seed);
    std::vector<std::uint32_t> pixels(n);
    for (auto& p : pixels) {
        p = random();
        // A third of the pixels fully clear or fully opaque, as in artwork.
        const unsigned pick = random() % 6;
        // Only the alpha byte is changed. A clear pixel keeps its random colour, so a loop that
        // adds colour without regard to alpha is caught.
        if (pick == 0) p &= 0x00FFFFFFu;
        if (pick == 1) p |= 0xFF000000u;
    }
    return pixels;
}

class BlendPaths : public testing::TestWithParam<BlendPath> {};

TEST_P(BlendPaths, MatchTheReferenceAtEveryLengthAndOffset)
{
    // 80 pixels leave room after the longest run: with offset 2 and length 40 the last pixel
    // written is 41 and the last one read is 43.
    const std::vector<std::uint32_t> source = randomPixels(80, 1);
    const std::vector<std::uint32_t> under = randomPixels(80, 2);
    for (int offset = 0; offset < 3; ++offset)
        for (int n = 0; n <= 40; ++n) {
            std::vector<std::uint32_t> out = under;
            // The source starts twice as far in as the destination, so the two differ in
            // alignment. Destination pixel i is therefore blended with source pixel 2 * offset +
            // (i - offset) = i + offset, the index used below.
            blendOverWith(GetParam(), out.data() + offset, source.data() + 2 * offset, n);
            for (int i = 0; i < 80; ++i) {
                // All 80 pixels are checked, not just the run: those before the offset or from
                // offset + n on must still hold what was there. Length 0 must change nothing.
                const bool inside = i >= offset && i < offset + n;
                const std::uint32_t expected = inside ? referenceBlend(source[i + offset], under[i]) : under[i];
                ASSERT_EQ(out[i], expected) << "pixel " << i << ", length " << n << ", offset " << offset;
            }
        }
}

TEST_P(BlendPaths, MatchTheReferenceOnEveryAlpha)
{
    // Eight neighbouring pixels share each alpha from 0 to 255, with random colours over random
    // pixels, which makes one run of 2048.
    std::vector<std::uint32_t> source(256 * 8), under(256 * 8);
    std::mt19937 random(3);
    for (std::size_t i = 0; i < source.size(); ++i) {
        source[i] = (std::uint32_t(i / 8) << 24) | (random() & 0xFFFFFFu);
        under[i] = random();
    }
    std::vector<std::uint32_t> out = under;
    blendOverWith(GetParam(), out.data(), source.data(), int(out.size()));
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], referenceBlend(source[i], under[i])) << "alpha " << (source[i] >> 24);
}

TEST_P(BlendPaths, ColorMatchesTheReferenceAtEveryLength)
{
    const std::vector<std::uint32_t> under = randomPixels(40, 7);
    for (int alpha : {1, 77, 128, 254})
        for (int n = 0; n <= 37; ++n) {
            std::vector<std::uint32_t> out = under;
            blendColorRowWith(GetParam(), out.data(), n, 10, 200, 255, std::uint8_t(alpha));
            // In the order of channel(), while the call takes red, green, blue. The fourth entry
            // moves the alpha towards opaque: a clear pixel filled with alpha 128 ends at (0 * 127
            // + 255 * 128) / 255 = 128.
            const std::uint32_t colour[4] = {255, 200, 10, 255}; // b, g, r and the alpha's 255
            for (int i = 0; i < 40; ++i) {
                std::uint32_t expected = under[i];
                // Pixels from n on must be unchanged; even the longest run, 37 of 40, leaves three
                // to show an overrun.
                if (i < n) {
                    expected = 0;
                    for (int k = 0; k < 4; ++k)
                        expected |= ((channel(under[i], k) * (255 - alpha) + colour[k] * alpha) / 255) << (8 * k);
                }
                ASSERT_EQ(out[i], expected) << "pixel " << i << ", length " << n << ", alpha " << alpha;
            }
        }
}

TEST_P(BlendPaths, RgbaBytesSwapRedAndBlueAndAreOpaque)
{
    const std::vector<std::uint32_t> source = randomPixels(40, 9);
    for (int n = 0; n <= 37; ++n) {
        // The filler marks bytes not yet written, so the check below also sees a write past pixel
        // n.
        std::vector<std::uint8_t> out(40 * 4, 0x5A);
        toOpaqueRgbaWith(GetParam(), reinterpret_cast<std::uint32_t*>(out.data()), source.data(), n);
        for (int i = 0; i < 40; ++i) {
            // The result is compared byte by byte because the order in memory is what matters: red
            // first, then green, blue and 255, whatever alpha the source had.
            const std::uint8_t expected[4] = {std::uint8_t(channel(source[i], 2)), std::uint8_t(channel(source[i], 1)),
                                              std::uint8_t(channel(source[i], 0)), 255};
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(out[std::size_t(i) * 4 + k], i < n ? expected[k] : 0x5A)
                    << "pixel " << i << ", byte " << k << ", length " << n;
        }
    }
}

// Also covers the suite's test further down, as GoogleTest pairs tests and parameters when it
// starts up. The name given for a path becomes part of the test name, so it must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Available, BlendPaths, testing::ValuesIn(availableBlendPaths()),
                         [](const testing::TestParamInfo<BlendPath>& info) {
                             return std::string(blendPathName(info.param));
                         });

// A w x h picture in rows of w + 3 pixels (the padding must stay untouched).
struct Padded {
    // The pixels are filled first and then copied to the second buffer, which relies on the order
    // in which the members are declared.
    Padded(int w, int h, unsigned seed) : pixels(randomPixels(std::size_t(w + 3) * h, seed)), before(pixels)
    {
        rect = PixelRect{pixels.data(), w, h, std::size_t(w + 3) * 4};
    }
    // Reads the starting pixels, not the current ones. x may run up to width + 2, into the
    // padding.
    std::uint32_t at(int x, int y) const { return before[std::size_t(y) * (rect.width + 3) + x]; }
    void expectPaddingKept() const
    {
        for (int y = 0; y < rect.height; ++y)
            for (int x = rect.width; x < rect.width + 3; ++x)
                EXPECT_EQ(rect.row(y)[x], at(x, y)) << "padding " << x << "," << y;
    }
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint32_t> before;
    // Points into the pixels member, so a copy of this struct would still draw into the original's
    // buffer. Its last value is the row pitch in bytes, padding included.
    PixelRect rect;
};

TEST(PixelKernels, ScaleAlphaRoundsLikeAlphaModulation)
{
    for (int alpha : {0, 1, 128, 254, 255}) {
        Padded p(7, 5, 4);
        scaleAlpha(p.rect, std::uint8_t(alpha));
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                const std::uint32_t was = p.at(x, y);
                // Adding 127 rounds to the nearest value: alpha 201 scaled by 128 is 25855 / 255 =
                // 101, where plain division gives 100. Scaling by 255 leaves the alpha as it was,
                // and scaling to 0 still keeps the colour.
                const std::uint32_t a = ((was >> 24) * std::uint32_t(alpha) + 127) / 255;
                ASSERT_EQ(p.rect.row(y)[x], (was & 0xFFFFFFu) | (a << 24)) << "alpha " << alpha;
            }
        p.expectPaddingKept();
    }
}

// The fade's blend gives the bytes of SDL's own blit with alpha modulation,
// for every modulation below full (at full, SDL blends as blendOver does),
// on every path, tails included.
TEST_P(BlendPaths, ModulatedBlendMatchesSdlsModulatedBlit)
{
    // An odd length leaves a remainder after any vector width, so the loop's tail is compared too.
    constexpr int n = 1023;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, n, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* onto = SDL_CreateRGBSurfaceWithFormat(0, n, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(from && onto);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    for (int alpha = 0; alpha < 255; ++alpha) {
        const std::vector<std::uint32_t> src = randomPixels(n, unsigned(alpha));
        const std::vector<std::uint32_t> dst = randomPixels(n, unsigned(alpha) + 1000);
        std::copy(src.begin(), src.end(), static_cast<std::uint32_t*>(from->pixels));
        // The blit writes its result over this surface, so it is filled anew for each alpha.
        std::copy(dst.begin(), dst.end(), static_cast<std::uint32_t*>(onto->pixels));
        SDL_SetSurfaceAlphaMod(from, std::uint8_t(alpha));
        ASSERT_EQ(SDL_BlitSurface(from, nullptr, onto, nullptr), 0) << SDL_GetError();
        std::vector<std::uint32_t> ours = dst;
        blendModulatedWith(GetParam(), ours.data(), src.data(), n, std::uint8_t(alpha));
        const auto* theirs = static_cast<const std::uint32_t*>(onto->pixels);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(ours[std::size_t(i)], theirs[i]) << "alpha " << alpha << ", pixel " << i;
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(onto);
}

TEST(PixelKernels, BlendColorMixesEveryChannelRoundedDown)
{
    for (int alpha : {1, 77, 128, 254}) {
        Padded p(9, 4, 5);
        blendColor(p.rect, 10, 200, 255, std::uint8_t(alpha));
        const std::uint32_t colour[4] = {255, 200, 10, 255}; // b, g, r and the alpha's 255
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 9; ++x) {
                std::uint32_t expected = 0;
                for (int i = 0; i < 4; ++i)
                    expected |= ((channel(p.at(x, y), i) * (255 - alpha) + colour[i] * alpha) / 255) << (8 * i);
                ASSERT_EQ(p.rect.row(y)[x], expected) << "alpha " << alpha << " at " << x << "," << y;
            }
        p.expectPaddingKept();
    }
}

TEST(PixelKernels, MirrorsAndTransposeMovePixelsWhole)
{
    // All three start from the same seed and so hold equal pixels; the first two are changed in
    // place.
    Padded rows(5, 3, 6);
    mirrorRows(rows.rect);
    Padded columns(5, 3, 6);
    mirrorColumns(columns.rect);
    Padded source(5, 3, 6);
    std::vector<std::uint32_t> turned(3 * 5);
    // The target is 3 wide and 5 high with a 12-byte pitch. Pixel (x, y) lands in row x, column y:
    // (1, 2) goes to index 1 * 3 + 2 = 5.
    transpose(source.rect, PixelRect{turned.data(), 3, 5, 3 * 4});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(rows.rect.row(y)[x], rows.at(4 - x, y));
            EXPECT_EQ(columns.rect.row(y)[x], columns.at(x, 2 - y));
            EXPECT_EQ(turned[std::size_t(x) * 3 + y], source.at(x, y));
        }
    rows.expectPaddingKept();
    columns.expectPaddingKept();
}

} // namespace

// The linear stretch against SDL's (the filter the renderer's scaled copies
// replaced), enlarging, shrinking and both at once, one-pixel sides
// included: the same bytes as SDL's SSE2 form (the one x86 runs; its plain
// form rounds twice, a step apart), and a flat colour exact.
#if defined(__SSE2__)
constexpr int kStretchSteps = 0;
#else
constexpr int kStretchSteps = 1;
#endif

TEST(PixelKernels, StretchLinearFollowsSdlsLinearStretch)
{
    const struct {
        int fromW, fromH, toW, toH;
    } sizes[] = {{37, 23, 111, 69}, {37, 23, 18, 11}, {40, 30, 97, 13}, {1, 1, 9, 7},
                 {5, 1, 17, 3},     {16, 9, 1, 1},    {3, 4, 3, 11},
                 {48, 32, 2400, 1600}}; // cut into bands on several cores
    for (const auto& s : sizes) {
        std::vector<std::uint32_t> from = randomPixels(std::size_t(s.fromW) * s.fromH, 7);
        // Smooth areas beside the noise: half the rows a gradient.
        for (int y = 0; y < s.fromH; y += 2)
            for (int x = 0; x < s.fromW; ++x)
                from[std::size_t(y) * s.fromW + x] = 0xFF000000u | std::uint32_t(x * 255 / s.fromW) << 16
                                                     | std::uint32_t(y * 255 / s.fromH);
        std::vector<std::uint32_t> ours(std::size_t(s.toW) * s.toH);
        std::vector<std::uint32_t> theirs(ours.size());
        stretchLinear(PixelRect{from.data(), s.fromW, s.fromH, std::size_t(s.fromW) * 4},
                      PixelRect{ours.data(), s.toW, s.toH, std::size_t(s.toW) * 4});
        // These surfaces borrow the vectors' memory. Freeing them leaves the pixels alone, so
        // SDL's result can still be read from the vector afterwards.
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(from.data(), s.fromW, s.fromH, 32, s.fromW * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(theirs.data(), s.toW, s.toH, 32, s.toW * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
        ASSERT_EQ(SDL_SoftStretchLinear(src, nullptr, dst, nullptr), 0) << SDL_GetError();
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
        int worst = 0;
        for (std::size_t i = 0; i < ours.size(); ++i)
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(int(channel(ours[i], c)) - int(channel(theirs[i], c))));
        EXPECT_LE(worst, kStretchSteps) << s.fromW << "x" << s.fromH << " to " << s.toW << "x" << s.toH;

        // Mixing equal pixels must give the same pixel whatever the weights, so no tolerance
        // applies here, in the alpha channel either.
        std::vector<std::uint32_t> flat(from.size(), 0x80C03010u);
        stretchLinear(PixelRect{flat.data(), s.fromW, s.fromH, std::size_t(s.fromW) * 4},
                      PixelRect{ours.data(), s.toW, s.toH, std::size_t(s.toW) * 4});
        for (std::uint32_t p : ours) ASSERT_EQ(p, 0x80C03010u);
    }
}

namespace {

// A row from a pattern of alpha classes: '.' clear, '#' opaque, '+' translucent.
std::vector<std::uint32_t> rowOf(const std::string& pattern)
{
    std::vector<std::uint32_t> row;
    std::uint32_t colour = 0x123456u;
    for (char c : pattern) {
        // Unsigned arithmetic wraps round, giving a varied but repeatable colour for each
        // position.
        colour = colour * 2654435761u + 7;
        // A translucent pixel gets 40 to 239, so it can never turn out clear or opaque and change
        // the pattern's class.
        const std::uint32_t alpha = c == '.' ? 0 : c == '#' ? 255 : 40 + (colour >> 24) % 200;
        row.push_back((alpha << 24) | (colour & 0xFFFFFFu));
    }
    return row;
}

} // namespace

// A row's span: clear margins outside, its longest opaque run inside (an
// empty run at the left edge); drawing through the span gives the bytes
// of blending the whole row, for every clipped part of it.
TEST(PixelKernels, RowSpansSkipClearMarginsAndCopyTheLongestOpaqueRun)
{
    // Bounds are half open. In the first pattern pixels 2 to 9 are not clear, and the run 4 to 6
    // beats the shorter one at 8 and 9. Clear pixels between others stay inside the span, as in
    // the fourth. An all-clear row has every bound at its end.
    const struct {
        const char* pattern;
        RowSpan span;
    } cases[] = {
        {"..++###+##..", {2, 10, 4, 7}},
        {"############", {0, 12, 0, 12}},
        {"............", {12, 12, 12, 12}},
        {"+.+..+", {0, 6, 0, 0}},
        {"#+##+###+", {0, 9, 5, 8}},
        {"...#", {3, 4, 3, 4}},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint32_t> row = rowOf(c.pattern);
        const int n = int(row.size());
        std::vector<std::uint32_t> copy = row;
        const RowSpan span = rowSpans(PixelRect{copy.data(), n, 1, copy.size() * 4}).at(0);
        EXPECT_EQ(span.left, c.span.left) << c.pattern;
        EXPECT_EQ(span.right, c.span.right) << c.pattern;
        EXPECT_EQ(span.solidLeft, c.span.solidLeft) << c.pattern;
        EXPECT_EQ(span.solidRight, c.span.solidRight) << c.pattern;
        const std::vector<std::uint32_t> under = randomPixels(row.size(), 3);
        // Every part of the row is tried, empty ones included, so clips fall before, inside,
        // across and after the opaque run.
        for (int from = 0; from <= n; ++from)
            for (int to = from; to <= n; ++to) {
                std::vector<std::uint32_t> expected = under;
                std::vector<std::uint32_t> drawn = under;
                blendOver(expected.data() + from, row.data() + from, to - from);
                // Both pointers already stand at the clip's first pixel, while the span and the
                // clip bounds count from the start of the row.
                blendSpan(drawn.data() + from, row.data() + from, span, from, to);
                EXPECT_EQ(drawn, expected) << c.pattern << " [" << from << ", " << to << ")";
            }
    }
}
