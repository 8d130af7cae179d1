/*
 * Wraps getenv in a callable that looks the variable up afresh on each call and returns a copy.
 */
#include "platform/desktop/environment.h"

#include <cstdlib>

namespace zarvolt::platform {

Environment systemEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise.
        const char* value = std::getenv(std::string(name).c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
}

}  // namespace zarvolt::platform
