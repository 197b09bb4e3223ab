// The keys of every word the player sees, and a language's table of them.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace design::texts {

// One word or sentence the player sees. A "{1}" or "{2}" in a text is
// filled in by fill() (a number's name, a file name).
enum class Text {
    // painted on buttons
    Done, Save, Mail, Back, Share,
    Body, Eyes, Coat, Hats, Toys, Scene, Scarf, Belts,
    // the animals' names, by game type, and the painted titles
    Cat, Dog, Bear, Rabbit,
    PickCat, PickDog, PickBear, PickRabbit,
    ChooseFriend, LogoTop, LogoBottom,
    // the dog's title plate, besides Eyes and Scarf
    DyeHair, Jewelry, Entertainment, Clothing, Background,
    // the runners: the exit question, the grown-up's question, the window
    QuitQuestion, Yes, No, GateQuestion, Cancel, SoundOff,
    Number0, Number1, Number2, Number3, Number4, Number5, Number6, Number7, Number8, Number9,
    // the host's notices
    SavedToPictures, PictureNotSaved, PictureNotWritten, MailOff, MailOffDetail, MailNotWritten,
    MailOpened, MailKept, MailNoProgram, MailProgramFailed, MailSubject, MailBody,
    // the page's own texts
    Loading, NotServed, BrowserCannotRun, CouldNotStart, NeedsJavaScript, ThanksForPlaying, PlayAgain,
    PictureDownloaded, DraftAndDownload, DownloadToAttach, PleaseAttach, HandedToShare, OtherTab,
    AlbumUnavailable, SoundButton,
    // the page's parents' panel and its notices
    ParentsTitle, ParentsButton, SettingMusic, SettingEffects, SettingMail, SettingFullscreen,
    SettingKiosk, SettingScan, SettingLanguage, SettingOn, SettingOff, BrowsersLanguage,
    Close, AddressSets, SettingsKept, SettingsNotKept,
};
inline constexpr std::size_t kTextCount = static_cast<std::size_t>(Text::SettingsNotKept) + 1;

// The keys' names, in the order of Text (the page's table is keyed by them).
inline constexpr const char* kTextNames[kTextCount] = {
    "Done", "Save", "Mail", "Back", "Share",
    "Body", "Eyes", "Coat", "Hats", "Toys", "Scene", "Scarf", "Belts",
    "Cat", "Dog", "Bear", "Rabbit",
    "PickCat", "PickDog", "PickBear", "PickRabbit",
    "ChooseFriend", "LogoTop", "LogoBottom",
    "DyeHair", "Jewelry", "Entertainment", "Clothing", "Background",
    "QuitQuestion", "Yes", "No", "GateQuestion", "Cancel", "SoundOff",
    "Number0", "Number1", "Number2", "Number3", "Number4", "Number5", "Number6", "Number7", "Number8", "Number9",
    "SavedToPictures", "PictureNotSaved", "PictureNotWritten", "MailOff", "MailOffDetail", "MailNotWritten",
    "MailOpened", "MailKept", "MailNoProgram", "MailProgramFailed", "MailSubject", "MailBody",
    "Loading", "NotServed", "BrowserCannotRun", "CouldNotStart", "NeedsJavaScript", "ThanksForPlaying", "PlayAgain",
    "PictureDownloaded", "DraftAndDownload", "DownloadToAttach", "PleaseAttach", "HandedToShare", "OtherTab",
    "AlbumUnavailable", "SoundButton",
    "ParentsTitle", "ParentsButton", "SettingMusic", "SettingEffects", "SettingMail",
    "SettingFullscreen", "SettingKiosk", "SettingScan", "SettingLanguage", "SettingOn",
    "SettingOff", "BrowsersLanguage", "Close", "AddressSets", "SettingsKept",
    "SettingsNotKept",
};

// One row of a language's table.
struct Entry {
    Text key;
    const char* text;
};

// Whether `table` names every key exactly once, in the order of Text (a
// table is checked at compile time where it is defined).
constexpr bool isComplete(std::span<const Entry> table)
{
    if (table.size() != kTextCount)
        return false;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (static_cast<std::size_t>(table[i].key) != i || table[i].text == nullptr || table[i].text[0] == '\0')
            return false;
    return true;
}

// `pattern` with "{1}" replaced by `first` and "{2}" by `second`.
inline std::string fill(std::string_view pattern, std::string_view first, std::string_view second = {})
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            out += pattern[i + 1] == '1' ? first : second;
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace design::texts
