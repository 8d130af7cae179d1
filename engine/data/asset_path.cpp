/*
 * Checks a path by its text alone, one slash-separated segment at a time, without touching the
 * disk.
 */
#include "engine/data/asset_path.h"

namespace zarvolt::engine {

bool isSafeAssetPath(std::string_view path) {
    if (path.empty() || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        // The empty case covers "/a", "a//b" and "a/", whose last segment is empty.
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        path.remove_prefix(slash + 1);
    }
}

}  // namespace zarvolt::engine
