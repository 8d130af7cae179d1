#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace zarvolt::platform {

struct FileStatus {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
};

// A regular file's size and modification time from one look at it, where std::filesystem takes
// one for each; none when it is missing, unreadable or not a regular file.
std::optional<FileStatus> regularFileStatus(const std::filesystem::path& file);

}  // namespace zarvolt::platform
