#pragma once

#include <string_view>

namespace zarvolt::engine {

// Scene data names templates and resources by paths such as "sound/shot1"; a path that is empty,
// absolute, has empty, "." or ".." segments or a backslash could leave the asset folder.
bool isSafeAssetPath(std::string_view path);

}  // namespace zarvolt::engine
