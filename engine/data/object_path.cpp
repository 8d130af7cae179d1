/*
 * Builds an object's path by walking up its parents and prepending each name, root first.
 */
#include "engine/data/object_path.h"

#include "engine/core/object.h"

namespace zarvolt::engine {

std::string objectPath(const Object& object) {
    std::string path;
    for (const Object* step = &object; step; step = step->parent()) {
        path.insert(0, "/" + step->name());
    }
    return path;
}

}  // namespace zarvolt::engine
