#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/device_language.h"

namespace zarvolt::app {

// The short texts code builds at run time, in Russian and English only: a Russian device gets
// Russian, every other device English. Independent of the XML text source.
class LanguageController {
public:
    class Trans {
    public:
        constexpr Trans(std::string_view code, std::array<std::string_view, 2> val)
            : code(code), val(val) {}

        std::string_view code;
        // 0: Russian, 1: English.
        std::array<std::string_view, 2> val;
    };

    static const std::array<Trans, 10> translations;

    // The text of the first row whose code equals `s` exactly, in the device's language; `s`
    // itself when no row has it.
    static std::string GetString(std::string_view s, platform::DeviceLanguage language);
};

}  // namespace zarvolt::app
