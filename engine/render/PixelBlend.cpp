// PixelBlend: the blend of straight-alpha pixels, one portable loop and its
// SIMD forms. Each SIMD form works on 16-bit lanes: the source with its
// alpha byte set to 255 times a, plus the destination times 255 - a, each
// product shifted down by 8, which gives the alpha channel its formula
// too; pixels with a = 0 or a = 255 are then taken whole from the
// destination or the source. The tails go through the portable loop.
#include "engine/render/PixelBlend.h"

#include <cstddef>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ENGINE_BLEND_X86 1
#elif defined(__aarch64__) || defined(__ARM_NEON)
#include <arm_neon.h>
#define ENGINE_BLEND_NEON 1
#elif defined(__wasm_simd128__)
// A WebAssembly module either has SIMD128 throughout or not at all: the page
// is built both ways and loads the form the browser can run.
#include <wasm_simd128.h>
#define ENGINE_BLEND_WASM 1
#endif

namespace engine::pixels {

namespace {

// Truncating arithmetic: with a = 128, a source channel of 200 over 100 gives (200 * 128 >> 8) +
// (100 * 127 >> 8) = 100 + 49 = 149. The two weights add up to 255, so a sum is at most 65025 >> 8
// = 254 and cannot carry into the next channel.
inline std::uint32_t blendPixel(std::uint32_t s, std::uint32_t d)
{
    const std::uint32_t a = s >> 24;
    // The two ends need their own cases: the shift by 8 divides by 256, so a full weight would
    // turn 255 into 254 and change pixels that should pass through whole.
    if (a == 0)
        return d;
    if (a == 255)
        return s;
    const std::uint32_t keep = 255 - a;
    // Two channels at a time, 16 bits apart: (red, blue) and (alpha, green),
    // the source's alpha byte taken as 255. A product of two bytes fits in
    // its 16 bits, so the lanes never spill into each other.
    auto lanes = [](std::uint32_t x, std::uint32_t f) { return ((x * f) >> 8) & 0x00FF00FFu; };
    const std::uint32_t rb = lanes(s & 0x00FF00FFu, a) + lanes(d & 0x00FF00FFu, keep);
    // Alpha and green are moved down by 8 to share the lanes of red and blue, and moved back when
    // the halves are joined. The OR puts 255 in the alpha lane, so over an opaque pixel a = 128
    // gives 127 + 126 = 253.
    const std::uint32_t ag = lanes(((s >> 8) & 0x00FF00FFu) | 0x00FF0000u, a) + lanes((d >> 8) & 0x00FF00FFu, keep);
    return rb | (ag << 8);
}

void blendScalar(std::uint32_t* dst, const std::uint32_t* src, int n)
{
    // Each pixel depends only on its own pair, so this loop can finish any row a SIMD form has
    // begun; with n at zero it does nothing.
    for (int i = 0; i < n; ++i)
        dst[i] = blendPixel(src[i], dst[i]);
}

// A colour at one opacity over pixels: the 16-bit lanes of each channel
// hold c (255 - a) + s a, at most 255 * 255, divided by 255 exactly as
// (x + 1 + (x >> 8)) >> 8.
struct ColorOver {
    std::uint8_t channel[4]; // b, g, r and the alpha's 255, in memory order
    // The colour's weight, 0 to 255; the pixels below keep 255 minus it. At 0 they come back
    // unchanged, at 255 the colour replaces them.
    std::uint8_t alpha;
};

// The modulated blend, pixel by pixel (a = 0 gives the destination back).
void modulatedScalar(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint8_t alpha)
{
    const std::uint32_t mod = alpha;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s = src[i];
        const std::uint32_t d = dst[i];
        // The pixel's own alpha scaled by the call's: 200 at 128 gives 25600 / 255 = 100, which
        // leaves a weight of 155 for the destination.
        const std::uint32_t a = ((s >> 24) * mod) / 255;
        const std::uint32_t keep = 255 - a;
        auto channel = [&](int shift) {
            const std::uint32_t c = (((s >> shift) & 0xFFu) * a) / 255;
            // The two quotients are truncated separately, the first at most a and the second at
            // most 255 - a, so the sum stays within a byte. With a = 100, 255 over 100 gives 100 +
            // 60 = 160. The SIMD forms must divide separately too, or their results would differ
            // by one.
            return (c + (keep * ((d >> shift) & 0xFFu)) / 255) << shift;
        };
        // Alpha adds a itself to the share kept, so an opaque destination stays at 255: 100 + 155
        // in the same example.
        dst[i] = ((a + (keep * (d >> 24)) / 255) << 24) | channel(16) | channel(8) | channel(0);
    }
}

// Red and blue change places; green stays; the alpha byte becomes 255.
void rgbaScalar(std::uint32_t* dst, const std::uint32_t* src, int n)
{
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = src[i];
        // 0x80112233 becomes 0xFF332211, which lies in little-endian memory as the bytes 11 22 33
        // FF. The old alpha is discarded, and the colours are not multiplied by it.
        dst[i] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    }
}

void colorScalar(std::uint32_t* dst, int n, const ColorOver& c)
{
    // Two channels at a time in 16-bit lanes: (alpha, green) and (red, blue).
    const std::uint32_t keep = 255u - c.alpha;
    // The colour's share is the same for every pixel, so it is worked out once. Each product is at
    // most 65025 and fills no more than its own 16 bits.
    const std::uint32_t addAG = (std::uint32_t(c.channel[3]) * c.alpha << 16) | (std::uint32_t(c.channel[1]) * c.alpha);
    const std::uint32_t addRB = (std::uint32_t(c.channel[2]) * c.alpha << 16) | (std::uint32_t(c.channel[0]) * c.alpha);
    auto div255 = [](std::uint32_t x) {
        // Divides both lanes at once; the mask keeps the upper lane's bits out of the lower one's
        // correction. At the largest x, 65025 + 1 + 254 = 65280 still fits in 16 bits, so nothing
        // carries between lanes.
        return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = dst[i];
        // With alpha 128, colour 200 over 100 gives 100 * 127 + 25600 = 38300, and (38300 + 1 +
        // 149) >> 8 = 150. The products are added before the one division, unlike in the modulated
        // blend.
        const std::uint32_t ag = div255(((p >> 8) & 0x00FF00FFu) * keep + addAG);
        const std::uint32_t rb = div255((p & 0x00FF00FFu) * keep + addRB);
        dst[i] = (ag << 8) | rb;
    }
}

#ifdef ENGINE_BLEND_X86

// Four pixels: 16-bit lanes of two pixels at a time.
inline __m128i blend4(__m128i s, __m128i d)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i a32 = _mm_srli_epi32(s, 24);
    // Puts the alpha in both 16-bit halves of the pixel; unpacking the result with itself below
    // then gives four equal weights, one for each channel.
    const __m128i a16 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
    const __m128i keep16 = _mm_sub_epi16(_mm_set1_epi16(255), a16);
    const __m128i source = _mm_or_si128(s, _mm_set1_epi32(int(0xFF000000u)));
    auto half = [&](__m128i sBytes, __m128i dBytes, __m128i a, __m128i k) {
        // mullo keeps the low 16 bits, which hold the whole product of two bytes. The shift must
        // be the logical one, since products above 32767 have the top bit set.
        const __m128i sp = _mm_srli_epi16(_mm_mullo_epi16(sBytes, a), 8);
        const __m128i dp = _mm_srli_epi16(_mm_mullo_epi16(dBytes, k), 8);
        return _mm_add_epi16(sp, dp);
    };
    const __m128i lo = half(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(d, zero),
                            _mm_unpacklo_epi32(a16, a16), _mm_unpacklo_epi32(keep16, keep16));
    const __m128i hi = half(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(d, zero),
                            _mm_unpackhi_epi32(a16, a16), _mm_unpackhi_epi32(keep16, keep16));
    // Sums are at most 254, so the saturating pack changes no value; it only brings the two halves
    // back in pixel order.
    const __m128i mixed = _mm_packus_epi16(lo, hi);
    const __m128i clear = _mm_cmpeq_epi32(a32, zero);
    const __m128i opaque = _mm_cmpeq_epi32(a32, _mm_set1_epi32(255));
    const __m128i either = _mm_or_si128(clear, opaque);
    // The masks cover whole pixels, and a pixel is never both clear and opaque, so exactly one of
    // the three terms is non-zero for it. This matches the early returns of blendPixel.
    return _mm_or_si128(_mm_andnot_si128(either, mixed),
                        _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s)));
}

void blendSse2(std::uint32_t* dst, const std::uint32_t* src, int n)
{
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        // Unaligned loads and stores, so a row may begin at any pixel.
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), blend4(s, d));
    }
    // Zero to three pixels are left, or the whole row when it is shorter than four.
    blendScalar(dst + i, src + i, n - i);
}

// Eight pixels, the same steps in 256-bit registers (unpacking and packing
// stay within each 128-bit half, so the order comes back as it went in).
__attribute__((target("avx2"))) void blendAvx2(std::uint32_t* dst, const std::uint32_t* src, int n)
{
    // The target attribute lets this function use AVX2 whatever the file is built for, so it may
    // run only on a processor that has it; findPaths offers it only after hasAvx2.
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(255);
    const __m256i alphaByte = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i max16 = _mm256_set1_epi16(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i a32 = _mm256_srli_epi32(s, 24);
        const __m256i clear = _mm256_cmpeq_epi32(a32, zero);
        const __m256i opaque = _mm256_cmpeq_epi32(a32, full);
        // A mask of -1 means all 32 bytes matched, that is, eight opaque pixels: the source is
        // stored as it is. Eight clear ones, tested next, leave the destination unwritten.
        if (_mm256_movemask_epi8(opaque) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        if (_mm256_movemask_epi8(clear) == -1)
            continue;
        const __m256i a16 = _mm256_or_si256(a32, _mm256_slli_epi32(a32, 16));
        const __m256i keep16 = _mm256_sub_epi16(max16, a16);
        const __m256i source = _mm256_or_si256(s, alphaByte);
        const __m256i lo = _mm256_add_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(source, zero),
                                                 _mm256_unpacklo_epi32(a16, a16)), 8),
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero),
                                                 _mm256_unpacklo_epi32(keep16, keep16)), 8));
        const __m256i hi = _mm256_add_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(source, zero),
                                                 _mm256_unpackhi_epi32(a16, a16)), 8),
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero),
                                                 _mm256_unpackhi_epi32(keep16, keep16)), 8));
        const __m256i mixed = _mm256_packus_epi16(lo, hi);
        // The inner choice puts the destination back where the source is clear, the outer one
        // takes the source where it is opaque; the order is free, as the masks do not overlap.
        const __m256i out = _mm256_blendv_epi8(_mm256_blendv_epi8(mixed, d, clear), s, opaque);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
    }
    // Up to seven pixels remain: the SSE2 form takes four of them if it can and hands the last
    // ones to the portable loop.
    blendSse2(dst + i, src + i, n - i);
}

// The modulated blend of two pixels in 16-bit lanes (b, g, r, a each):
// every product is at most 255 * 255, divided by 255 exactly as
// (x + 1 + (x >> 8)) >> 8; the alpha lane takes a itself, not a * a_s / 255.
inline __m128i div255Sse2(__m128i x)
{
    // For bytes multiplied together the sum stays in 16 bits: 65025 + 1 + 254 = 65280, shifted to
    // 255. Shifting by 8 alone would give 254.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

inline __m128i modulated2Sse2(__m128i s, __m128i d, __m128i mod)
{
    // _mm_set_epi16 names the highest lane first, so the -1 values land in lanes 3 and 7, the
    // alphas of the two pixels.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // The selector 0xFF copies lane 3 over its group of four, so every channel is weighted by its
    // own pixel's alpha.
    const __m128i spread = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i a = div255Sse2(_mm_mullo_epi16(spread, mod));
    const __m128i c = div255Sse2(_mm_mullo_epi16(s, a));
    const __m128i first = _mm_or_si128(_mm_and_si128(alphaLanes, a), _mm_andnot_si128(alphaLanes, c));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    // Source and destination shares are divided before they are added, as in modulatedScalar; that
    // keeps the two forms equal to the last bit and the sum at 255 or below.
    return _mm_add_epi16(first, div255Sse2(_mm_mullo_epi16(d, keep)));
}

void modulatedSse2(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint8_t alpha)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i mod = _mm_set1_epi16(short(alpha));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = modulated2Sse2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod);
        const __m128i hi = modulated2Sse2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    // The tail needs the same alpha, or the last pixels of a row would show another opacity.
    modulatedScalar(dst + i, src + i, n - i, alpha);
}

void colorSse2(std::uint32_t* dst, int n, const ColorOver& c)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi16(short(255 - c.alpha));
    const __m128i one = _mm_set1_epi16(1);
    // A product above 32767 turns negative as a short (200 * 200 = 40000 becomes -25536), but its
    // 16 bits are unchanged, and the additions and logical shifts that follow treat them as
    // unsigned.
    auto add = [&](int i) { return short(c.channel[i] * c.alpha); };
    // _mm_setr_epi16 names the lowest lane first, so the b, g, r, a order of ColorOver::channel
    // meets the unpacked bytes of the pixels directly.
    const __m128i adds = _mm_setr_epi16(add(0), add(1), add(2), add(3), add(0), add(1), add(2), add(3));
    auto half = [&](__m128i bytes) {
        const __m128i x = _mm_add_epi16(_mm_mullo_epi16(bytes, keep), adds);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    colorScalar(dst + i, n - i, c);
}

// The steps of colorSse2 on eight pixels, to be called only where AVX2 is present. The four
// addends are repeated four times because each 128-bit half unpacks two pixels for itself.
__attribute__((target("avx2"))) void colorAvx2(std::uint32_t* dst, int n, const ColorOver& c)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i keep = _mm256_set1_epi16(short(255 - c.alpha));
    const __m256i one = _mm256_set1_epi16(1);
    auto add = [&](int i) { return short(c.channel[i] * c.alpha); };
    const __m256i adds = _mm256_setr_epi16(add(0), add(1), add(2), add(3), add(0), add(1), add(2), add(3), add(0),
                                           add(1), add(2), add(3), add(0), add(1), add(2), add(3));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i xl = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), keep), adds);
        const __m256i xh = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), keep), adds);
        const __m256i lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(xl, one), _mm256_srli_epi16(xl, 8)), 8);
        const __m256i hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(xh, one), _mm256_srli_epi16(xh, 8)), 8);
        // The pack works inside each 128-bit half, as the unpacking did, so the pixels return to
        // their places without a permute.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    colorSse2(dst + i, n - i, c);
}

bool hasAvx2()
{
    // __builtin_cpu_supports reads what __builtin_cpu_init fills in; calling it first keeps the
    // answer right even when this runs from a static initialiser.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

#endif

#ifdef ENGINE_BLEND_NEON

// Four pixels: 8-bit by 8-bit products widened to 16 bits.
void blendNeon(std::uint32_t* dst, const std::uint32_t* src, int n)
{
    const uint32x4_t alphaByte = vdupq_n_u32(0xFF000000u);
    const uint32x4_t full = vdupq_n_u32(255);
    const uint32x4_t zero = vdupq_n_u32(0);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const uint32x4_t s = vld1q_u32(src + i);
        const uint32x4_t d = vld1q_u32(dst + i);
        const uint32x4_t a32 = vshrq_n_u32(s, 24);
        // Multiplying by 0x01010101 copies the alpha into all four bytes: 0x80 becomes 0x80808080.
        // No byte carries, as each holds a single copy.
        const uint8x16_t a = vreinterpretq_u8_u32(vmulq_n_u32(a32, 0x01010101u));
        const uint8x16_t keep = vsubq_u8(vdupq_n_u8(255), a);
        const uint8x16_t source = vreinterpretq_u8_u32(vorrq_u32(s, alphaByte));
        const uint8x16_t dest = vreinterpretq_u8_u32(d);
        const uint16x8_t lo = vaddq_u16(vshrq_n_u16(vmull_u8(vget_low_u8(source), vget_low_u8(a)), 8),
                                        vshrq_n_u16(vmull_u8(vget_low_u8(dest), vget_low_u8(keep)), 8));
        const uint16x8_t hi = vaddq_u16(vshrq_n_u16(vmull_u8(vget_high_u8(source), vget_high_u8(a)), 8),
                                        vshrq_n_u16(vmull_u8(vget_high_u8(dest), vget_high_u8(keep)), 8));
        // vmovn keeps only the low byte of a lane, which loses nothing because the sums are at
        // most 254.
        const uint32x4_t mixed = vreinterpretq_u32_u8(vcombine_u8(vmovn_u16(lo), vmovn_u16(hi)));
        // Chosen from the inside out: destination where clear, otherwise the mix, and over both
        // the source where opaque.
        const uint32x4_t out = vbslq_u32(vceqq_u32(a32, full), s, vbslq_u32(vceqq_u32(a32, zero), d, mixed));
        vst1q_u32(dst + i, out);
    }
    blendScalar(dst + i, src + i, n - i);
}

void colorNeon(std::uint32_t* dst, int n, const ColorOver& c)
{
    const uint8x8_t keep = vdup_n_u8(std::uint8_t(255 - c.alpha));
    std::uint16_t lanes[8];
    // k % 4 lays the b, g, r, a products out twice, for the two pixels that one 8-lane half holds.
    for (int k = 0; k < 8; ++k)
        lanes[k] = std::uint16_t(c.channel[k % 4] * c.alpha);
    const uint16x8_t adds = vld1q_u16(lanes);
    const uint16x8_t one = vdupq_n_u16(1);
    auto half = [&](uint8x8_t bytes) {
        const uint16x8_t x = vaddq_u16(vmull_u8(bytes, keep), adds);
        // The same exact division by 255 as in colorScalar, with the last shift narrowing to bytes
        // in one step.
        return vshrn_n_u16(vaddq_u16(vaddq_u16(x, one), vshrq_n_u16(x, 8)), 8);
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const uint8x16_t d = vreinterpretq_u8_u32(vld1q_u32(dst + i));
        vst1q_u32(dst + i, vreinterpretq_u32_u8(vcombine_u8(half(vget_low_u8(d)), half(vget_high_u8(d)))));
    }
    colorScalar(dst + i, n - i, c);
}

#endif

#ifdef ENGINE_BLEND_WASM

// Four pixels: each alpha byte spread over its pixel by one shuffle, and
// byte by byte products widened to 16-bit lanes, eight at a time.
inline v128_t blend4Wasm(v128_t s, v128_t d)
{
    const v128_t zero = wasm_i32x4_splat(0);
    const v128_t a32 = wasm_u32x4_shr(s, 24);
    const v128_t a = wasm_i8x16_shuffle(s, s, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    // Splatting -1 sets each byte to 255, so the subtraction gives 255 - a and cannot wrap.
    const v128_t keep = wasm_i8x16_sub(wasm_i8x16_splat(-1), a);
    const v128_t source = wasm_v128_or(s, wasm_i32x4_splat(int(0xFF000000u)));
    const v128_t lo = wasm_i16x8_add(wasm_u16x8_shr(wasm_u16x8_extmul_low_u8x16(source, a), 8),
                                     wasm_u16x8_shr(wasm_u16x8_extmul_low_u8x16(d, keep), 8));
    const v128_t hi = wasm_i16x8_add(wasm_u16x8_shr(wasm_u16x8_extmul_high_u8x16(source, a), 8),
                                     wasm_u16x8_shr(wasm_u16x8_extmul_high_u8x16(d, keep), 8));
    // The narrowing reads its lanes as signed and clamps them to a byte; sums of at most 254 pass
    // through unchanged.
    const v128_t mixed = wasm_u8x16_narrow_i16x8(lo, hi);
    const v128_t clear = wasm_i32x4_eq(a32, zero);
    const v128_t opaque = wasm_i32x4_eq(a32, wasm_i32x4_splat(255));
    // bitselect takes its first operand where the mask is set, so opaque pixels come from s, clear
    // ones from d and the rest from the mix.
    return wasm_v128_bitselect(s, wasm_v128_bitselect(d, mixed, clear), opaque);
}

// Most of a picture is wholly opaque or wholly clear: four such pixels are
// copied or left without the arithmetic (and without reading the
// destination), as the AVX2 form does.
void blendWasm(std::uint32_t* dst, const std::uint32_t* src, int n)
{
    const v128_t alphaBits = wasm_i32x4_splat(int(0xFF000000u));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const v128_t s = wasm_v128_load(src + i);
        const v128_t alpha = wasm_v128_and(s, alphaBits);
        if (wasm_i32x4_all_true(wasm_i32x4_eq(alpha, alphaBits))) {
            wasm_v128_store(dst + i, s);
            continue;
        }
        // Only the alpha bits are left in the vector, so no bit set means four clear pixels,
        // whatever their colours.
        if (!wasm_v128_any_true(alpha))
            continue;
        const v128_t d = wasm_v128_load(dst + i);
        wasm_v128_store(dst + i, blend4Wasm(s, d));
    }
    blendScalar(dst + i, src + i, n - i);
}

// The modulated blend of two pixels in 16-bit lanes, as modulated2Sse2.
inline v128_t div255Wasm(v128_t x)
{
    return wasm_u16x8_shr(wasm_i16x8_add(wasm_i16x8_add(x, wasm_i16x8_splat(1)), wasm_u16x8_shr(x, 8)), 8);
}

inline v128_t modulated2Wasm(v128_t s, v128_t d, v128_t mod)
{
    // wasm_i16x8_make names the lowest lane first, the reverse of _mm_set_epi16, so here too the
    // -1 values are lanes 3 and 7.
    const v128_t alphaLanes = wasm_i16x8_make(0, 0, 0, -1, 0, 0, 0, -1);
    // The indices count bytes: 6 and 7 are lane 3, the first pixel's alpha, and 14 and 15 are lane
    // 7, the second's.
    const v128_t spread = wasm_i8x16_shuffle(s, s, 6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    const v128_t a = div255Wasm(wasm_i16x8_mul(spread, mod));
    const v128_t c = div255Wasm(wasm_i16x8_mul(s, a));
    const v128_t keep = wasm_i16x8_sub(wasm_i16x8_splat(255), a);
    // Alpha lanes take a, colour lanes the source already multiplied by it; the destination's
    // share is divided on its own before the sum, to agree with modulatedScalar.
    return wasm_i16x8_add(wasm_v128_bitselect(a, c, alphaLanes), div255Wasm(wasm_i16x8_mul(d, keep)));
}

void modulatedWasm(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint8_t alpha)
{
    const v128_t mod = wasm_i16x8_splat(short(alpha));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const v128_t s = wasm_v128_load(src + i);
        const v128_t d = wasm_v128_load(dst + i);
        const v128_t lo = modulated2Wasm(wasm_u16x8_extend_low_u8x16(s), wasm_u16x8_extend_low_u8x16(d), mod);
        const v128_t hi = modulated2Wasm(wasm_u16x8_extend_high_u8x16(s), wasm_u16x8_extend_high_u8x16(d), mod);
        // Neither sum passes 255, so the signed-to-unsigned narrowing clamps nothing.
        wasm_v128_store(dst + i, wasm_u8x16_narrow_i16x8(lo, hi));
    }
    modulatedScalar(dst + i, src + i, n - i, alpha);
}

void colorWasm(std::uint32_t* dst, int n, const ColorOver& c)
{
    const v128_t keep = wasm_i16x8_splat(short(255 - c.alpha));
    const v128_t one = wasm_i16x8_splat(1);
    // The cast may give a negative short, but only the bit pattern matters: lane additions wrap
    // alike for either sign and the shifts are unsigned.
    auto add = [&](int i) { return short(c.channel[i] * c.alpha); };
    const v128_t adds = wasm_i16x8_make(add(0), add(1), add(2), add(3), add(0), add(1), add(2), add(3));
    auto half = [&](v128_t lanes) {
        const v128_t x = wasm_i16x8_add(wasm_i16x8_mul(lanes, keep), adds);
        return wasm_u16x8_shr(wasm_i16x8_add(wasm_i16x8_add(x, one), wasm_u16x8_shr(x, 8)), 8);
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const v128_t d = wasm_v128_load(dst + i);
        wasm_v128_store(dst + i, wasm_u8x16_narrow_i16x8(half(wasm_u16x8_extend_low_u8x16(d)),
                                                         half(wasm_u16x8_extend_high_u8x16(d))));
    }
    colorScalar(dst + i, n - i, c);
}

// Four pixels: one byte shuffle (memory order b, g, r, a to r, g, b, a), then
// the alpha bytes set.
void rgbaWasm(std::uint32_t* dst, const std::uint32_t* src, int n)
{
    const v128_t opaque = wasm_i32x4_splat(int(0xFF000000u));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const v128_t p = wasm_v128_load(src + i);
        // Swaps bytes 0 and 2 of every pixel. Byte 3 keeps its place and is overwritten by the OR
        // with the opaque mask.
        const v128_t swapped = wasm_i8x16_shuffle(p, p, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
        wasm_v128_store(dst + i, wasm_v128_or(swapped, opaque));
    }
    rgbaScalar(dst + i, src + i, n - i);
}

#endif

using BlendFunction = void (*)(std::uint32_t*, const std::uint32_t*, int);

// A path that is not built for this machine falls to the portable loop. Avx2 is returned without
// asking the processor, so callers should take their path from availableBlendPaths.
BlendFunction functionOf(BlendPath path)
{
    switch (path) {
#ifdef ENGINE_BLEND_X86
    case BlendPath::Sse2: return blendSse2;
    case BlendPath::Avx2: return blendAvx2;
#endif
#ifdef ENGINE_BLEND_NEON
    case BlendPath::Neon: return blendNeon;
#endif
#ifdef ENGINE_BLEND_WASM
    case BlendPath::WasmSimd: return blendWasm;
#endif
    default: return blendScalar;
    }
}

using ColorFunction = void (*)(std::uint32_t*, int, const ColorOver&);

// Follows the same cases as functionOf; a new path needs an entry in both, or colours would
// quietly run through the portable loop.
ColorFunction colorFunctionOf(BlendPath path)
{
    switch (path) {
#ifdef ENGINE_BLEND_X86
    case BlendPath::Sse2: return colorSse2;
    case BlendPath::Avx2: return colorAvx2;
#endif
#ifdef ENGINE_BLEND_NEON
    case BlendPath::Neon: return colorNeon;
#endif
#ifdef ENGINE_BLEND_WASM
    case BlendPath::WasmSimd: return colorWasm;
#endif
    default: return colorScalar;
    }
}

using ModulatedFunction = void (*)(std::uint32_t*, const std::uint32_t*, int, std::uint8_t);

// ARM takes the portable loop (only fades run it).
ModulatedFunction modulatedFunctionOf(BlendPath path)
{
    switch (path) {
#ifdef ENGINE_BLEND_X86
    case BlendPath::Sse2:
    // There is no separate AVX2 form of this blend, so both x86 paths share the SSE2 one.
    case BlendPath::Avx2: return modulatedSse2;
#endif
#ifdef ENGINE_BLEND_WASM
    case BlendPath::WasmSimd: return modulatedWasm;
#endif
    default: return modulatedScalar;
    }
}

using RgbaFunction = void (*)(std::uint32_t*, const std::uint32_t*, int);

// Only the page writes RGBA bytes: other machines take the portable loop.
RgbaFunction rgbaFunctionOf(BlendPath path)
{
#ifdef ENGINE_BLEND_WASM
    if (path == BlendPath::WasmSimd)
        return rgbaWasm;
#endif
    (void)path;
    return rgbaScalar;
}

std::vector<BlendPath> findPaths()
{
    // The order matters: callers that want the fastest form take back(), so a faster path must be
    // added after the slower ones. Scalar is always in the list, which means back() has something
    // to return.
    std::vector<BlendPath> paths{BlendPath::Scalar};
#ifdef ENGINE_BLEND_X86
    paths.push_back(BlendPath::Sse2);
    if (hasAvx2())
        paths.push_back(BlendPath::Avx2);
#endif
#ifdef ENGINE_BLEND_NEON
    paths.push_back(BlendPath::Neon);
#endif
#ifdef ENGINE_BLEND_WASM
    paths.push_back(BlendPath::WasmSimd);
#endif
    return paths;
}

} // namespace

const std::vector<BlendPath>& availableBlendPaths()
{
    // Built on the first call and kept, so the processor is asked once; the language makes this
    // initialisation safe between threads, and the returned reference stays valid.
    static const std::vector<BlendPath> paths = findPaths();
    return paths;
}

const char* blendPathName(BlendPath path)
{
    // Indexed by the enumerator's value, so the names must stand in the order of BlendPath, and a
    // new path needs its name here.
    static const char* const names[] = {"scalar", "sse2", "avx2", "neon", "simd128"};
    return names[int(path)];
}

void blendOverWith(BlendPath path, std::uint32_t* dst, const std::uint32_t* src, int n)
{
    functionOf(path)(dst, src, n);
}

void blendOver(std::uint32_t* dst, const std::uint32_t* src, int n)
{
    // The choice is made on the first call; later calls go straight through the stored pointer.
    static const BlendFunction fastest = functionOf(availableBlendPaths().back());
    fastest(dst, src, n);
}

} // namespace engine::pixels

namespace engine::pixels {

void blendColorRowWith(BlendPath path, std::uint32_t* dst, int n, std::uint8_t r, std::uint8_t g,
                       std::uint8_t b, std::uint8_t alpha)
{
    // The arguments come as r, g, b but are stored as b, g, r, the byte order of the pixels in
    // memory. The fixed 255 lets the alpha channel go through the same formula as the colours.
    colorFunctionOf(path)(dst, n, ColorOver{{b, g, r, 255}, alpha});
}

void blendColorRow(std::uint32_t* dst, int n, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                   std::uint8_t alpha)
{
    static const ColorFunction fastest = colorFunctionOf(availableBlendPaths().back());
    fastest(dst, n, ColorOver{{b, g, r, 255}, alpha});
}

void blendModulatedWith(BlendPath path, std::uint32_t* dst, const std::uint32_t* src, int n,
                        std::uint8_t alpha)
{
    // Any path gives the same pixels, since each SIMD form divides exactly as the portable loop
    // does; only the speed differs.
    modulatedFunctionOf(path)(dst, src, n, alpha);
}

void blendModulated(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint8_t alpha)
{
    static const ModulatedFunction fastest = modulatedFunctionOf(availableBlendPaths().back());
    fastest(dst, src, n, alpha);
}

// Mixes two rows of 16-bit lanes with weights 128 - weight and weight, so weight must lie between
// 0 and 128. The final shift by 14 removes the 7 bits of the weight and 7 more, so lanes should
// hold a byte times 128, at most 32640. Example: 12800 and 25600 at weight 32 give (12800 * 96 +
// 25600 * 32) >> 14 = 125.
void mixRows(const std::uint16_t* top, const std::uint16_t* bottom, std::uint32_t weight,
             std::uint8_t* out, int lanes)
{
    int k = 0;
#if defined(ENGINE_BLEND_X86) && defined(__SSE2__)
    // Pairs (top, bottom) times (128 - w, w), summed in 32 bits.
    const __m128i weights = _mm_set1_epi32(int((weight << 16) | (128 - weight)));
    for (; k + 16 <= lanes; k += 16) {
        const __m128i t0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + k));
        const __m128i t1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + k + 8));
        const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + k));
        const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + k + 8));
        // Unpacking puts each top lane beside its bottom lane, and madd multiplies and adds the
        // pair in one step. It reads lanes as signed, which lanes of at most 32640 allow.
        auto sum = [&](__m128i t, __m128i b) { return _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(t, b), weights), 14); };
        auto sumHigh = [&](__m128i t, __m128i b) { return _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(t, b), weights), 14); };
        const __m128i lo = _mm_packs_epi32(sum(t0, b0), sumHigh(t0, b0));
        const __m128i hi = _mm_packs_epi32(sum(t1, b1), sumHigh(t1, b1));
        // Two packs take 32 bits down to 16 and then 8; the shifted sums are at most 255, so
        // neither one saturates.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(lo, hi));
    }
#elif defined(ENGINE_BLEND_NEON)
    const uint16x4_t w = vdup_n_u16(std::uint16_t(weight));
    const uint16x4_t v = vdup_n_u16(std::uint16_t(128 - weight));
    for (; k + 8 <= lanes; k += 8) {
        const uint16x8_t t = vld1q_u16(top + k);
        const uint16x8_t b = vld1q_u16(bottom + k);
        // The widening multiply and the multiply-add keep the full 32-bit sum; in 16 bits it would
        // overflow.
        const uint32x4_t lo = vmlal_u16(vmull_u16(vget_low_u16(t), v), vget_low_u16(b), w);
        const uint32x4_t hi = vmlal_u16(vmull_u16(vget_high_u16(t), v), vget_high_u16(b), w);
        const uint16x8_t sums = vcombine_u16(vshrn_n_u32(lo, 14), vshrn_n_u32(hi, 14));
        vst1_u8(out + k, vmovn_u16(sums));
    }
#elif defined(ENGINE_BLEND_WASM)
    const v128_t w = wasm_i16x8_splat(short(weight));
    const v128_t v = wasm_i16x8_splat(short(128 - weight));
    // Gives eight mixed lanes from `at` on; two such calls fill the 16 bytes of one store.
    auto sums = [&](int at) {
        const v128_t t = wasm_v128_load(top + at);
        const v128_t b = wasm_v128_load(bottom + at);
        const v128_t lo = wasm_i32x4_add(wasm_u32x4_extmul_low_u16x8(t, v), wasm_u32x4_extmul_low_u16x8(b, w));
        const v128_t hi = wasm_i32x4_add(wasm_u32x4_extmul_high_u16x8(t, v), wasm_u32x4_extmul_high_u16x8(b, w));
        return wasm_u16x8_narrow_i32x4(wasm_u32x4_shr(lo, 14), wasm_u32x4_shr(hi, 14));
    };
    for (; k + 16 <= lanes; k += 16)
        wasm_v128_store(out + k, wasm_u8x16_narrow_i16x8(sums(k), sums(k + 8)));
#endif
    // Finishes what the SIMD loop left over, and does the whole row where none was built. It
    // computes the same truncated sum, so the seam does not show.
    for (; k < lanes; ++k)
        out[k] = std::uint8_t((top[k] * (128 - weight) + bottom[k] * weight) >> 14);
}

void copyRow(std::uint32_t* dst, const std::uint32_t* src, int n)
{
    // With bulk memory (the SIMD build) the compiler makes this one memory.copy.
    __builtin_memcpy(dst, src, std::size_t(n) * sizeof(std::uint32_t));
}

// For running a chosen path; where no SIMD form exists for it, rgbaFunctionOf answers with the
// portable loop, so every path is accepted.
void toOpaqueRgbaWith(BlendPath path, std::uint32_t* dst, const std::uint32_t* src, int n)
{
    rgbaFunctionOf(path)(dst, src, n);
}

void toOpaqueRgba(std::uint32_t* dst, const std::uint32_t* src, int n)
{
    // Resolved once like the other fastest pointers, here from the last available path even if
    // that path ends in rgbaScalar.
    static const RgbaFunction fastest = rgbaFunctionOf(availableBlendPaths().back());
    fastest(dst, src, n);
}

} // namespace engine::pixels
