#pragma once

#include <string>

#include "platform/local_clock.h"

namespace zarvolt::app {

// The names the game screen gives its screenshots. Both are written with ASCII digits and "."
// whatever the device's language, so a picture's name never holds a comma or a space that the
// language would put there.

// "img_" and the running time in milliseconds as a single-precision value, in the general format
// with at most 7 significant digits, every "." removed: 12.3456 s gives img_123456, and from
// 10 000 s on the exponent form, 12345.678 s giving img_1234568E+07.
std::string shareImageName(double runningSeconds);

// "img_", the moment as "yyyy-MM-dd HH_mm_ss", ".png": img_2024-05-01 13_45_07.png.
std::string savedImageName(const platform::LocalDateTime& moment);

}  // namespace zarvolt::app
