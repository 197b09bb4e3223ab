// Pixels in memory, PNG files, and WebP pictures read back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 image, rows top first, tightly packed (width * 4 bytes a row).
class Image {
public:
    Image() = default;
    Image(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::uint8_t* data() { return m_pixels.data(); }
    const std::uint8_t* data() const { return m_pixels.data(); }
    // RGBA of pixel (x, y), y counted from the top.
    std::uint32_t pixelRGBA(int x, int y) const;

    // The image made `factor` times smaller each way (sides rounded up):
    // every pixel the mean of its factor x factor block, the blocks on the
    // right and bottom edges cut short. A factor below 2 gives a copy.
    Image reducedBy(int factor) const;

    // Writes the image as PNG, 8-bit RGB without alpha, atomically (a
    // temporary file in the same folder, fsync'ed, renamed over `path`, the
    // folder fsync'ed): a reader never sees half a file, and a failed write
    // leaves any earlier file whole. Returns false on failure (logged once).
    bool saveToFile(const std::string& path) const;

    // The largest width or height a picture may have to be decoded.
    static constexpr int kMaxSide = 8192;

    // Decodes a picture file: PNG (any bit depth, converted to RGBA8) or
    // lossless or lossy WebP, told apart by the file's first bytes, never by
    // its name (the generated pictures keep their .png names whatever they
    // hold). False, with the image unchanged, when the file is not a regular
    // file (a named pipe in its place is refused at once, never waited on),
    // cannot be read, is not a whole picture, or claims more than kMaxSide
    // pixels a side (refused from its header, before its pixels are
    // allocated, with one log line naming `path`). Both formats give
    // unpremultiplied RGBA, so a picture reads the same in either.
    bool loadFromFile(const std::string& path);
    // The same from PNG bytes in memory; `name` names them in the log line.
    bool loadFromPng(const std::uint8_t* bytes, std::size_t size, const std::string& name);
    // The same from WebP bytes in memory.
    bool loadFromWebp(const std::uint8_t* bytes, std::size_t size, const std::string& name);
    // PNG or WebP bytes in memory, told apart as loadFromFile does.
    bool loadFromBytes(const std::uint8_t* bytes, std::size_t size, const std::string& name);
    // Whether the bytes start as a WebP file does (RIFF, a size, WEBP).
    static bool isWebp(const std::uint8_t* bytes, std::size_t size);

    // How decoded pixels are laid out: RGBA bytes, or one native 32-bit
    // word a pixel holding 0xAARRGGBB (the textures' ARGB8888).
    enum class Layout { Rgba, Argb32 };
    // Where a decode writes: given the picture's size once its header has
    // passed the checks, the memory for its rows (width * 4 bytes each,
    // packed), or null to refuse the picture.
    using Destination = std::function<std::uint8_t*(int width, int height)>;
    // Decodes the file at `path` as loadFromFile does, straight into the
    // memory `into` gives, in `layout`; the same checks refuse the same
    // files. `quiet` leaves out the log line of a refused size (a decode on
    // a worker thread, repeated on the drawing thread when it fails). Safe
    // on any thread. `translucent`, when given, is set when some pixel's
    // alpha is below 255.
    static bool decodeFile(const std::string& path, Layout layout, const Destination& into, bool quiet = false,
                           bool* translucent = nullptr);

    // PNG encoding alone (RGB, the fast settings the engine uses), for benchmarks.
    static bool encodePngRGB(const Image& image, std::vector<std::uint8_t>& out);

    // The same with chosen settings (the benchmark compares them): the
    // filter on every row and the compression level of the deflate coder
    // (libdeflate's levels, 1 fastest to 12).
    enum class PngFilter { None, Sub, Up };
    static bool encodePngRGB(const Image& image, std::vector<std::uint8_t>& out, int level,
                             PngFilter filter);

private:
    // A destination that resizes this image's pixels.
    Destination ownPixels();
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
};

} // namespace engine
