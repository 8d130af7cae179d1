#pragma once

#include <vector>

#include "engine/data/blueprint.h"

namespace zarvolt::engine {

class Object;
class Scene;

// Makes the objects of a blueprint: its roots at the root of `scene`, or under `parent`. Every
// object, component and field is in place before any moment runs: the roots are held inactive
// until activateRoots() gives them their active flags from the file, which in a loaded scene runs
// the creation moments, in file order, depth first.
std::vector<Object*> buildObjects(const Blueprint& blueprint, Scene& scene, Object* parent);
void activateRoots(const Blueprint& blueprint, const std::vector<Object*>& roots);

}  // namespace zarvolt::engine
