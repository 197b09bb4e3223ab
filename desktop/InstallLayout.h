// Where the runner finds the files it ships with.
#pragma once

#include <string>

namespace desktop {

// An installed runner (bin/ or games/ beside share/games/dressup/) finds its
// artwork and the host's jar relative to its own file, so it runs from any
// working folder; a runner in the build folder uses the build's own files.
class InstallLayout {
public:
    // The artwork folder.
    static std::string assetFolder();
    // The host's jar.
    static std::string hostJar();

private:
    // "<runner's folder>/../share/games/dressup" when it exists, else "".
    static std::string installedData();
};

} // namespace desktop
