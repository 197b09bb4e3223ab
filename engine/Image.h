// Pixels in memory, and PNG files.
#pragma once

#include <cstdint>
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

    // Writes the image as PNG, 8-bit RGB without alpha, atomically (a
    // temporary file in the same folder, fsync'ed, renamed over `path`, the
    // folder fsync'ed): a reader never sees half a file, and a failed write
    // leaves any earlier file whole. Returns false on failure (logged once).
    bool saveToFile(const std::string& path) const;

    // Decodes a PNG file (any bit depth, converted to RGBA8). False on failure.
    bool loadFromFile(const std::string& path);

    // PNG encoding alone (RGB, the fast settings the engine uses), for benchmarks.
    static bool encodePngRGB(const Image& image, std::vector<std::uint8_t>& out);

    // The same with chosen settings (the benchmark compares them): the
    // filter on every row and the compression level of the deflate coder
    // (1 fastest; libdeflate 1..12 when built with it, else zlib 1..9).
    enum class PngFilter { None, Sub, Up };
    static bool encodePngRGB(const Image& image, std::vector<std::uint8_t>& out, int level,
                             PngFilter filter);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
};

} // namespace engine
