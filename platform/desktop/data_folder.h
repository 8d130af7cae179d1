#pragma once

#include <filesystem>
#include <optional>

#include "platform/desktop/environment.h"

namespace zarvolt::platform {

// Where the desktop program keeps what must survive a restart (preferences, the log, shared
// pictures): the program's --data-dir when given, else $XDG_DATA_HOME/zarvolt, else
// ~/.local/share/zarvolt. A relative XDG_DATA_HOME is ignored, as the XDG rules say.
std::filesystem::path dataFolder(const std::optional<std::filesystem::path>& override,
                                 const Environment& environment);

// Where it keeps what may be lost and made again (decoded pictures): $XDG_CACHE_HOME/zarvolt, else
// ~/.cache/zarvolt. A relative XDG_CACHE_HOME is ignored, as the XDG rules say.
std::filesystem::path cacheFolder(const Environment& environment);

}  // namespace zarvolt::platform
