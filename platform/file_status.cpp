/*
 * Takes size and modification time from a single stat call, so both describe the same state of the
 * file.
 */
#include "platform/file_status.h"

#include <sys/stat.h>

#include <chrono>

namespace zarvolt::platform {

std::optional<FileStatus> regularFileStatus(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    const std::chrono::sys_time<std::chrono::nanoseconds> modified{
        std::chrono::seconds(status.st_mtim.tv_sec) +
        std::chrono::nanoseconds(status.st_mtim.tv_nsec)};
    // The file clock may count from another epoch than the system clock, so the time is converted
    // between clocks, not just recast.
    return FileStatus{static_cast<std::uintmax_t>(status.st_size),
                      std::chrono::time_point_cast<std::filesystem::file_time_type::duration>(
                          std::chrono::file_clock::from_sys(modified))};
}

}  // namespace zarvolt::platform
