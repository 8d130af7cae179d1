/*
 * Stores each line with its level in call order; queries then compare whole lines and ignore the
 * level.
 */
#include "platform/fake/fake_log.h"

#include <algorithm>

namespace zarvolt::platform {

void FakeLog::info(std::string_view line) {
    m_lines.push_back({Level::Info, std::string(line)});
}

void FakeLog::error(std::string_view line) {
    m_lines.push_back({Level::Error, std::string(line)});
}

bool FakeLog::contains(std::string_view text) const {
    return count(text) > 0;
}

int FakeLog::count(std::string_view text) const {
    // Equality, not a substring search: after info("saved 3"), count("saved") is 0 and
    // count("saved 3") is 1.
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(),
                                          [&](const Line& line) { return line.text == text; }));
}

}  // namespace zarvolt::platform
