/*
 * Settles on one folder for the run by testing candidates in turn and returning the first that
 * holds a resources folder. An explicit option ends the search either way: a bad one gives an
 * error, not a fallback. The automatic search works on absolute paths made from the executable and
 * the current folder.
 */
#include "apps/zarvolt/asset_folder.h"

#include <system_error>

#include "platform/program_folder.h"

namespace zarvolt::program {
namespace {

// From the program's own folder rather than the prefix it was built for, so that a prefix moved
// elsewhere (or unpacked anywhere) still finds its assets.
constexpr const char* kInstalledAssetsFromProgram = ZARVOLT_ASSETS_FROM_PROGRAM;

// A missing or unreadable path counts as no asset folder, because this overload returns false
// instead of throwing.
bool isAssetFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    return std::filesystem::is_directory(folder / "resources", ignored);
}

// On failure std::filesystem::absolute gives an empty path, and the input then comes back
// unchanged. Normalising is textual: /a/b/../c becomes /a/c without a look at the disk.
std::filesystem::path absoluteOf(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::path made = std::filesystem::absolute(path, ignored);
    return made.empty() ? path : made.lexically_normal();
}

}  // namespace

std::variant<std::filesystem::path, AssetFolderError> findAssetFolder(
    const std::optional<std::filesystem::path>& option, const std::filesystem::path& executable,
    const std::filesystem::path& currentFolder) {
    if (option) {
        std::error_code ignored;
        // Tested apart from resources/ so that the message tells a missing folder from a wrong
        // one.
        if (!std::filesystem::is_directory(*option, ignored)) {
            return AssetFolderError{"zarvolt: --assets " + option->string() + " is not a folder"};
        }
        if (!isAssetFolder(*option)) {
            return AssetFolderError{"zarvolt: --assets " + option->string() +
                                    " is not an asset folder: it holds no resources/ folder"};
        }
        return *option;
    }
    // Made absolute before the parent is taken: bin/zarvolt started in /work gives /work/bin,
    // while a bare relative name would have an empty parent.
    const std::filesystem::path programFolder = absoluteOf(executable).parent_path();
    if (const auto installed = (programFolder / kInstalledAssetsFromProgram).lexically_normal();
        isAssetFolder(installed)) {
        return installed;
    }
    for (const std::filesystem::path& start : {programFolder, absoluteOf(currentFolder)}) {
        if (auto found = platform::firstFolderAbove(start, "assets", isAssetFolder)) {
            return *found;
        }
    }
    return AssetFolderError{"zarvolt: no assets folder (one holding resources/) in " +
                            programFolder.string() + ", " + absoluteOf(currentFolder).string() +
                            " or a folder above them; give one with --assets DIR"};
}

}  // namespace zarvolt::program
