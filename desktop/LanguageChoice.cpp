#include "desktop/LanguageChoice.h"

#include <cstdlib>

namespace desktop {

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

const char* LanguageChoice::processEnvironment(const char* name)
{
    return std::getenv(name);
}

} // namespace desktop
