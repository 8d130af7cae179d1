/*
 * Looks up short texts by code in a fixed two-language table. GetString scans the rows from the
 * top, picks the column by device language and returns a new string that the caller owns.
 */
#include "app/localization/language_controller.h"

#include <algorithm>

namespace zarvolt::app {

// The header fixes the row count, and Trans has no default constructor, so adding or removing a
// row means changing the array size there too.
constinit const std::array<LanguageController::Trans, 10> LanguageController::translations{{
    {"vexor_failed",
     {"Не удалось загрузить видео. Проверьте соединение с интернетом",
      "Failed to load the video. Check internet connection"}},
    {"record_failed", {"Не удалось определить голос", "Unable to determine the voice"}},
    {"video", {"Открыть новый элемент за просмотр рекламы?", "Open new element for viewing ads?"}},
    {"yes", {"Да", "Yes"}},
    {"play_now", {"ИГРАТЬ", "PLAY NOW"}},
    {"more_games", {"ДРУГИЕ ИГРЫ", "MORE GAMES"}},
    {"share",
     {"Стреляй в виртуальной реальности! В приложении", "Shoot in virtual reality! In app"}},
    {"app_name", {"Zarvolt", "Zarvolt"}},
    {"saved", {"Сохранено", "Saved"}},
    {"save_failed", {"Не удалось сохранить снимок", "Could not save the picture"}},
}};

std::string LanguageController::GetString(std::string_view s, platform::DeviceLanguage language) {
    const auto row = std::ranges::find(translations, s, &Trans::code);
    if (row == translations.end()) {
        return std::string(s);
    }
    // For "yes" a Russian device gets "Да" and any other device "Yes".
    return std::string(row->val[language == platform::DeviceLanguage::Russian ? 0 : 1]);
}

}  // namespace zarvolt::app
