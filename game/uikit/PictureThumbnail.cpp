/*
 * Makes and finds the reduced copy of a saved picture. Its path follows from the picture's path
 * alone, so saving and the gallery agree on it without shared state. The gallery tries the copy on
 * disk first, then rebuilds it from the picture, then falls back to the picture itself; a path is
 * returned only once its file has loaded into the texture cache.
 */
#include "uikit/PictureThumbnail.h"

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view kPictureSuffix = ".png";
constexpr std::string_view kThumbnailSuffix = ".thumb.png";

bool endsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// True when the thumbnail is there and was written no earlier than its
// picture (a picture saved again under its number makes it stale).
bool isFresh(const std::string& thumbnail, const std::string& picture)
{
    namespace fs = std::filesystem;
    // With an error_code a missing file is reported instead of thrown, so a missing thumbnail
    // simply counts as stale.
    std::error_code error;
    const fs::file_time_type made = fs::last_write_time(thumbnail, error);
    if (error) return false;
    const fs::file_time_type saved = fs::last_write_time(picture, error);
    return !error && made >= saved;
}

// The thumbnail's texture, decoded into the cache; false when it will not load.
bool loads(const std::string& file)
{
    return engine::TextureCache::shared()->addImageIfReadable(file) != nullptr;
}

} // namespace

// Both divisions round up and the largest factor wins, so neither limit is exceeded: 3840 x 2160
// gives max(4, 8, 7) = 8, while 800 x 480 gives max(4, 2, 2) = 4.
int PictureThumbnail::reductionFor(int w, int h)
{
    const auto atLeast = [](int side, int most) { return (side + most - 1) / most; };
    return std::max({kReduction, atLeast(w, kMaxWidth), atLeast(h, kMaxHeight)});
}

std::string PictureThumbnail::pathFor(const std::string& picture)
{
    const std::string_view stem =
        endsWith(picture, kPictureSuffix) ? std::string_view(picture).substr(0, picture.size() - kPictureSuffix.size())
                                          : std::string_view(picture);
    return std::string(stem) + std::string(kThumbnailSuffix);
}

bool PictureThumbnail::isThumbnailName(const std::string& name)
{
    if (name.size() <= kThumbnailSuffix.size() || !endsWith(name, kThumbnailSuffix)) return false;
    // The first non-digit must be the dot that starts the suffix: for "12.thumb.png" both sides
    // are 2, while "a1.thumb.png" gives 0 against 2.
    return name.find_first_not_of("0123456789") == name.size() - kThumbnailSuffix.size();
}

bool PictureThumbnail::write(const engine::Image& image, const std::string& picture)
{
    const std::string thumbnail = pathFor(picture);
    if (!image.reducedBy(reductionFor(image.width(), image.height())).saveToFile(thumbnail)) return false;
    // A cached texture of an older thumbnail takes the new pixels.
    engine::TextureCache::shared()->reloadTexture(thumbnail);
    return true;
}

std::string PictureThumbnail::forGallery(const std::string& picture)
{
    const std::string thumbnail = pathFor(picture);
    std::error_code error;
    if (!std::filesystem::is_regular_file(picture, error)) return "";
    if (isFresh(thumbnail, picture) && loads(thumbnail)) return thumbnail;
    engine::Image image;
    if (!image.loadFromFile(picture)) return "";
    if (write(image, picture) && loads(thumbnail)) return thumbnail;
    return loads(picture) ? picture : "";
}
