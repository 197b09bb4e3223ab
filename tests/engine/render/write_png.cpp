// Writes a 64 x 48 picture with the engine's PNG writer (for pngcheck).
#include "engine/render/Image.h"

#include <cstdio>

// Builds a picture whose colours and alpha all vary from pixel to pixel and saves it to the path
// given.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s out.png\n", argv[0]);
        return 2;
    }
    engine::Image image(64, 48);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            std::uint8_t* p = image.data() + (y * image.width() + x) * 4;
            p[0] = std::uint8_t(x * 4);
            p[1] = std::uint8_t(y * 5);
            // The largest values are 252, 235, 189 and 191, so no channel wraps round a byte.
            p[2] = std::uint8_t((x ^ y) * 3);
            p[3] = std::uint8_t(128 + x);
        }
    }
    return image.saveToFile(argv[1]) ? 0 : 1;
}
