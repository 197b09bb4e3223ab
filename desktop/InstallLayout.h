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

    // The user's folders, by the XDG base directory rules: only an absolute
    // value of a variable counts (a relative one, or a literal "~/...", is
    // ignored as the rules say), so no default ever lands in the working folder.
    // The writable folder: "<data home>/dressup/dressup/", made when
    // missing, where <data home> is $XDG_DATA_HOME, else $HOME/.local/share.
    // "" with `error` saying where nothing could be made or written.
    static std::string dataFolder(std::string& error);
    // The user's pictures folder: $XDG_PICTURES_DIR, else the one named in
    // user-dirs.dirs, else $HOME/Pictures; "" when there is no home.
    static std::string picturesFolder();

private:
    // "<runner's folder>/../share/games/dressup" when it exists, else "".
    static std::string installedData();
};

} // namespace desktop
