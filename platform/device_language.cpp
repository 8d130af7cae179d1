/*
 * Maps a language to a fixed English name; the returned views point at string literals, so they
 * stay valid for the whole run.
 */
#include "platform/device_language.h"

namespace zarvolt::platform {

std::string_view englishName(DeviceLanguage language) {
    switch (language) {
        case DeviceLanguage::English:
            return "English";
        case DeviceLanguage::Russian:
            return "Russian";
        case DeviceLanguage::German:
            return "German";
        case DeviceLanguage::Portuguese:
            return "Portuguese";
        case DeviceLanguage::Japanese:
            return "Japanese";
        case DeviceLanguage::Korean:
            return "Korean";
        case DeviceLanguage::French:
            return "French";
        case DeviceLanguage::Spanish:
            return "Spanish";
        case DeviceLanguage::Ukrainian:
            return "Ukrainian";
        case DeviceLanguage::Chinese:
            return "Chinese";
        case DeviceLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case DeviceLanguage::ChineseTraditional:
            return "ChineseTraditional";
        // Shares the return below with values outside the enumerators, such as a cast integer.
        // With no default label, compilers that check enum switches can warn about an enumerator
        // without a case.
        case DeviceLanguage::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace zarvolt::platform
