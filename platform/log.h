#pragma once

#include <string_view>

namespace zarvolt::platform {

// The platform log. Diagnostics the app writes are exact lines that tests and people read,
// so a backend writes each line as given, one line a call.
class Log {
public:
    virtual ~Log() = default;
    virtual void info(std::string_view line) = 0;
    virtual void error(std::string_view line) = 0;
};

}  // namespace zarvolt::platform
