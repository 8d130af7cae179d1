#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/log.h"

namespace zarvolt::platform {

// Writes each line to stderr and, when given a file, to that file as well, flushed line by line
// so a crash keeps everything before it. The previous run's file is kept beside it.
class DesktopLog : public Log {
public:
    static constexpr const char* fileName = "zarvolt.log";
    static constexpr const char* previousFileName = "zarvolt.previous.log";

    explicit DesktopLog(std::optional<std::filesystem::path> file = std::nullopt);
    ~DesktopLog() override;
    DesktopLog(const DesktopLog&) = delete;
    DesktopLog& operator=(const DesktopLog&) = delete;

    void info(std::string_view line) override;
    void error(std::string_view line) override;

    bool writesFile() const { return m_file != nullptr; }

private:
    void write(std::string_view level, std::string_view line);

    std::FILE* m_file = nullptr;
};

}  // namespace zarvolt::platform
