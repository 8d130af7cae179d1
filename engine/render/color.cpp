/*
 * Turns colour text into float channels, and float channels into bytes. parseColor takes the hex
 * path for text starting with '#' and the name lookup for the rest. Both build their result
 * through Color::fromRgba8, and text that matches neither form gives an empty optional, not a
 * default colour.
 */
#include "engine/render/color.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace zarvolt::engine {
namespace {

std::uint8_t toByte(float channel) {
    // Clamped first, so a channel above 1 gives 255 instead of wrapping. Rounding takes 0.5
    // (127.5) to 128 and brings a byte divided by 255 back to itself.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // tolower is undefined for negative values, which a plain char may hold, hence the unsigned
    // cast.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return std::nullopt;
}

std::optional<Color> parseHex(std::string_view digits) {
    const bool shortForm = digits.size() == 3 || digits.size() == 4;
    if (!shortForm && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    const std::size_t width = shortForm ? 1 : 2;
    // Alpha starts opaque and stays so when the text has only three channels.
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    for (std::size_t i = 0; i * width < digits.size(); ++i) {
        int value = 0;
        for (std::size_t j = 0; j < width; ++j) {
            const auto digit = hexDigit(digits[i * width + j]);
            if (!digit) {
                return std::nullopt;
            }
            value = value * 16 + *digit;
        }
        // Times 17 repeats a short digit: "8" gives 136, the same as "88". A long pair such as
        // "a5" is already 10 * 16 + 5 = 165.
        channels[i] = static_cast<std::uint8_t>(shortForm ? value * 17 : value);
    }
    return Color::fromRgba8(channels[0], channels[1], channels[2], channels[3]);
}

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// Names must be lower case here, because parseName lowers only the text it looks up.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
};

std::optional<Color> parseName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const NamedColor& named : kNamedColors) {
        if (named.name == lower) {
            // Each cast keeps the low eight bits: for orange, 0xffa500 >> 8 is 0xffa5, and the
            // green byte is 0xa5.
            return Color::fromRgba8(static_cast<std::uint8_t>(named.rgb >> 16),
                                    static_cast<std::uint8_t>(named.rgb >> 8),
                                    static_cast<std::uint8_t>(named.rgb));
        }
    }
    return std::nullopt;
}

}  // namespace

Color Color::fromRgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::array<std::uint8_t, 4> Color::toRgba8() const {
    return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

// Multiplies alpha too and does not clamp; white leaves the other colour unchanged.
Color Color::operator*(const Color& other) const {
    return {r * other.r, g * other.g, b * other.b, a * other.a};
}

std::optional<Color> parseColor(std::string_view text) {
    // front() needs a non-empty view; empty text goes on to the name lookup and matches nothing.
    if (!text.empty() && text.front() == '#') {
        return parseHex(text.substr(1));
    }
    return parseName(text);
}

}  // namespace zarvolt::engine
