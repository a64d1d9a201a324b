/*
 * Turns language codes and the desktop's locale variables into a SystemLanguage. desktopLanguage
 * picks the first usable variable and passes it to languageFromCode, which normalises the text,
 * tries the Chinese script and region codes and then looks up the part before the first hyphen.
 */
#include "platform/core/device_info.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <string>

namespace gg {

SystemLanguage languageFromCode(std::string_view codeIn) {
    // Drops an encoding suffix; without a dot, find gives npos and the whole code is kept.
    // "zh_CN.UTF-8" becomes "zh-CN" here and "zh-cn" once lowered.
    std::string code(codeIn.substr(0, codeIn.find('.')));
    std::replace(code.begin(), code.end(), '_', '-');
    std::string lower = code;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // These must come before the table, which sees only "zh" and would answer plain Chinese.
    if (lower == "zh-hans" || lower == "zh-cn" || lower == "zh-sg") return SystemLanguage::ChineseSimplified;
    if (lower == "zh-hant" || lower == "zh-tw" || lower == "zh-hk" || lower == "zh-mo")
        return SystemLanguage::ChineseTraditional;
    static const std::map<std::string, SystemLanguage> byCode = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
        {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
        {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
        {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
        {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
        {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
        {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
        {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese},    {"hi", SystemLanguage::Hindi},
    };
    // "pt-br" is looked up as "pt", and a code without a hyphen is used whole. The match is exact,
    // so a primary part missing from the table, or an empty code, gives Unknown.
    const std::string primary = lower.substr(0, lower.find('-'));
    auto it = byCode.find(primary);
    return it == byCode.end() ? SystemLanguage::Unknown : it->second;
}

SystemLanguage desktopLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // Unset, empty, "C" and "POSIX" values name no language, so the next variable is tried:
        // LC_ALL=C with LANG=de_DE.UTF-8 gives German. The first other value decides, even when
        // its code maps to Unknown.
        if (v && *v && std::string_view(v) != "C" && std::string_view(v) != "POSIX")
            return languageFromCode(v);
    }
    return SystemLanguage::English;
}

}  // namespace gg
