// What the device tells about itself: screen size, model, operating-system text and language.
// Every value can be overridden (command line, tests).
#pragma once
#include <string>
#include <string_view>

namespace gg {

// The system language enumeration; the numbers are stable and stored by content.
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English = 10,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian = 20,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian = 30,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hindi = 43
};

// Maps a language code ("en", "zh", "zh-Hans", "zh-Hant", "zh_CN.UTF-8", "ja", ...) to the enumeration.
SystemLanguage languageFromCode(std::string_view code);
// The desktop's language from LC_ALL, LC_MESSAGES or LANG; English when none is set.
SystemLanguage desktopLanguage();

struct DeviceInfo {
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string model = "Desktop";
    // The desktop names the API level its platform bridge answers at (a vibrator and its effects, as
    // a phone's at level 26), as a phone names its own, so that vibrations reach a game controller.
    std::string operatingSystem = "Linux desktop, vibrator bridge API-26";
    SystemLanguage language = SystemLanguage::English;
};

}  // namespace gg
