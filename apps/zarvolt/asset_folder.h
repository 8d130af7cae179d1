#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace zarvolt::program {

struct AssetFolderError {
    std::string message;
};

// The folder of scenes, templates and resources: `--assets` when given (it must be one: a folder
// holding `resources/`), else the installed assets of the executable's prefix (share/zarvolt/
// beside its bin/), else the repository's `assets` (the one holding `resources/`) in the
// executable's folder or one above it, else in the current folder or one above it. The error is
// one line saying where it looked.
std::variant<std::filesystem::path, AssetFolderError> findAssetFolder(
    const std::optional<std::filesystem::path>& option, const std::filesystem::path& executable,
    const std::filesystem::path& currentFolder);

}  // namespace zarvolt::program
