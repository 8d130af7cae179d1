#include "engine/data/json_values.h"

#include <array>
#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

namespace zarvolt::engine {
namespace {

constexpr std::size_t kShownStringLength = 40;

template <int N>
Result<glm::vec<N, float>> vectorFromJson(const Json& value) {
    static constexpr std::array<std::string_view, 5> kExpected{"", "", "[x, y]", "[x, y, z]",
                                                               "[x, y, z, w]"};
    if (!value.is_array() || value.size() != N) {
        return expectedButGot(kExpected[N], value);
    }
    glm::vec<N, float> result{};
    for (int i = 0; i < N; ++i) {
        const Json& item = value[static_cast<std::size_t>(i)];
        if (!item.is_number()) {
            return expectedButGot(kExpected[N], value);
        }
        result[i] = item.get<float>();
    }
    return result;
}

template <class Number>
std::string shortestText(Number value) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string("nan");
}

bool isColorCode(const std::string& text) {
    return text.starts_with('#') && (text.size() == 7 || text.size() == 9);
}

}  // namespace

std::string describeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            if (text.size() > kShownStringLength) {
                return Json(text.substr(0, kShownStringLength)).dump() + "...";
            }
            return value.dump();
        }
        default:
            return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

Failure expectedButGot(std::string_view expected, const Json& value) {
    return Failure{"expected " + std::string(expected) + ", got " + describeJson(value)};
}

Result<bool> boolFromJson(const Json& value) {
    if (!value.is_boolean()) {
        return expectedButGot("true or false", value);
    }
    return value.get<bool>();
}

Result<std::int32_t> int32FromJson(const Json& value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)) {
        return static_cast<std::int32_t>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer() && !value.is_number_unsigned() &&
        value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax) {
        return static_cast<std::int32_t>(value.get<std::int64_t>());
    }
    return expectedButGot("a 32-bit integer", value);
}

Result<double> numberFromJson(const Json& value) {
    if (!value.is_number()) {
        return expectedButGot("a number", value);
    }
    return value.get<double>();
}

Result<std::string> stringFromJson(const Json& value) {
    if (!value.is_string()) {
        return expectedButGot("a string", value);
    }
    return value.get<std::string>();
}

Result<Color> colorFromJson(const Json& value) {
    constexpr std::string_view kExpected = R"(a colour "#rrggbb", "#rrggbbaa" or [r, g, b, a])";
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (const auto color = isColorCode(text) ? parseColor(text) : std::nullopt) {
            return *color;
        }
        return expectedButGot(kExpected, value);
    }
    Result<glm::vec4> channels = vectorFromJson<4>(value);
    if (!channels) {
        return expectedButGot(kExpected, value);
    }
    return Color{channels->r, channels->g, channels->b, channels->a};
}

Result<glm::vec2> vec2FromJson(const Json& value) {
    return vectorFromJson<2>(value);
}
Result<glm::vec3> vec3FromJson(const Json& value) {
    return vectorFromJson<3>(value);
}
Result<glm::vec4> vec4FromJson(const Json& value) {
    return vectorFromJson<4>(value);
}

std::string numberText(double value) {
    return shortestText(value);
}
std::string numberText(float value) {
    return shortestText(value);
}

std::string colorText(const Color& color) {
    static constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text = "#";
    for (std::uint8_t channel : color.toRgba8()) {
        text += kDigits[channel >> 4];
        text += kDigits[channel & 0xF];
    }
    return text;
}

std::string vectorText(const float* values, int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        text += (i ? ", " : "") + numberText(values[i]);
    }
    return text + "]";
}

}  // namespace zarvolt::engine
