// Fuzz target: the picture loader (PNG or WebP bytes to RGBA pixels). Any input must
// decode whole or be refused, never crash, read out of bounds, or give a
// picture larger than the engine allows.
#include "engine/render/Image.h"
#include "engine/services/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::Image image;
    if (!image.loadFromBytes(data, size, "fuzz.png")) {
        if (image.width() != 0 || image.height() != 0) std::abort(); // refused yet changed
        return 0;
    }
    if (image.width() <= 0 || image.height() <= 0 || image.width() > engine::Image::kMaxSide ||
        image.height() > engine::Image::kMaxSide)
        std::abort();
    // Every pixel is there: touch the last one.
    volatile std::uint32_t last = image.pixelRGBA(image.width() - 1, image.height() - 1);
    (void)last;
    return 0;
}
