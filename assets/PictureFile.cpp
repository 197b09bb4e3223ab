// Picture files of the generator: unpremultiplied RGBA encoded as lossless
// WebP beside cairo's PNG, the smaller kept.
#include "PictureFile.h"

#include <webp/decode.h>
#include <webp/encode.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace assetgen {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The surface as straight RGBA rows, unpremultiplied with the rounding of
// cairo's PNG writer, so both forms decode to the same bytes.
Bytes straightRgba(cairo_surface_t* surface) {
    // Drawing still pending in cairo must reach the surface's memory before its pixels are read
    // directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // RGB24 leaves the top byte of each pixel undefined, so alpha is taken as 255 there instead of
    // being read.
    const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Bytes rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    std::uint8_t* out = rgba.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, out += 4) {
            std::uint32_t p;
            // The pixel is copied as one native-endian word, so the shifts below find alpha, red,
            // green and blue on either byte order. Rows start at multiples of the stride, which
            // may exceed w * 4.
            std::memcpy(&p, data + static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x) * 4, 4);
            const std::uint32_t a = opaque ? 255 : p >> 24;
            if (a == 0) continue;  // already 0,0,0,0
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t v = (p >> (16 - 8 * c)) & 0xff;
                // Adding a / 2 rounds the division to nearest: with alpha 128, a stored 64 becomes
                // (64 * 255 + 64) / 128 = 128.
                out[c] = static_cast<std::uint8_t>(opaque ? v : (v * 255 + a / 2) / a);
            }
            out[3] = static_cast<std::uint8_t>(a);
        }
    return rgba;
}

// Cairo delivers the PNG in several pieces, so each call appends to the same buffer.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

bool writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, and flushing before the test
    // brings out errors still held in the buffer.
    return static_cast<bool>(out.flush());
}

}  // namespace

std::vector<std::uint8_t> encodeWebp(cairo_surface_t* surface, int effort) {
    const Bytes rgba = straightRgba(surface);
    WebPConfig config;
    // An effort outside 0 to 9 makes the preset fail, which gives an empty result.
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, effort)) return {};
    config.exact = 1;
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return {};
    // Set before the import so that the pixels are kept as ARGB; converting them to YUV would lose
    // colour.
    picture.use_argb = 1;
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool ok = WebPPictureImportRGBA(&picture, rgba.data(), picture.width * 4) && WebPEncode(&config, &picture);
    WebPPictureFree(&picture);
    Bytes out;
    // The writer owns its memory, so the bytes are copied out before it is cleared; after a
    // failure the result stays empty.
    if (ok) out.assign(writer.mem, writer.mem + writer.size);
    WebPMemoryWriterClear(&writer);
    return out;
}

bool writePicture(cairo_surface_t* surface, const std::string& path, PictureForm form) {
    Bytes png;
    const Bytes webp = form == PictureForm::PngOnly ? Bytes{} : encodeWebp(surface);
    // An empty WebP is an error only when that form was asked for; under PngOnly it is expected.
    if ((form != PictureForm::PngOnly && webp.empty()) ||
        cairo_surface_write_to_png_stream(surface, appendBytes, &png) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot encode %s\n", path.c_str());
        return false;
    }
    // On equal sizes the PNG is kept.
    if (!writeFile(path, !webp.empty() && webp.size() < png.size() ? webp : png)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

cairo_surface_t* readPicture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(in), {}};
    int w = 0, h = 0;
    // A RIFF header holds its tag in bytes 0 to 3 and the form type in bytes 8 to 11. Anything
    // else, including a missing file read as no bytes, goes to cairo's PNG reader, which reports
    // failure through the surface's status.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WEBP", 4) != 0)
        return cairo_image_surface_create_from_png(path.c_str());
    std::uint8_t* rgba = WebPDecodeRGBA(bytes.data(), bytes.size(), &w, &h);
    if (!rgba) return cairo_image_surface_create(CAIRO_FORMAT_INVALID, 0, 0);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = rgba + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            // Premultiplies with rounding to nearest, the reverse of straightRgba: colour 128 at
            // alpha 128 gives (16384 + 127) / 255 = 64.
            auto pre = [&](int c) { return (static_cast<std::uint32_t>(p[c]) * p[3] + 127) / 255; };
            const std::uint32_t argb = static_cast<std::uint32_t>(p[3]) << 24 | pre(0) << 16 | pre(1) << 8 | pre(2);
            std::memcpy(data + static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x) * 4, &argb, 4);
        }
    WebPFree(rgba);
    // The pixels were written without cairo's knowledge, so it is told to drop anything it cached
    // of them.
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace assetgen
