// The language of a desktop run: the one the parents or the command line
// name, else the user's locale.
#pragma once

#include "design/texts/Languages.h"

#include <functional>
#include <string>
#include <string_view>

namespace desktop {

class LanguageChoice {
public:
    // Looks a variable of the environment up: its value, or null when unset.
    using Environment = std::function<const char*(const char*)>;

    // The locale that decides the messages' language: the first of LC_ALL,
    // LC_MESSAGES and LANG that is set and not empty (as the C library
    // chooses it); "" when none is.
    static std::string_view messagesLocale(const Environment& environment);

    // The language named by `chosen` (--lang or the parents' "lang"), or by
    // the environment's locale when `chosen` is empty. A choice naming no
    // language of the game gives English and, for `chosen`, one line for
    // the player in `note` (a locale's own language is nobody's mistake).
    static const design::texts::Language& choose(const std::string& chosen, const Environment& environment,
                                                 std::string& note);

    // The font file of the runner's own overlays (notices, the grown-up's
    // question) for `language`: DejaVu Sans, or for Chinese the font
    // fontconfig named when the build was configured, where there is one.
    static const char* overlayFont(const design::texts::Language& language);

    // The process's own environment.
    static const char* processEnvironment(const char* name);
};

} // namespace desktop
