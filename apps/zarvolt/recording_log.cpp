/*
 * Copies a line into m_lines first, if recording is on, then passes it to the target at the same
 * level.
 */
#include "apps/zarvolt/recording_log.h"

namespace zarvolt::program {

void RecordingLog::info(std::string_view line) {
    record(line);
    m_target.info(line);
}

void RecordingLog::error(std::string_view line) {
    record(line);
    m_target.error(line);
}

void RecordingLog::record(std::string_view line) {
    if (m_recording) {
        m_lines.emplace_back(line);
    }
}

}  // namespace zarvolt::program
