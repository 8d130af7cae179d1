#pragma once

#include <string>
#include <vector>

#include "platform/log.h"

namespace zarvolt::platform {

// Keeps every line in order so a test can assert on exact diagnostics.
class FakeLog : public Log {
public:
    enum class Level { Info, Error };
    struct Line {
        Level level;
        std::string text;
        bool operator==(const Line&) const = default;
    };

    void info(std::string_view line) override;
    void error(std::string_view line) override;

    const std::vector<Line>& lines() const { return m_lines; }
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
};

}  // namespace zarvolt::platform
