#include "bridge/PictureCount.h"

#include "design/Design.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kKey = kPictureKey;

bool trusted(engine::Settings& settings, int value)
{
    if (value < 0 || value > PictureCount::kMaxCount) return false;
    // A store that had to start empty has lost the count, not found it to be 0.
    return settings.hasKey(kKey) || !settings.fileWasMovedAside();
}

// The number k of a file named exactly "<k>.png" (as the game writes it), or -1.
int pictureNumber(const std::string& name)
{
    constexpr std::string_view kSuffix = ".png";
    if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) return -1;
    const std::string_view digits(name.data(), name.size() - kSuffix.size());
    if (digits.size() > 1 && digits.front() == '0') return -1;
    int k = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    if (error != std::errc() || end != digits.data() + digits.size() || k < 0) return -1;
    return k;
}

} // namespace

bool PictureCount::isPictureName(const std::string& name)
{
    return pictureNumber(name) >= 0;
}

int PictureCount::recoverFromPictures(const std::string& folder)
{
    int count = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const int k = pictureNumber(it->path().filename().string());
        if (k >= 0 && k < kMaxCount && k + 1 > count) count = k + 1;
    }
    return count;
}

int PictureCount::recoverFromListing()
{
    engine::FileUtils* files = engine::FileUtils::shared();
    // The listing the folder got when it was taken into use; only a name
    // past the largest count needs a listing of its own, for the highest
    // one below it.
    const int highest = files->highestNumberedFile(".png");
    return highest < kMaxCount ? highest + 1 : recoverFromPictures(files->getWritablePath());
}

int PictureCount::current()
{
    engine::Settings* settings = engine::Settings::shared();
    const int value = settings->getIntegerForKey(kKey, 0);
    if (trusted(*settings, value)) return value;
    const int recovered = recoverFromListing();
    engine::log("PictureCount: \"%s\" lost or out of range (%d); %d from the saved pictures", kKey, value,
                recovered);
    settings->setIntegerForKey(kKey, recovered);
    settings->flush();
    return recovered;
}

void PictureCount::countSaved()
{
    const int count = current();
    if (count >= kMaxCount) {
        engine::log("PictureCount: \"%s\" is at its largest, %d; not counted", kKey, count);
        return;
    }
    engine::Settings* settings = engine::Settings::shared();
    settings->setIntegerForKey(kKey, count + 1);
    settings->flush();
}
