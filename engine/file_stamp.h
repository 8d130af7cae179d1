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
std::string absolutePathText(const std::filesystem::path& file);

}  // namespace zarvolt::engine
