#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zarvolt::engine {

// A file as the caches in the user's cache folder know it: by its absolute path, and as it is now
// by its size and modification time, which any update of the file changes.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

// None when the file cannot be looked at.
std::optional<FileStamp> stampOf(const std::filesystem::path& file);
// Whether the file's time is old enough that any change from now on gives it another: a file
// system keeps times to its own resolution (two seconds on FAT, a timer tick on older kernels),
// and a file written again within it, at its size, keeps the stamp it had.
bool settled(const FileStamp& stamp);
std::string absolutePathText(const std::filesystem::path& file);

}  // namespace zarvolt::engine
