#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zarvolt::engine {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static Color fromRgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);

    std::array<std::uint8_t, 4> toRgba8() const;
    Color operator*(const Color& other) const;
    bool operator==(const Color&) const = default;
};

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name of rich text ("red", "lightblue", ...).
std::optional<Color> parseColor(std::string_view text);

}  // namespace zarvolt::engine
