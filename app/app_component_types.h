#pragma once

namespace zarvolt::engine {
class FieldRegistry;
}

namespace zarvolt::app {

// Adds the app's component types to the registry, before the app loads its first scene.
void registerAppComponentTypes(engine::FieldRegistry& registry);

}  // namespace zarvolt::app
