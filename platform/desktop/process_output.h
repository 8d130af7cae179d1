#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zarvolt::platform {

// Runs a program from its argument list (no shell) and gives what it wrote to its standard output,
// when it started and exited with 0; nothing otherwise. For quick questions to the desktop such as
// `xdg-user-dir PICTURES`.
std::optional<std::string> outputOf(const std::vector<std::string>& arguments);

}  // namespace zarvolt::platform
