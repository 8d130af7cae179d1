/*
 * Checks how the desktop picks the device language. parseLanguage turns one locale name into a
 * language or nothing; desktopLanguage goes through the environment variables in gettext's order
 * and stops early if an override is given. Both are tested with tables, and the environment is
 * made up, so the machine's own locale plays no part.
 */
#include "platform/desktop/desktop_language.h"

#include <gtest/gtest.h>

#include "tests/support/environment_table.h"

namespace zarvolt::platform {
namespace {

TEST(DesktopLanguage, LocaleNamesAndCodes) {
    struct Case {
        const char* name;
        std::optional<DeviceLanguage> language;
    };
    // Case does not matter, "-" works like "_", and an encoding after "." or a modifier after "@"
    // is ignored. The region matters only for Chinese: CN, SG and Hans give the simplified form,
    // TW, HK and Hant the traditional one, and plain "zh" neither. The code must match whole, so
    // "russian" is not taken for "ru".
    const Case cases[] = {
        {"en", DeviceLanguage::English},
        {"ru_RU.UTF-8", DeviceLanguage::Russian},
        {"de_AT@euro", DeviceLanguage::German},
        {"pt_BR", DeviceLanguage::Portuguese},
        {"ja_JP.eucJP", DeviceLanguage::Japanese},
        {"ko", DeviceLanguage::Korean},
        {"fr_CA", DeviceLanguage::French},
        {"ES_es", DeviceLanguage::Spanish},
        {"uk_UA.UTF-8", DeviceLanguage::Ukrainian},
        {"zh", DeviceLanguage::Chinese},
        {"zh_CN.GB2312", DeviceLanguage::ChineseSimplified},
        {"zh-CN", DeviceLanguage::ChineseSimplified},
        {"zh_SG", DeviceLanguage::ChineseSimplified},
        {"zh-Hans", DeviceLanguage::ChineseSimplified},
        {"zh_TW.Big5", DeviceLanguage::ChineseTraditional},
        {"zh-TW", DeviceLanguage::ChineseTraditional},
        {"zh_HK", DeviceLanguage::ChineseTraditional},
        {"zh-Hant-TW", DeviceLanguage::ChineseTraditional},
        {"C", DeviceLanguage::English},
        {"C.UTF-8", DeviceLanguage::English},
        {"POSIX", DeviceLanguage::English},
        {"it_IT", std::nullopt},
        {"", std::nullopt},
        {"russian", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseLanguage(c.name), c.language) << c.name;
    }
}

TEST(DesktopLanguage, VariablesTakePrecedenceInGettextOrder) {
    struct Case {
        std::map<std::string, std::string> variables;
        DeviceLanguage expected;
        // Printed when the case fails.
        const char* why;
    };
    // The first variable set among LC_ALL, LC_MESSAGES and LANG gives the locale. If that is not
    // C, a LANGUAGE list goes before it, and its first known entry wins: in "it:eo:pt_BR" two are
    // skipped. A list with no known entry gives Unknown and does not fall back to LANG, so "it"
    // with de_DE is not German.
    const Case cases[] = {
        {{}, DeviceLanguage::English, "no locale is the C locale"},
        {{{"LANG", "ru_RU.UTF-8"}}, DeviceLanguage::Russian, "LANG alone"},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "de_DE"}},
         DeviceLanguage::German,
         "LC_MESSAGES over LANG"},
        {{{"LANG", "ru_RU"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "ja_JP"}},
         DeviceLanguage::Japanese,
         "LC_ALL over both"},
        {{{"LC_ALL", ""}, {"LANG", "ko_KR"}},
         DeviceLanguage::Korean,
         "an empty variable counts as unset"},
        {{{"LANGUAGE", "uk:ru"}, {"LC_ALL", "de_DE"}},
         DeviceLanguage::Ukrainian,
         "LANGUAGE over LC_ALL"},
        {{{"LANGUAGE", "it:eo:pt_BR"}, {"LANG", "de_DE"}},
         DeviceLanguage::Portuguese,
         "first known entry"},
        {{{"LANGUAGE", "it"}, {"LANG", "de_DE"}}, DeviceLanguage::Unknown, "no known entry"},
        {{{"LANGUAGE", "ru"}, {"LANG", "C.UTF-8"}},
         DeviceLanguage::English,
         "LANGUAGE is ignored in C"},
        {{{"LANGUAGE", "ru"}}, DeviceLanguage::English, "and so without any locale"},
        {{{"LANG", "it_IT.UTF-8"}}, DeviceLanguage::Unknown, "a language we do not know"},
        {{{"LANG", "zh_TW.UTF-8"}}, DeviceLanguage::ChineseTraditional, "Chinese by region"},
    };
    for (const Case& c : cases) {
        // No override is given, so the variables alone decide.
        EXPECT_EQ(desktopLanguage(std::nullopt, test::environmentTable(c.variables)), c.expected)
            << c.why;
    }
}

TEST(DesktopLanguage, TheOverrideWinsOverEveryVariable) {
    // All three variables agree on Russian, so French can come only from the override.
    const Environment environment =
        test::environmentTable({{"LANGUAGE", "ru"}, {"LC_ALL", "ru_RU"}, {"LANG", "ru_RU"}});
    EXPECT_EQ(desktopLanguage(DeviceLanguage::French, environment), DeviceLanguage::French);
}

}  // namespace
}  // namespace zarvolt::platform
