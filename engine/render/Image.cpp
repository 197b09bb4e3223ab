// Image: RGBA pixels in memory; PNG encoding and decoding.
//
// Pictures are saved as 8-bit RGB (alpha dropped). The settings were chosen
// by measuring 1920x1080 game scenes (bench/engine_bench.cpp, Encode/...):
// each row filtered the same way and deflated at the fastest level, instead
// of libpng's default (every filter tried per row, zlib level 6): libdeflate
// takes the rows filtered and converted to RGB in one pass, as one buffer.
//
// Pictures are read as PNG (libspng) or WebP (libwebp's decoder), chosen by
// the file's first bytes: the generator stores its pictures as lossless WebP
// where that is smaller, under the names the game asks for, so dumps, traces
// and every lookup stay as they are. A picture whose header claims more than
// kMaxSide pixels a side is refused before anything is allocated for its
// pixels.
#include "engine/render/Image.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <SDL_endian.h>
#include <libdeflate.h>
#include <spng.h>
#include <webp/decode.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <cstring>
#include <memory>

namespace engine {

namespace {

constexpr int kLevel = 1;
constexpr Image::PngFilter kFilter = Image::PngFilter::Up;

// PNG filter type bytes.
constexpr std::uint8_t filterByte(Image::PngFilter f)
{
    return f == Image::PngFilter::Sub ? 1 : f == Image::PngFilter::Up ? 2 : 0;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    const std::uint8_t bytes[4] = {std::uint8_t(v >> 24), std::uint8_t(v >> 16),
                                   std::uint8_t(v >> 8), std::uint8_t(v)};
    out.insert(out.end(), bytes, bytes + 4);
}

void putChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data,
              std::size_t size)
{
    putBigEndian(out, std::uint32_t(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size)
        out.insert(out.end(), data, data + size);
    putBigEndian(out, std::uint32_t(libdeflate_crc32(0, out.data() + start, size + 4)));
}

// The scan lines PNG deflates: a filter byte, then the row's RGB filtered,
// taken straight from the RGBA rows in one pass.
std::unique_ptr<std::uint8_t[]> filteredRows(const Image& image, Image::PngFilter filter,
                                             std::size_t& size)
{
    const std::size_t w = std::size_t(image.width());
    const std::size_t h = std::size_t(image.height());
    const std::size_t stride = w * 3 + 1;
    size = stride * h;
    std::unique_ptr<std::uint8_t[]> rows(new std::uint8_t[size]);
    const std::vector<std::uint8_t> blank(w * 4, 0);
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint8_t* cur = image.data() + y * w * 4;
        const std::uint8_t* up = y ? cur - w * 4 : blank.data();
        std::uint8_t* out = rows.get() + stride * y;
        *out++ = filterByte(filter);
        switch (filter) {
        case Image::PngFilter::None:
            for (std::size_t x = 0; x < w; ++x, out += 3, cur += 4) {
                out[0] = cur[0];
                out[1] = cur[1];
                out[2] = cur[2];
            }
            break;
        case Image::PngFilter::Sub:
            for (std::size_t x = 0; x < w; ++x, out += 3, cur += 4) {
                const std::uint8_t* left = x ? cur - 4 : blank.data();
                out[0] = std::uint8_t(cur[0] - left[0]);
                out[1] = std::uint8_t(cur[1] - left[1]);
                out[2] = std::uint8_t(cur[2] - left[2]);
            }
            break;
        case Image::PngFilter::Up:
            for (std::size_t x = 0; x < w; ++x, out += 3, cur += 4, up += 4) {
                out[0] = std::uint8_t(cur[0] - up[0]);
                out[1] = std::uint8_t(cur[1] - up[1]);
                out[2] = std::uint8_t(cur[2] - up[2]);
            }
            break;
        }
    }
    return rows;
}

bool encodeRgbPng(const Image& image, std::vector<std::uint8_t>& out, int level,
                  Image::PngFilter filter)
{
    std::size_t rowBytes = 0;
    const std::unique_ptr<std::uint8_t[]> rows = filteredRows(image, filter, rowBytes);
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
    if (!compressor)
        return false;
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor, rowBytes);
    std::unique_ptr<std::uint8_t[]> deflated(new std::uint8_t[bound]);
    const std::size_t size = libdeflate_zlib_compress(compressor, rows.get(), rowBytes,
                                                      deflated.get(), bound);
    libdeflate_free_compressor(compressor);
    if (size == 0)
        return false;

    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.reserve(size + 64);
    out.insert(out.end(), kSignature, kSignature + 8);
    std::vector<std::uint8_t> header;
    putBigEndian(header, std::uint32_t(image.width()));
    putBigEndian(header, std::uint32_t(image.height()));
    // 8 bits a channel, colour type 2 (RGB), deflate, adaptive filtering, no interlace.
    const std::uint8_t rest[5] = {8, 2, 0, 0, 0};
    header.insert(header.end(), rest, rest + 5);
    putChunk(out, "IHDR", header.data(), header.size());
    putChunk(out, "IDAT", deflated.get(), size);
    putChunk(out, "IEND", nullptr, 0);
    return true;
}

} // namespace

Image::Image(int width, int height)
    : m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0),
      m_pixels(std::size_t(m_width) * std::size_t(m_height) * 4, 0)
{
}

std::uint32_t Image::pixelRGBA(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    const std::uint8_t* p = m_pixels.data() + (std::size_t(y) * std::size_t(m_width) + x) * 4;
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8)
           | p[3];
}

Image Image::reducedBy(int factor) const
{
    if (factor < 2 || m_width == 0 || m_height == 0) return *this;
    const int w = (m_width + factor - 1) / factor;
    const int h = (m_height + factor - 1) / factor;
    Image reduced(w, h);
    const std::size_t inRow = std::size_t(m_width) * 4;
    std::vector<std::uint32_t> sums(std::size_t(w) * 4);
    for (int y = 0; y < h; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        const int top = y * factor;
        const int rows = std::min(factor, m_height - top);
        // One pass over each source row adds it into the sums of its blocks.
        for (int r = 0; r < rows; ++r) {
            const std::uint8_t* in = m_pixels.data() + std::size_t(top + r) * inRow;
            for (int bx = 0; bx < w; ++bx) {
                std::uint32_t* sum = sums.data() + std::size_t(bx) * 4;
                const int end = std::min(m_width, (bx + 1) * factor);
                for (int x = bx * factor; x < end; ++x)
                    for (int c = 0; c < 4; ++c) sum[c] += in[std::size_t(x) * 4 + c];
            }
        }
        std::uint8_t* out = reduced.data() + std::size_t(y) * std::size_t(w) * 4;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t count = std::uint32_t(rows * std::min(factor, m_width - x * factor));
            for (int c = 0; c < 4; ++c)
                out[std::size_t(x) * 4 + c] = std::uint8_t((sums[std::size_t(x) * 4 + c] + count / 2) / count);
        }
    }
    return reduced;
}

bool Image::encodePngRGB(const Image& image, std::vector<std::uint8_t>& out)
{
    return encodePngRGB(image, out, kLevel, kFilter);
}

bool Image::encodePngRGB(const Image& image, std::vector<std::uint8_t>& out, int level,
                         PngFilter filter)
{
    out.clear();
    if (image.width() <= 0 || image.height() <= 0)
        return false;
    return encodeRgbPng(image, out, level, filter);
}

bool Image::saveToFile(const std::string& path) const
{
    std::vector<std::uint8_t> png;
    if (!encodePngRGB(*this, png)) {
        log("engine: could not encode the picture \"%s\"", path.c_str());
        return false;
    }
    // The file utilities log the one line of a failed write themselves.
    return FileUtils::shared()->writeFileAtomically(path, png.data(), png.size());
}

namespace {

// Chunks larger than this are refused: a picture's data chunks stay far
// below it, and ancillary chunks (text, colour profiles) are not used.
constexpr std::size_t kMaxChunkBytes = std::size_t(1) << 28;
constexpr std::size_t kMaxAncillaryBytes = std::size_t(1) << 24;

struct SpngContextFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngContextFree>;

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// RIFF, the file's size, WEBP.
constexpr std::size_t kWebpMagicBytes = 12;
// A WebP file larger than this is refused unread: one at kMaxSide pixels a
// side stays far below it even stored without compression.
constexpr long kMaxWebpBytes = long(1) << 28;

// The whole file from its start, at most kMaxWebpBytes.
bool readWhole(std::FILE* file, std::vector<std::uint8_t>& bytes)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(file);
    if (size <= 0 || size > kMaxWebpBytes || std::fseek(file, 0, SEEK_SET) != 0)
        return false;
    bytes.resize(std::size_t(size));
    return std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

SpngContext newDecoder()
{
    SpngContext ctx(spng_ctx_new(0));
    if (!ctx)
        return ctx;
    spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxAncillaryBytes);
    return ctx;
}

} // namespace

namespace {

bool claimsTooMuch(std::uint32_t width, std::uint32_t height, const std::string& name, bool quiet)
{
    if (width <= std::uint32_t(Image::kMaxSide) && height <= std::uint32_t(Image::kMaxSide))
        return false;
    if (!quiet)
        log("engine: picture \"%s\" claims %ux%u pixels, more than %d a side: not loaded", name.c_str(),
            unsigned(width), unsigned(height), Image::kMaxSide);
    return true;
}

// RGBA bytes to native 0xAARRGGBB words, in place; true when some alpha is
// below 255.
bool rgbaToArgb32(std::uint8_t* pixels, std::size_t count)
{
    std::uint8_t lowestAlpha = 255;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* p = pixels + i * 4;
        const std::uint32_t word = std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16
                                   | std::uint32_t(p[1]) << 8 | p[2];
        lowestAlpha = std::min(lowestAlpha, p[3]);
        std::memcpy(p, &word, 4);
    }
    return lowestAlpha < 255;
}

bool anyAlphaBelowOpaque(const std::uint8_t* pixels, std::size_t count, Image::Layout layout)
{
    std::uint8_t lowest = 255;
    if (layout == Image::Layout::Rgba) {
        for (std::size_t i = 0; i < count; ++i) lowest = std::min(lowest, pixels[i * 4 + 3]);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t word;
            std::memcpy(&word, pixels + i * 4, 4);
            lowest = std::min(lowest, std::uint8_t(word >> 24));
        }
    }
    return lowest < 255;
}

bool decodePng(spng_ctx* ctx, const std::string& name, Image::Layout layout, const Image::Destination& into,
               bool quiet, bool* translucent)
{
    spng_ihdr ihdr{};
    if (spng_get_ihdr(ctx, &ihdr) != 0)
        return false;
    if (claimsTooMuch(ihdr.width, ihdr.height, name, quiet))
        return false;
    std::size_t size = 0;
    if (spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) != 0)
        return false;
    std::uint8_t* pixels = into(int(ihdr.width), int(ihdr.height));
    if (!pixels || spng_decode_image(ctx, pixels, size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0)
        return false;
    const std::size_t count = std::size_t(ihdr.width) * ihdr.height;
    if (layout == Image::Layout::Argb32) {
        const bool below = rgbaToArgb32(pixels, count);
        if (translucent)
            *translucent = below;
    } else if (translucent) {
        *translucent = anyAlphaBelowOpaque(pixels, count, layout);
    }
    return true;
}

bool decodeWebp(const std::uint8_t* bytes, std::size_t size, const std::string& name, Image::Layout layout,
                const Image::Destination& into, bool quiet, bool* translucent)
{
    int width = 0;
    int height = 0;
    if (!bytes || !WebPGetInfo(bytes, size, &width, &height) || width <= 0 || height <= 0)
        return false;
    if (claimsTooMuch(std::uint32_t(width), std::uint32_t(height), name, quiet))
        return false;
    const std::size_t stride = std::size_t(width) * 4;
    const std::size_t total = stride * std::size_t(height);
    std::uint8_t* pixels = into(width, height);
    if (!pixels)
        return false;
    // 0xAARRGGBB words lie in memory as B, G, R, A on a little-endian
    // processor and as A, R, G, B on a big-endian one.
    const bool littleEndian = SDL_BYTEORDER == SDL_LIL_ENDIAN;
    std::uint8_t* done = layout == Image::Layout::Rgba
                             ? WebPDecodeRGBAInto(bytes, size, pixels, total, int(stride))
                         : littleEndian ? WebPDecodeBGRAInto(bytes, size, pixels, total, int(stride))
                                        : WebPDecodeARGBInto(bytes, size, pixels, total, int(stride));
    if (!done)
        return false;
    if (translucent)
        *translucent = anyAlphaBelowOpaque(pixels, std::size_t(width) * height, layout);
    return true;
}

} // namespace

Image::Destination Image::ownPixels()
{
    return [this](int width, int height) {
        m_pixels.resize(std::size_t(width) * std::size_t(height) * 4);
        m_width = width;
        m_height = height;
        return m_pixels.data();
    };
}

bool Image::isWebp(const std::uint8_t* bytes, std::size_t size)
{
    return bytes && size >= kWebpMagicBytes && std::memcmp(bytes, "RIFF", 4) == 0
           && std::memcmp(bytes + 8, "WEBP", 4) == 0;
}

bool Image::loadFromWebp(const std::uint8_t* bytes, std::size_t size, const std::string& name)
{
    Image decoded;
    if (!decodeWebp(bytes, size, name, Layout::Rgba, decoded.ownPixels(), false, nullptr))
        return false;
    *this = std::move(decoded);
    return true;
}

bool Image::loadFromBytes(const std::uint8_t* bytes, std::size_t size, const std::string& name)
{
    return isWebp(bytes, size) ? loadFromWebp(bytes, size, name) : loadFromPng(bytes, size, name);
}

bool Image::decodeFile(const std::string& path, Layout layout, const Destination& into, bool quiet,
                       bool* translucent)
{
    // Only a regular file: a named pipe in its place would block the open.
    const int fd = FileUtils::openRegularFile(path);
    if (fd < 0)
        return false;
    const std::unique_ptr<std::FILE, FileClose> file(::fdopen(fd, "rb"));
    if (!file) {
        ::close(fd);
        return false;
    }
    std::uint8_t magic[kWebpMagicBytes] = {};
    const std::size_t got = std::fread(magic, 1, sizeof magic, file.get());
    if (isWebp(magic, got)) {
        std::vector<std::uint8_t> bytes;
        return readWhole(file.get(), bytes)
               && decodeWebp(bytes.data(), bytes.size(), path, layout, into, quiet, translucent);
    }
    // A PNG is decoded as it is read, without holding the whole file.
    std::rewind(file.get());
    const SpngContext ctx = newDecoder();
    if (!ctx || spng_set_png_file(ctx.get(), file.get()) != 0)
        return false;
    return decodePng(ctx.get(), path, layout, into, quiet, translucent);
}

bool Image::loadFromFile(const std::string& path)
{
    Image decoded;
    if (!decodeFile(path, Layout::Rgba, decoded.ownPixels()))
        return false;
    *this = std::move(decoded);
    return true;
}

bool Image::loadFromPng(const std::uint8_t* bytes, std::size_t size, const std::string& name)
{
    const SpngContext ctx = newDecoder();
    if (!ctx || !bytes || spng_set_png_buffer(ctx.get(), bytes, size) != 0)
        return false;
    Image decoded;
    if (!decodePng(ctx.get(), name, Layout::Rgba, decoded.ownPixels(), false, nullptr))
        return false;
    *this = std::move(decoded);
    return true;
}

} // namespace engine
