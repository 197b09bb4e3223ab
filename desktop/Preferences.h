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

    // The smallest window the game opens: its design size.
    static constexpr int kMinimumWidth = 480;
    static constexpr int kMinimumHeight = 320;
    // The largest side a window may have where the display's area is unknown.
    static constexpr int kMaximumSide = 16384;

    // How a window opens: its size, maximised, fullscreen.
    struct WindowStart {
        int width;
        int height;
        bool maximized;
        bool fullscreen;
    };
    // The start for a command line asking width x height (`sizeGiven`: the
    // player named it, and for this run it wins over the remembered size,
    // maximised and fullscreen state). A remembered or default size is
    // clamped to at least kMinimumWidth x kMinimumHeight and at most the
    // display's usable area, usableWidth x usableHeight (each 0 or less when
    // unknown: then kMaximumSide), the usable area winning on a display
    // smaller than the minimum.
    WindowStart windowStart(int width, int height, bool sizeGiven, int usableWidth, int usableHeight) const;

    // The values in `path`; defaults for whatever it lacks. Only a regular
    // file of at most 64 KiB is read, and never waited on (a named pipe, or
    // a file far larger, reads as no file).
    static Preferences load(const std::string& path);
    // Writes every value to `path` (through a temporary, so a crash never
    // leaves half a file, and a failed write leaves no temporary behind);
    // false when it cannot be written.
    bool save(const std::string& path) const;
};

} // namespace desktop
