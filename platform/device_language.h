#pragma once

#include <string_view>

namespace zarvolt::platform {

// The device's system language as the platform reports it. It is fixed for one run.
// Chinese is the value of a device that names the language without a script or region.
enum class DeviceLanguage {
    Unknown,
    English,
    Russian,
    German,
    Portuguese,
    Japanese,
    Korean,
    French,
    Spanish,
    Ukrainian,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
};

// The value's English name, spelled as the enumerator ("Russian", "ChineseSimplified").
std::string_view englishName(DeviceLanguage language);

}  // namespace zarvolt::platform
