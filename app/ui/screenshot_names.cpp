/*
 * Builds the file names for shared and saved screenshots, one from the running time and one from a
 * calendar moment.
 */
#include "app/ui/screenshot_names.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace zarvolt::app {

namespace {

// Also sets where the exponent form begins: 9999999 ms is written plainly, 10000000 ms as 1e+07,
// which ends as img_1E+07.
constexpr int kSignificantDigits = 7;

}  // namespace

std::string shareImageName(double runningSeconds) {
    const auto milliseconds = static_cast<float>(runningSeconds * 1000.0);
    std::array<char, 32> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), milliseconds,
                                       std::chars_format::general, kSignificantDigits);
    // to_chars writes no terminating zero, so the end comes from written.ptr.
    std::string number(digits.data(), written.ptr);
    std::erase(number, '.');
    std::replace(number.begin(), number.end(), 'e', 'E');
    return "img_" + number;
}

std::string savedImageName(const platform::LocalDateTime& moment) {
    std::array<char, 64> name{};
    std::snprintf(name.data(), name.size(), "img_%04d-%02d-%02d %02d_%02d_%02d.png", moment.year,
                  moment.month, moment.day, moment.hour, moment.minute, moment.second);
    return name.data();
}

}  // namespace zarvolt::app
