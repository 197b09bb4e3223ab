// What the runner remembers between starts in a window: the window's place,
// size and fullscreen state, and whether sound is off.
#pragma once

#include <optional>
#include <string>

namespace desktop {

// Plain values read from and written to a small text file of "key value"
// lines in the writable folder. A missing or damaged file, or a bad line,
// leaves the affected values at their defaults: a start never fails on it.
struct Preferences {
    // The file's name in the writable folder.
    static constexpr const char* kFileName = "preferences.txt";

    std::optional<int> x;      // window position, desktop pixels; none: centred
    std::optional<int> y;
    std::optional<int> width;  // window size when not fullscreen; none: --size
    std::optional<int> height;
    bool fullscreen = false;
    bool maximized = false;
    bool muted = false;

    // The values in `path`; defaults for whatever it lacks.
    static Preferences load(const std::string& path);
    // Writes every value to `path` (through a temporary, so a crash never
    // leaves half a file); false when it cannot be written.
    bool save(const std::string& path) const;
};

} // namespace desktop
