#include "platform/desktop/desktop_log.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace zarvolt::platform {

DesktopLog::DesktopLog(std::optional<std::filesystem::path> file) {
    if (!file) {
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(file->parent_path(), ignored);
    if (std::filesystem::exists(*file, ignored)) {
        // Removed before the rename rather than replaced by it: ext4 writes out a file renamed
        // over another at once, and the next start's removal of it then waits for that write.
        const std::filesystem::path previous = file->parent_path() / previousFileName;
        std::filesystem::remove(previous, ignored);
        std::filesystem::rename(*file, previous, ignored);
    }
    m_file = std::fopen(file->c_str(), "w");
    if (!m_file) {
        error("Log: cannot write " + file->string() + " (" + std::strerror(errno) +
              "); logging to stderr only");
    }
}

DesktopLog::~DesktopLog() {
    if (m_file) {
        std::fclose(m_file);
    }
}

void DesktopLog::info(std::string_view line) {
    write("info", line);
}

void DesktopLog::error(std::string_view line) {
    write("error", line);
}

void DesktopLog::write(std::string_view level, std::string_view line) {
    const std::string text = std::string(level) + ": " + std::string(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    if (m_file) {
        std::fwrite(text.data(), 1, text.size(), m_file);
        // Without the flush, lines still in the stdio buffer would be lost in a crash.
        std::fflush(m_file);
    }
}

}  // namespace zarvolt::platform
