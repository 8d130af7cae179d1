#pragma once

#include <string_view>

namespace zarvolt::platform {

class Log;

// A broken contract is a programmer error. Builds with asserts stop at once with the message on
// stderr; release builds write the message as an error line to `log` (when there is one) and let
// the caller go on with its safe fallback.
void contractFailed(Log* log, std::string_view message);

}  // namespace zarvolt::platform
