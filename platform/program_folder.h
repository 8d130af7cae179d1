#pragma once

#include <filesystem>
#include <optional>

namespace zarvolt::platform {

// The running program's file, as the system says it; `argv0` when the system does not say.
std::filesystem::path executablePath(const char* argv0);

// `start/below`, or `below` in the first folder above `start` where it is, as `wanted` judges it:
// how the program finds its assets and modules from its own folder, wherever that was moved.
std::optional<std::filesystem::path> firstFolderAbove(
    std::filesystem::path start, const std::filesystem::path& below,
    bool (*wanted)(const std::filesystem::path& folder));

}  // namespace zarvolt::platform
