// The languages the game speaks, and the choice of one from a locale or
// language tag. To add a language: a table file beside the others (every
// key of Text, in order; the compiler checks it), and a row here.
#pragma once

#include "design/texts/Chinese.h"
#include "design/texts/Dutch.h"
#include "design/texts/English.h"
#include "design/texts/French.h"
#include "design/texts/German.h"
#include "design/texts/Italian.h"
#include "design/texts/Polish.h"
#include "design/texts/Portuguese.h"
#include "design/texts/Spanish.h"
#include "design/texts/Text.h"
#include "design/texts/Turkish.h"

#include <array>
#include <span>
#include <string_view>

namespace design::texts {

// One language: its code (ISO 639-1, the name of its picture folder
// "lang/<code>/"), its own name, its table, and whether its script needs a
// font beyond DejaVu Sans (Chinese characters).
struct Language {
    const char* code;
    const char* name;
    std::span<const Entry> table;
    bool ideographic = false;

    // The text of `key` in this language.
    constexpr const char* operator[](Text key) const { return table[static_cast<std::size_t>(key)].text; }
    constexpr bool isEnglish() const { return code[0] == 'e' && code[1] == 'n' && code[2] == '\0'; }
};

// Every language; English first, the language of the common picture folder
// and of every choice that names none of the others.
inline constexpr std::array<Language, 10> kLanguages = {{
    {"en", "English", kEnglish},
    {"de", "Deutsch", kGerman},
    {"fr", "Français", kFrench},
    {"es", "Español", kSpanish},
    {"it", "Italiano", kItalian},
    {"pt", "Português", kPortuguese},
    {"nl", "Nederlands", kDutch},
    {"pl", "Polski", kPolish},
    {"tr", "Türkçe", kTurkish},
    {"zh", "简体中文", kChinese, true},
}};

inline constexpr const Language& kEnglishLanguage = kLanguages[0];

// The language a locale or language tag names, by its language part:
// "pt_BR.UTF-8", "de-DE", "zh-Hans-CN", "fr@euro" and "DE" all name theirs.
// Null for a tag naming no language here ("ja_JP", "C", "POSIX", "").
constexpr const Language* languageOfTag(std::string_view tag)
{
    const std::size_t end = tag.find_first_of("_-.@");
    const std::string_view part = tag.substr(0, end);
    if (part.size() < 2 || part.size() > 3)
        return nullptr;
    for (const Language& language : kLanguages) {
        const std::string_view code = language.code;
        if (code.size() != part.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < code.size(); ++i) {
            const char c = part[i] >= 'A' && part[i] <= 'Z' ? static_cast<char>(part[i] - 'A' + 'a') : part[i];
            same = same && c == code[i];
        }
        if (same)
            return &language;
    }
    return nullptr;
}

// The language named by `tag`, else English.
constexpr const Language& languageOr(std::string_view tag)
{
    const Language* language = languageOfTag(tag);
    return language ? *language : kEnglishLanguage;
}

} // namespace design::texts
