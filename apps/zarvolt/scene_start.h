#pragma once

#include <filesystem>

namespace zarvolt::engine {
class Engine;
}
namespace zarvolt::platform {
class Log;
}

namespace zarvolt::program {

// Registers the app's component types and the scenes of `assets/scenes` in build order, and loads
// the first. Without scene files the run goes on in the engine's empty scene, and one log line
// says so. False when a scene file could not be loaded (the loader has said why); nothing
// half-loaded is started.
bool startScenes(engine::Engine& engine, const std::filesystem::path& assets, platform::Log& log);

}  // namespace zarvolt::program
