#include "desktop/Preferences.h"

#include "engine/services/FileUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sstream>

namespace desktop {

namespace {

// The file is a few lines; one far larger is damage, and is not read at all.
constexpr std::size_t kLargestFile = 64 * 1024;

// Window coordinates and sizes a desktop can have; anything else is damage.
constexpr int kLimit = 1 << 16;

std::optional<int> parseInt(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || value <= -kLimit || value >= kLimit)
        return std::nullopt;
    return value;
}

std::optional<bool> parseFlag(const std::string& text)
{
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    return std::nullopt;
}

// One "key value" line into the preferences; unknown keys are ignored.
void apply(Preferences& prefs, const std::string& key, const std::string& value)
{
    struct IntField {
        const char* key;
        std::optional<int> Preferences::*field;
        int minimum;
    };
    static constexpr IntField kInts[] = {
        {"x", &Preferences::x, -kLimit},
        {"y", &Preferences::y, -kLimit},
        {"width", &Preferences::width, 1},
        {"height", &Preferences::height, 1},
    };
    struct FlagField {
        const char* key;
        bool Preferences::*field;
    };
    static constexpr FlagField kFlags[] = {
        {"fullscreen", &Preferences::fullscreen},
        {"maximized", &Preferences::maximized},
        {"muted", &Preferences::muted},
    };
    for (const IntField& entry : kInts) {
        if (key == entry.key) {
            if (auto number = parseInt(value); number && *number >= entry.minimum)
                prefs.*entry.field = number;
        }
    }
    for (const FlagField& entry : kFlags) {
        if (key == entry.key) {
            if (auto flag = parseFlag(value))
                prefs.*entry.field = *flag;
        }
    }
}

int clampSide(int side, int minimum, int usable)
{
    const int maximum = usable > 0 ? usable : Preferences::kMaximumSide;
    return std::min(std::max(side, minimum), maximum);
}

} // namespace

Preferences::WindowStart Preferences::windowStart(int width, int height, bool sizeGiven, int usableWidth,
                                                  int usableHeight) const
{
    if (sizeGiven)
        return {width, height, false, false};
    if (this->width && this->height) {
        width = *this->width;
        height = *this->height;
    }
    return {clampSide(width, kMinimumWidth, usableWidth), clampSide(height, kMinimumHeight, usableHeight),
            maximized, fullscreen};
}

Preferences Preferences::load(const std::string& path)
{
    Preferences prefs;
    // Only a regular file, opened without blocking: a named pipe or a device
    // in its place reads as no file at all.
    const auto bytes = engine::FileUtils::readRegularFile(path, kLargestFile);
    std::istringstream in(bytes ? std::string(bytes->begin(), bytes->end()) : std::string());
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        std::string value;
        if (words >> key >> value)
            apply(prefs, key, value);
    }
    // A size is only of use whole.
    if (!prefs.width || !prefs.height)
        prefs.width = prefs.height = std::nullopt;
    if (!prefs.x || !prefs.y)
        prefs.x = prefs.y = std::nullopt;
    return prefs;
}

bool Preferences::save(const std::string& path) const
{
    std::ostringstream text;
    auto number = [&text](const char* key, const std::optional<int>& value) {
        if (value)
            text << key << ' ' << *value << '\n';
    };
    number("x", x);
    number("y", y);
    number("width", width);
    number("height", height);
    text << "fullscreen " << (fullscreen ? "yes" : "no") << '\n';
    text << "maximized " << (maximized ? "yes" : "no") << '\n';
    text << "muted " << (muted ? "yes" : "no") << '\n';

    // A fresh temporary of its own (never an odd file of that name), removed
    // again when the rename fails, say over a folder named like the file.
    const std::string bytes = text.str();
    return engine::FileUtils::shared()->writeFileAtomically(
        path, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

} // namespace desktop
