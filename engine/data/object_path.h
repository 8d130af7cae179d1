#pragma once

#include <string>

namespace zarvolt::engine {

class Object;

// The path scene data uses for an object: "/Canvas/Game/Ammo".
std::string objectPath(const Object& object);

}  // namespace zarvolt::engine
