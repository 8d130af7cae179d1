#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace zarvolt::test {

// Sets one environment variable for a test's lifetime, so the test does not depend on how it was
// started; the variable's earlier value (or its absence) comes back at the end.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const char* value) : m_name(name) {
        if (const char* previous = std::getenv(name)) {
            m_previous = previous;
        }
        setenv(name, value, 1);
    }
    ~EnvironmentOverride() {
        if (m_previous) {
            setenv(m_name.c_str(), m_previous->c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

}  // namespace zarvolt::test
