/*
 * Locates the running executable through /proc and searches a folder, then its parents, for a
 * wanted path below them.
 */
#include "platform/program_folder.h"

#include <system_error>

namespace zarvolt::platform {

std::filesystem::path executablePath(const char* argv0) {
    std::error_code failed;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::filesystem::path(argv0 == nullptr ? "" : argv0) : self;
}

std::optional<std::filesystem::path> firstFolderAbove(
    std::filesystem::path start, const std::filesystem::path& below,
    bool (*wanted)(const std::filesystem::path& folder)) {
    for (; !start.empty(); start = start.parent_path()) {
        if (wanted(start / below)) {
            return start / below;
        }
        // The root is its own parent, so an absolute start would loop forever without this stop; a
        // relative a/b ends by becoming empty.
        if (start == start.root_path()) {
            break;
        }
    }
    return std::nullopt;
}

}  // namespace zarvolt::platform
