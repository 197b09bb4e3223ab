// The language of a run: the locale variables in the C library's order, a
// locale's language part, and an explicit choice over all of them.
#include "desktop/LanguageChoice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using desktop::LanguageChoice;

namespace {

struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* chosen;
    const char* expected;
};

// nullptr: the variable is unset.
const LocaleCase kCases[] = {
    {nullptr, nullptr, nullptr, "", "en"},
    {nullptr, nullptr, "de_DE.UTF-8", "", "de"},
    {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "", "fr"},
    {"es_ES.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "", "es"},
    // An empty variable is as unset.
    {"", "", "it_IT.UTF-8", "", "it"},
    {nullptr, "", "pt_BR.UTF-8", "", "pt"},
    {nullptr, nullptr, "nl_BE@euro", "", "nl"},
    {nullptr, nullptr, "pl_PL", "", "pl"},
    {nullptr, nullptr, "tr_TR.ISO-8859-9", "", "tr"},
    {nullptr, nullptr, "zh_CN.UTF-8", "", "zh"},
    // The first set variable decides, even when it names a language the game lacks.
    {"ja_JP.UTF-8", nullptr, "de_DE.UTF-8", "", "en"},
    {"C", nullptr, "de_DE.UTF-8", "", "en"},
    {nullptr, "POSIX", "fr_FR", "", "en"},
    // Not a language that merely starts like one.
    {nullptr, nullptr, "den_DK", "", "en"},
    // --lang or the parents' file win over the locale.
    {"fr_FR.UTF-8", nullptr, nullptr, "de", "de"},
    {nullptr, nullptr, "de_DE", "pt_BR", "pt"},
    {nullptr, nullptr, "de_DE", "zh-Hans", "zh"},
    {nullptr, nullptr, "de_DE", "TR", "tr"},
};

TEST(LanguageChoice, TheLocaleVariablesAndTheChoiceDecideInOrder)
{
    for (const LocaleCase& c : kCases) {
        const std::map<std::string, const char*> values = {
            {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
        auto environment = [&values](const char* name) -> const char* {
            auto it = values.find(name);
            return it == values.end() ? nullptr : it->second;
        };
        std::string note;
        const auto& language = LanguageChoice::choose(c.chosen, environment, note);
        EXPECT_STREQ(c.expected, language.code)
            << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)") << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "(unset)")
            << " LANG=" << (c.lang ? c.lang : "(unset)") << " chosen=" << c.chosen;
        EXPECT_EQ("", note) << c.chosen;
    }
}

TEST(LanguageChoice, AChosenLanguageTheGameLacksIsEnglishWithANote)
{
    auto environment = [](const char*) -> const char* { return "de_DE.UTF-8"; };
    std::string note;
    EXPECT_STREQ("en", LanguageChoice::choose("ja", environment, note).code);
    EXPECT_NE(std::string::npos, note.find("'ja'")) << note;
}

} // namespace
