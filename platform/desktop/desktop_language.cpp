/*
 * Turns locale names and the locale environment variables into a DeviceLanguage. desktopLanguage
 * decides which variable counts and passes each candidate name to parseLanguage, which splits it
 * into language and region and looks the language up. Names go through baseName before they are
 * compared, so the literals they are compared with must be lower case.
 */
#include "platform/desktop/desktop_language.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace zarvolt::platform {

namespace {

std::string lowercase(std::string_view text) {
    std::string result(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a signed char holds for non-ASCII bytes.
    std::ranges::transform(result, result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

DeviceLanguage chinese(std::string_view region) {
    if (region == "cn" || region == "sg" || region == "hans") {
        return DeviceLanguage::ChineseSimplified;
    }
    if (region == "tw" || region == "hk" || region == "mo" || region == "hant") {
        return DeviceLanguage::ChineseTraditional;
    }
    return DeviceLanguage::Chinese;
}

// The locale name without its codeset and modifier, in lower case: "ru_RU.UTF-8" gives "ru_ru".
std::string baseName(std::string_view name) {
    return lowercase(name.substr(0, name.find_first_of(".@")));
}

bool isCLocale(std::string_view name) {
    const std::string base = baseName(name);
    return base == "c" || base == "posix";
}

std::optional<std::string> firstSet(const Environment& environment,
                                    std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (std::optional<std::string> value = environment(name); value && !value->empty()) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<DeviceLanguage> parseLanguage(std::string_view name) {
    // Checked before the table: "C.UTF-8" reduces to "c", which has no entry there and would end
    // as nullopt.
    if (isCLocale(name)) {
        return DeviceLanguage::English;
    }
    const std::string text = baseName(name);
    const std::size_t separator = text.find_first_of("_-");
    const std::string language = text.substr(0, separator);
    // Without a separator, npos + 1 would wrap to 0 and make the whole name the region.
    const std::string region = separator == std::string::npos ? "" : text.substr(separator + 1);
    struct Entry {
        const char* code;
        DeviceLanguage language;
    };
    static constexpr Entry table[] = {
        {"en", DeviceLanguage::English},   {"ru", DeviceLanguage::Russian},
        {"de", DeviceLanguage::German},    {"pt", DeviceLanguage::Portuguese},
        {"ja", DeviceLanguage::Japanese},  {"ko", DeviceLanguage::Korean},
        {"fr", DeviceLanguage::French},    {"es", DeviceLanguage::Spanish},
        {"uk", DeviceLanguage::Ukrainian},
    };
    if (language == "zh") {
        // Only the first part after the language counts: "zh-Hant-HK" leaves "hant-hk", cut to
        // "hant", so traditional.
        return chinese(region.substr(0, region.find_first_of("_-")));
    }
    for (const Entry& entry : table) {
        if (language == entry.code) {
            return entry.language;
        }
    }
    return std::nullopt;
}

DeviceLanguage desktopLanguage(std::optional<DeviceLanguage> override,
                               const Environment& environment) {
    if (override) {
        return *override;
    }
    const std::optional<std::string> locale =
        firstSet(environment, {"LC_ALL", "LC_MESSAGES", "LANG"});
    // No locale at all is the C locale.
    const std::string localeName = locale.value_or("C");
    if (const std::optional<std::string> list = firstSet(environment, {"LANGUAGE"});
        list && !isCLocale(localeName)) {
        std::string_view rest = *list;
        while (!rest.empty()) {
            // For "it:de" the first pass tries "it", finds nothing and drops three characters,
            // then "de" gives German. On the last entry the colon index is the length of the rest,
            // and the second min keeps remove_prefix from going past the end.
            const std::size_t colon = std::min(rest.find(':'), rest.size());
            if (const auto language = parseLanguage(rest.substr(0, colon))) {
                return *language;
            }
            rest.remove_prefix(std::min(colon + 1, rest.size()));
        }
        // A list without a known entry ends here, and the locale's own language is not tried.
        return DeviceLanguage::Unknown;
    }
    return parseLanguage(localeName).value_or(DeviceLanguage::Unknown);
}

}  // namespace zarvolt::platform
