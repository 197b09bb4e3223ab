// The parents' settings file: what a grown-up chose for the child's game.
#pragma once

#include "desktop/Options.h"

#include <string>
#include <vector>

namespace desktop {

// "parents.conf" beside the preferences in the writable folder: one
// "key value" setting a line, the keys those of the command-line options
// without "--" (Options::applySetting), blank lines and '#' comments
// allowed. The game never writes it.
class ParentsFile {
public:
    static constexpr const char* kFileName = "parents.conf";

    // Applies the settings of the file at `path` to `options`, over their
    // defaults and under what the command line gave. A bad line changes
    // nothing and gives one message naming the file and the line; a missing
    // file gives none. Only a regular file of at most 64 KiB is read, and
    // never waited on.
    static std::vector<std::string> apply(const std::string& path, Options& options);
};

} // namespace desktop
