// Blending rows of straight-alpha ARGB8888 pixels, the software renderer's
// inner loop, and writing them out as opaque RGBA bytes, in a portable form and in SIMD forms (SSE2 and AVX2 on x86,
// NEON on ARM, SIMD128 in WebAssembly) that give the same bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::pixels {

// The ways blendOver can run.
enum class BlendPath { Scalar, Sse2, Avx2, Neon, WasmSimd };

// Blends n source pixels over n destination pixels. For a source alpha a
// strictly between 0 and 255, each colour channel becomes
// (s a >> 8) + (d (255 - a) >> 8) and the alpha (255 a >> 8) + (d_a (255 - a) >> 8);
// a = 0 leaves the destination, a = 255 copies the source. (These are the
// bytes SDL 2.26's own blitter gives on x86 with AVX2; here every machine
// gives the same ones.)
void blendOver(std::uint32_t* dst, const std::uint32_t* src, int n);
// The same through one chosen path (which must be available).
void blendOverWith(BlendPath path, std::uint32_t* dst, const std::uint32_t* src, int n);

// Blends n source pixels over `dst` with the source's opacity multiplied by
// alpha / 255 (below 255), in straight alpha as SDL's modulated blend does:
// a = a_s alpha / 255, each colour c = c_s a / 255 + c_d (255 - a) / 255 and
// the alpha a + a_d (255 - a) / 255, each division rounded down (a = 0
// leaves the destination). A sprite fading in or out is drawn with it from
// its copy at full opacity.
void blendModulated(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint8_t alpha);
// The same through one chosen path (which must be available).
void blendModulatedWith(BlendPath path, std::uint32_t* dst, const std::uint32_t* src, int n,
                        std::uint8_t alpha);

// Blends the colour (r, g, b) at opacity `alpha` (1..254) over n pixels,
// each channel c becoming (c (255 - a) + s a) / 255 rounded down (the alpha
// channel's s is 255).
void blendColorRow(std::uint32_t* dst, int n, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                   std::uint8_t alpha);
// The same through one chosen path (which must be available).
void blendColorRowWith(BlendPath path, std::uint32_t* dst, int n, std::uint8_t r, std::uint8_t g,
                       std::uint8_t b, std::uint8_t alpha);

// Mixes two rows of 16-bit lanes (each up to 255 x 128) along y with
// `weight` of 128 for the bottom one: out = (top (128 - weight) + bottom
// weight) >> 14, `lanes` bytes (a linear stretch's second pass).
void mixRows(const std::uint16_t* top, const std::uint16_t* bottom, std::uint32_t weight,
             std::uint8_t* out, int lanes);

// Copies n pixels (the rows do not overlap). In the page's SIMD build this
// is WebAssembly's own memory.copy rather than a call out to script for
// every long row.
void copyRow(std::uint32_t* dst, const std::uint32_t* src, int n);

// Writes n ARGB8888 pixels as RGBA bytes (red first in memory), the
// alpha byte 255: the order a canvas's image data takes, and opaque, since
// the output's own alpha is only what blending left there.
void toOpaqueRgba(std::uint32_t* dst, const std::uint32_t* src, int n);
// The same through one chosen path (which must be available).
void toOpaqueRgbaWith(BlendPath path, std::uint32_t* dst, const std::uint32_t* src, int n);

// The paths this machine can run, the one blendOver uses last.
const std::vector<BlendPath>& availableBlendPaths();
const char* blendPathName(BlendPath path);

} // namespace engine::pixels
