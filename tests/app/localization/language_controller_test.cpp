/*
 * Checks a built-in table of messages that knows two languages: Russian for a Russian device and
 * English for any other tested here. A key that is not in the table comes back unchanged, so a
 * caller still has something to show.
 */
#include "app/localization/language_controller.h"

#include <gtest/gtest.h>

namespace zarvolt::app {
namespace {

using platform::DeviceLanguage;

struct Lookup {
    const char* key;
    DeviceLanguage language;
    const char* expected;
};

TEST(LanguageControllerTest, GetStringGivesRussianOnlyOnARussianDevice) {
    // Keys are case-sensitive: "SAVED" is unknown and returns itself even on a Russian device.
    // "Saved" is unknown too and only happens to equal the English text of "saved". Ukrainian and
    // Unknown show that nothing but Russian itself selects the Russian text.
    const Lookup lookups[] = {
        {"saved", DeviceLanguage::Russian, "Сохранено"},
        {"saved", DeviceLanguage::English, "Saved"},
        {"saved", DeviceLanguage::German, "Saved"},
        {"saved", DeviceLanguage::Ukrainian, "Saved"},
        {"saved", DeviceLanguage::Unknown, "Saved"},
        {"vexor_failed", DeviceLanguage::Russian,
         "Не удалось загрузить видео. Проверьте соединение с интернетом"},
        {"vexor_failed", DeviceLanguage::ChineseSimplified,
         "Failed to load the video. Check internet connection"},
        {"share", DeviceLanguage::Russian, "Стреляй в виртуальной реальности! В приложении"},
        {"share", DeviceLanguage::French, "Shoot in virtual reality! In app"},
        {"app_name", DeviceLanguage::Russian, "Zarvolt"},
        {"app_name", DeviceLanguage::Japanese, "Zarvolt"},
        {"Saved", DeviceLanguage::English, "Saved"},
        {"SAVED", DeviceLanguage::Russian, "SAVED"},
        {"no_such_key", DeviceLanguage::Russian, "no_such_key"},
        {"", DeviceLanguage::English, ""},
    };
    for (const Lookup& lookup : lookups) {
        SCOPED_TRACE(std::string(lookup.key) + " in " +
                     std::string(platform::englishName(lookup.language)));
        EXPECT_EQ(LanguageController::GetString(lookup.key, lookup.language), lookup.expected);
    }
}

}  // namespace
}  // namespace zarvolt::app
