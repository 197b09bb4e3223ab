// png_compare: how far two PNG pictures of one size are apart.
//
//   png_compare A.png B.png TOLERANCE
//
// Prints how many pixels differ and by how much at most in one channel
// (red, green, blue or alpha, 0..255). Exit 0 when no channel differs by
// more than TOLERANCE, 1 when one does or the sizes differ, 2 when a file
// cannot be read as PNG.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Picture {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<png_byte> rgba;
};

bool load(const char* path, Picture& picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        std::fprintf(stderr, "png_compare: %s: %s\n", path, image.message);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "png_compare: %s: %s\n", path, image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: png_compare A.png B.png TOLERANCE\n");
        return 2;
    }
    const int tolerance = std::atoi(argv[3]);
    Picture a;
    Picture b;
    if (!load(argv[1], a) || !load(argv[2], b))
        return 2;
    if (a.width != b.width || a.height != b.height) {
        std::printf("sizes differ: %ux%u and %ux%u\n", unsigned(a.width), unsigned(a.height),
                    unsigned(b.width), unsigned(b.height));
        return 1;
    }
    std::size_t differing = 0;
    int largest = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int pixelLargest = 0;
        for (std::size_t c = 0; c < 4; ++c)
            pixelLargest = std::max(pixelLargest, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        differing += pixelLargest > 0;
        largest = std::max(largest, pixelLargest);
    }
    std::printf("%zu of %zu pixels differ, by at most %d a channel\n", differing, a.rgba.size() / 4,
                largest);
    return largest <= tolerance ? 0 : 1;
}
