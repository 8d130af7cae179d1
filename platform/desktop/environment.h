#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zarvolt::platform {

// Reads an environment variable; nothing when it is unset. Tests hand in a table instead.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

Environment systemEnvironment();

}  // namespace zarvolt::platform
