#pragma once

#include <optional>
#include <string_view>

#include "platform/desktop/environment.h"
#include "platform/device_language.h"

namespace zarvolt::platform {

// A locale name or a language code as a device language: "ru_RU.UTF-8", "de", "zh-TW",
// "zh_CN.GB2312", "pt_BR@euro". Chinese is simplified for China and Singapore, traditional for
// Taiwan, Hong Kong and Macau, and Chinese without a region. Nothing for a language we do not know.
std::optional<DeviceLanguage> parseLanguage(std::string_view name);

// The desktop's device language, as gettext picks a message language: the override (the
// program's --lang) when given; else LANGUAGE, a list whose first known entry wins, unless the
// locale is C; else the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty. The C
// locale (also when none is set) is English; a language we do not know is Unknown.
DeviceLanguage desktopLanguage(std::optional<DeviceLanguage> override,
                               const Environment& environment);

}  // namespace zarvolt::platform
