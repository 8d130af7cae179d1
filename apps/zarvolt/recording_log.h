#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace zarvolt::program {

// The program's log: every line goes on to the desktop log, and in a run with a script it is also
// kept, so that `expect log` can look for it.
class RecordingLog : public platform::Log {
public:
    RecordingLog(platform::Log& target, bool recording)
        : m_target(target), m_recording(recording) {}

    void info(std::string_view line) override;
    void error(std::string_view line) override;

    // Every line of a recording log, without its level, in order.
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    void record(std::string_view line);

    platform::Log& m_target;
    bool m_recording;
    std::vector<std::string> m_lines;
};

}  // namespace zarvolt::program
