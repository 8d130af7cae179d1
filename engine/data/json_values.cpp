/*
 * Turns parsed JSON values into typed ones and writes values back as text. Each reader checks the
 * kind first and, on a mismatch, returns the failure built by expectedButGot, so a caller gets a
 * message instead of a wrongly converted value. The vector, rectangle and array-form colour
 * readers share vectorFromJson, and the latter two replace its message with one naming their own
 * shape. In the other direction, shortestText backs numberText, which supplies the numbers for
 * vectorText, while colorText writes hex digits from 8-bit channels.
 */
#include "engine/data/json_values.h"

#include <array>
#include <charconv>
#include <limits>

namespace zarvolt::engine {
namespace {

template <int N>
Result<glm::vec<N, float>> vectorFromJson(const JsonValue& value) {
    // Indexed by N, so the first two entries only pad the table for sizes that are not used.
    static constexpr std::array<std::string_view, 5> kExpected{"", "", "[x, y]", "[x, y, z]",
                                                               "[x, y, z, w]"};
    if (!value.isArray() || value.size() != N) {
        return expectedButGot(kExpected[N], value);
    }
    glm::vec<N, float> result{};
    int i = 0;
    for (const JsonValue item : value) {
        if (!item.isNumber()) {
            // The whole array is reported, not the bad entry, as for a wrong length.
            return expectedButGot(kExpected[N], value);
        }
        result[i++] = static_cast<float>(item.asDouble());
    }
    return result;
}

template <class Number>
std::string shortestText(Number value) {
    // to_chars without a precision gives the fewest digits that read back to the same value of
    // that type, so 0.1f becomes 0.1 but would gain digits if widened to double first.
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string("nan");
}

bool isColorCode(std::string_view text) {
    // Seven characters are # and six digits, nine add two for alpha; whether they are hex digits
    // is left to parseColor.
    return text.starts_with('#') && (text.size() == 7 || text.size() == 9);
}

}  // namespace

Failure expectedButGot(std::string_view expected, const JsonValue& value) {
    return Failure{"expected " + std::string(expected) + ", got " + value.describe()};
}

Result<bool> boolFromJson(const JsonValue& value) {
    if (!value.isBool()) {
        return expectedButGot("true or false", value);
    }
    return value.asBool();
}

Result<std::int32_t> int32FromJson(const JsonValue& value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Unsigned holds zero and up and Integer only negatives, so each kind needs one bound:
    // 2147483648 fails the first, -2147483649 the second. A Float is refused whatever its value.
    const bool fits = value.kind() == JsonValue::Kind::Unsigned
                          ? value.asUint64() <= static_cast<std::uint64_t>(kMax)
                          : value.kind() == JsonValue::Kind::Integer && value.asInt64() >= kMin;
    if (!fits) {
        return expectedButGot("a 32-bit integer", value);
    }
    return static_cast<std::int32_t>(value.asInt64());
}

Result<double> numberFromJson(const JsonValue& value) {
    if (!value.isNumber()) {
        return expectedButGot("a number", value);
    }
    return value.asDouble();
}

Result<std::string> stringFromJson(const JsonValue& value) {
    if (!value.isString()) {
        return expectedButGot("a string", value);
    }
    return std::string(value.asString());
}

Result<Color> colorFromJson(const JsonValue& value) {
    constexpr std::string_view kExpected = R"(a colour "#rrggbb", "#rrggbbaa" or [r, g, b, a])";
    if (value.isString()) {
        const std::string_view text = value.asString();
        if (const auto color = isColorCode(text) ? parseColor(text) : std::nullopt) {
            return *color;
        }
        return expectedButGot(kExpected, value);
    }
    Result<glm::vec4> channels = vectorFromJson<4>(value);
    if (!channels) {
        // The message from vectorFromJson would speak of [x, y, z, w] instead.
        return expectedButGot(kExpected, value);
    }
    return Color{channels->r, channels->g, channels->b, channels->a};
}

Result<glm::vec2> vec2FromJson(const JsonValue& value) {
    return vectorFromJson<2>(value);
}
Result<glm::vec3> vec3FromJson(const JsonValue& value) {
    return vectorFromJson<3>(value);
}
Result<glm::vec4> vec4FromJson(const JsonValue& value) {
    return vectorFromJson<4>(value);
}

Result<RectF> rectFromJson(const JsonValue& value) {
    Result<glm::vec4> numbers = vectorFromJson<4>(value);
    if (!numbers) {
        return expectedButGot("[x, y, width, height]", value);
    }
    return RectF{numbers->x, numbers->y, numbers->z, numbers->w};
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
        // High half first: 165 is 0xA5, which splits into 10 and 5 and is written a5.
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
