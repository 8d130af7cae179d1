/*
 * Turns a file into what the caches know it by, its stamp and its absolute path, and tells whether
 * a stamp is old enough to be remembered.
 */
#include "engine/file_stamp.h"

#include <chrono>
#include <system_error>

#include "platform/file_status.h"

namespace zarvolt::engine {

std::optional<FileStamp> stampOf(const std::filesystem::path& file) {
    // One look at the file for both: a scene's build stamps every picture and sound it names.
    const std::optional<platform::FileStatus> status = platform::regularFileStatus(file);
    if (!status) {
        return std::nullopt;
    }
    return FileStamp{
        static_cast<std::uint64_t>(status->size),
        std::chrono::duration_cast<std::chrono::nanoseconds>(status->modified.time_since_epoch())
            .count()};
}

bool settled(const FileStamp& stamp) {
    constexpr std::chrono::nanoseconds kCoarsestResolution = std::chrono::seconds(2);
    const std::chrono::nanoseconds now =
        std::filesystem::file_time_type::clock::now().time_since_epoch();
    // A file changed 1.5 seconds ago is not settled, nor is one with a time in the future, whose
    // difference is negative.
    return now.count() - stamp.modifiedNs >= kCoarsestResolution.count();
}

std::string absolutePathText(const std::filesystem::path& file) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ignored);
    // On an error absolute() gives an empty path, and the path as given serves instead.
    // Normalizing works on the text alone, turning "a/../b" into "b" without following links.
    return (absolute.empty() ? file : absolute).lexically_normal().string();
}

}  // namespace zarvolt::engine
