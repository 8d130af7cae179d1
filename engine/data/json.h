#pragma once

#include <nlohmann/json_fwd.hpp>

namespace zarvolt::engine {

// JSON as scene data reads it: an object's keys stay in the order they were written, so fields
// are applied, and the first error in a file is found, in file order.
using Json = nlohmann::ordered_json;

}  // namespace zarvolt::engine
