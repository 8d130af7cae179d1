#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/data/template.h"

namespace zarvolt::engine {

class Engine;
class Object;

// A fresh copy of the template's whole object tree with fresh components, under `parent` (at the
// root of the active scene when null). When it is active there, its creation and enable moments
// run before this returns, in file order, depth first. Null, after an error line, for an empty
// template.
Object* instantiate(Engine& engine, const Template& prefab, Object* parent = nullptr);

// The same, with the root placed at a world position and rotation before any moment runs.
Object* instantiate(Engine& engine, const Template& prefab, Object* parent,
                    const glm::vec3& position, const glm::quat& rotation);

}  // namespace zarvolt::engine
