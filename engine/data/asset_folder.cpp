/*
 * Sets the starting root, treating an empty ZARVOLT_ASSETS like an unset one.
 */
#include "engine/data/asset_folder.h"

#include <cstdlib>

namespace zarvolt::engine {

AssetFolder::AssetFolder() {
    const char* fromEnvironment = std::getenv("ZARVOLT_ASSETS");
    m_root = fromEnvironment && *fromEnvironment ? fromEnvironment : "assets";
}

}  // namespace zarvolt::engine
