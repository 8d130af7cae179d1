#pragma once

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace zarvolt::platform {

// Keeps a developer's display away from a test for its lifetime, so that a real message box can
// never come up and wait for a press: SDL then answers that it cannot show one.
class NoDisplay {
public:
    NoDisplay() {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const char* value = std::getenv(names[i]);
            m_saved[i] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(names[i]);
        }
    }
    ~NoDisplay() {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (m_saved[i]) {
                setenv(names[i], m_saved[i]->c_str(), 1);
            }
        }
    }
    NoDisplay(const NoDisplay&) = delete;
    NoDisplay& operator=(const NoDisplay&) = delete;

private:
    static constexpr std::array<const char*, 2> names{"DISPLAY", "WAYLAND_DISPLAY"};
    std::array<std::optional<std::string>, names.size()> m_saved;
};

}  // namespace zarvolt::platform
