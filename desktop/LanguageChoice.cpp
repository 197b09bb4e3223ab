/*
 * Settles the language from a named tag, or from the environment's locale when the tag is empty,
 * and picks the overlay font that language needs.
 */
#include "desktop/LanguageChoice.h"

#include <sys/stat.h>

#include <cstdlib>

#ifndef DRESSUP_NOTICE_FONT
#define DRESSUP_NOTICE_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace desktop {

// The view points into the storage the lookup returned, so it must be used before that variable
// changes. With LC_ALL empty, LC_MESSAGES unset and LANG "de_DE.UTF-8" the result is
// "de_DE.UTF-8".
std::string_view LanguageChoice::messagesLocale(const Environment& environment)
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(name);
        if (value && *value)
            return value;
    }
    return {};
}

const design::texts::Language& LanguageChoice::choose(const std::string& chosen, const Environment& environment,
                                                      std::string& note)
{
    note.clear();
    if (chosen.empty())
        return design::texts::languageOr(messagesLocale(environment));
    const design::texts::Language* language = design::texts::languageOfTag(chosen);
    if (language)
        return *language;
    note = "the game has no texts in '" + chosen + "': it speaks English";
    return design::texts::kEnglishLanguage;
}

const char* LanguageChoice::overlayFont(const design::texts::Language& language)
{
#ifdef DRESSUP_FALLBACK_FONT
    // The path is fixed at build time, so the file is looked for again at run time; without it the
    // notice font serves.
    struct stat info {};
    if (language.ideographic && ::stat(DRESSUP_FALLBACK_FONT, &info) == 0)
        return DRESSUP_FALLBACK_FONT;
#else
    (void)language;
#endif
    return DRESSUP_NOTICE_FONT;
}

const char* LanguageChoice::processEnvironment(const char* name)
{
    return std::getenv(name);
}

} // namespace desktop
