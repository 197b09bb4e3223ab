// Image: RGBA pixels in memory; PNG encoding and decoding.
//
// Pictures are saved as 8-bit RGB (alpha dropped). The settings were chosen
// by measuring 1920x1080 game scenes (bench/engine_bench.cpp, Encode/...):
// each row filtered the same way and deflated at the fastest level, instead
// of libpng's default (every filter tried per row, zlib level 6). With
// libdeflate the rows are filtered and converted to RGB in one pass and
// deflated as one buffer; without it libspng or libpng do the same job.
#include "engine/Image.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <png.h>
#ifdef ENGINE_HAVE_LIBDEFLATE
#include <libdeflate.h>
#elif defined(ENGINE_HAVE_SPNG)
#include <spng.h>
#endif

#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine {

namespace {

constexpr int kLevel = 1;
constexpr Image::PngFilter kFilter = Image::PngFilter::Up;

// PNG filter type bytes.
constexpr std::uint8_t filterByte(Image::PngFilter f)
{
    // The type byte starts each scan line and tells the decoder how to undo that row; None is 0.
    return f == Image::PngFilter::Sub ? 1 : f == Image::PngFilter::Up ? 2 : 0;
}

#ifndef ENGINE_HAVE_LIBDEFLATE
// RGBA rows to tightly packed RGB rows.
std::vector<std::uint8_t> toRgb(const Image& image)
{
    // Widened before multiplying, so the product is not computed in int.
    const std::size_t count = std::size_t(image.width()) * std::size_t(image.height());
    std::vector<std::uint8_t> rgb(count * 3);
    const std::uint8_t* src = image.data();
    std::uint8_t* dst = rgb.data();
    // The source steps by 4 bytes and the target by 3: pixel 2 is read at offset 8 and written at
    // offset 6.
    for (std::size_t i = 0; i < count; ++i, src += 4, dst += 3) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
    }
    return rgb;
}
#endif

#ifdef ENGINE_HAVE_LIBDEFLATE
// PNG stores its integers with the highest byte first: 1920 (0x780) is written as 00 00 07 80.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    const std::uint8_t bytes[4] = {std::uint8_t(v >> 24), std::uint8_t(v >> 16),
                                   std::uint8_t(v >> 8), std::uint8_t(v)};
    out.insert(out.end(), bytes, bytes + 4);
}

// Appends one chunk: length, four type characters, data, checksum. Only four characters of `type`
// are read, so its terminator is not written.
void putChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data,
              std::size_t size)
{
    putBigEndian(out, std::uint32_t(size));
    // Taken after the length field, because the checksum covers the type and the data but not the
    // length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    // IEND comes with a null pointer and size 0, so there is nothing to insert.
    if (size)
        out.insert(out.end(), data, data + size);
    // The 4 added to the size are the type characters.
    putBigEndian(out, std::uint32_t(libdeflate_crc32(0, out.data() + start, size + 4)));
}

// The scan lines PNG deflates: a filter byte, then the row's RGB filtered,
// taken straight from the RGBA rows in one pass.
std::unique_ptr<std::uint8_t[]> filteredRows(const Image& image, Image::PngFilter filter,
                                             std::size_t& size)
{
    const std::size_t w = std::size_t(image.width());
    const std::size_t h = std::size_t(image.height());
    // Three bytes a pixel and one filter byte: a row 1920 pixels wide takes 5761 bytes.
    const std::size_t stride = w * 3 + 1;
    size = stride * h;
    std::unique_ptr<std::uint8_t[]> rows(new std::uint8_t[size]);
    // PNG counts the row above the first and the pixel left of each row as zero. This row of zeros
    // stands in for both, so the loops below need no special formula at the edges.
    const std::vector<std::uint8_t> blank(w * 4, 0);
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint8_t* cur = image.data() + y * w * 4;
        const std::uint8_t* up = y ? cur - w * 4 : blank.data();
        std::uint8_t* out = rows.get() + stride * y;
        *out++ = filterByte(filter);
        // The buffer was allocated without being cleared, so each filter has to write all three
        // bytes of every pixel.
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
                // Differences wrap modulo 256: 10 - 20 is stored as 246, and the decoder's 246 +
                // 20 wraps back to 10. The neighbour is the unfiltered pixel from the image, which
                // is what the decoder has rebuilt by then.
                out[0] = std::uint8_t(cur[0] - left[0]);
                out[1] = std::uint8_t(cur[1] - left[1]);
                out[2] = std::uint8_t(cur[2] - left[2]);
            }
            break;
        case Image::PngFilter::Up:
            for (std::size_t x = 0; x < w; ++x, out += 3, cur += 4, up += 4) {
                // The same wrapping difference against the pixel above; where two rows are equal
                // this gives runs of zeros, which deflate well.
                out[0] = std::uint8_t(cur[0] - up[0]);
                out[1] = std::uint8_t(cur[1] - up[1]);
                out[2] = std::uint8_t(cur[2] - up[2]);
            }
            break;
        }
    }
    return rows;
}

// Appends to `out`, which the caller has emptied. The filtered rows are compressed in one call and
// wrapped in the PNG signature and three chunks.
bool encodeRgbPng(const Image& image, std::vector<std::uint8_t>& out, int level,
                  Image::PngFilter filter)
{
    std::size_t rowBytes = 0;
    const std::unique_ptr<std::uint8_t[]> rows = filteredRows(image, filter, rowBytes);
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
    if (!compressor)
        return false;
    // The worst-case size for this many input bytes, so the compressed stream always fits the
    // buffer allocated from it.
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor, rowBytes);
    std::unique_ptr<std::uint8_t[]> deflated(new std::uint8_t[bound]);
    const std::size_t size = libdeflate_zlib_compress(compressor, rows.get(), rowBytes,
                                                      deflated.get(), bound);
    libdeflate_free_compressor(compressor);
    // The compressor reports failure as size 0; nothing has been added to `out` yet.
    if (size == 0)
        return false;

    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Room for everything around the compressed data: signature 8, IHDR 25, IDAT framing 12 and
    // IEND 12 make 57 bytes, within the 64.
    out.reserve(size + 64);
    out.insert(out.end(), kSignature, kSignature + 8);
    std::vector<std::uint8_t> header;
    putBigEndian(header, std::uint32_t(image.width()));
    putBigEndian(header, std::uint32_t(image.height()));
    // 8 bits a channel, colour type 2 (RGB), deflate, adaptive filtering, no interlace.
    const std::uint8_t rest[5] = {8, 2, 0, 0, 0};
    // With the two 4-byte sizes this makes the 13 bytes an IHDR must hold.
    header.insert(header.end(), rest, rest + 5);
    putChunk(out, "IHDR", header.data(), header.size());
    putChunk(out, "IDAT", deflated.get(), size);
    putChunk(out, "IEND", nullptr, 0);
    return true;
}
#elif defined(ENGINE_HAVE_SPNG)
// The same job through libspng, which does the filtering, compressing and chunk writing itself
// from packed RGB rows.
bool encodeRgbPng(const Image& image, std::vector<std::uint8_t>& out, int level,
                  Image::PngFilter filter)
{
    const std::vector<std::uint8_t> rgb = toRgb(image);
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    if (!ctx)
        return false;
    // Without a file or stream to write to, the encoder collects the PNG in memory, to be fetched
    // below.
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, level);
    spng_set_option(ctx, SPNG_FILTER_CHOICE,
                    filter == Image::PngFilter::Sub  ? SPNG_FILTER_CHOICE_SUB
                    : filter == Image::PngFilter::Up ? SPNG_FILTER_CHOICE_UP
                                                     : SPNG_FILTER_CHOICE_NONE);
    spng_ihdr ihdr{};
    ihdr.width = std::uint32_t(image.width());
    ihdr.height = std::uint32_t(image.height());
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    // The header has to be set before the pixels are encoded, and a refused header skips the
    // encoding. SPNG_FMT_PNG says the rows are already in the layout the header describes.
    bool ok = spng_set_ihdr(ctx, &ihdr) == 0
              && spng_encode_image(ctx, rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE)
                     == 0;
    if (ok) {
        std::size_t size = 0;
        int error = 0;
        void* buffer = spng_get_png_buffer(ctx, &size, &error);
        ok = buffer && error == 0;
        if (ok)
            out.assign(static_cast<std::uint8_t*>(buffer), static_cast<std::uint8_t*>(buffer) + size);
        // Fetching the buffer hands it to the caller, so it is freed here and not with the
        // context; freeing null does nothing.
        std::free(buffer);
    }
    spng_ctx_free(ctx);
    return ok;
}
#else
void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    // The pointer given to png_set_write_fn, which is the output vector of encodeRgbPng.
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

bool encodeRgbPng(const Image& image, std::vector<std::uint8_t>& out, int level,
                  Image::PngFilter filter)
{
    // Built before setjmp, so a jump back on an error does not skip the vector's construction or
    // destructor.
    const std::vector<std::uint8_t> rgb = toRgb(image);
    const int w = image.width();
    const int h = image.height();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // A libpng error in any call below jumps back to this line, where setjmp then returns
    // non-zero, and the structures are freed before false is returned.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_compression_level(png, level);
    png_set_filter(png, PNG_FILTER_TYPE_BASE,
                   filter == Image::PngFilter::Sub  ? PNG_FILTER_SUB
                   : filter == Image::PngFilter::Up ? PNG_FILTER_UP
                                                    : PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
        png_write_row(png, rgb.data() + std::size_t(y) * std::size_t(w) * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
#endif

} // namespace

// A negative size counts as 0. The buffer is sized from the clamped members, so they must be
// declared before m_pixels. Pixels start as transparent black; a 2x3 picture takes 24 bytes.
Image::Image(int width, int height)
    : m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0),
      m_pixels(std::size_t(m_width) * std::size_t(m_height) * 4, 0)
{
}

// Packs red into the highest byte and alpha into the lowest: opaque red is 0xFF0000FF. A point
// outside the picture gives 0, the same as a transparent black pixel.
std::uint32_t Image::pixelRGBA(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    const std::uint8_t* p = m_pixels.data() + (std::size_t(y) * std::size_t(m_width) + x) * 4;
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8)
           | p[3];
}

bool Image::encodePngRGB(const Image& image, std::vector<std::uint8_t>& out)
{
    return encodePngRGB(image, out, kLevel, kFilter);
}

bool Image::encodePngRGB(const Image& image, std::vector<std::uint8_t>& out, int level,
                         PngFilter filter)
{
    // The encoders may append, so old content goes first; an empty picture, which PNG cannot hold,
    // therefore leaves `out` empty.
    out.clear();
    if (image.width() <= 0 || image.height() <= 0)
        return false;
    return encodeRgbPng(image, out, level, filter);
}

bool Image::saveToFile(const std::string& path) const
{
    std::vector<std::uint8_t> png;
    // The whole PNG is made in memory before the file is touched, so a failed encoding leaves an
    // earlier file as it was.
    if (!encodePngRGB(*this, png)) {
        log("engine: could not encode the picture \"%s\"", path.c_str());
        return false;
    }
    // The file utilities log the one line of a failed write themselves.
    return FileUtils::shared()->writeFileAtomically(path, png.data(), png.size());
}

// Opens `path` as given, without the search folders.
bool Image::loadFromFile(const std::string& path)
{
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&reader, path.c_str()))
        return false;
    // Asks libpng to convert whatever the file holds to 8-bit RGBA. It must be set before
    // PNG_IMAGE_SIZE, which works out the buffer size from the format.
    reader.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(reader));
    // A row stride of 0 means tightly packed rows, the layout pixelRGBA expects; no background
    // colour is needed because alpha is kept.
    if (!png_image_finish_read(&reader, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&reader);
        return false;
    }
    // The members change only after the whole file has been decoded, so a failed load leaves the
    // earlier picture and its size in place.
    m_width = int(reader.width);
    m_height = int(reader.height);
    m_pixels = std::move(pixels);
    return true;
}

} // namespace engine
