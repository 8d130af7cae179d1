#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zarvolt::engine {

class Engine;
class Scene;

// Adds the scenes of assets/scenes/build_order.json (["policy", "main"]: file names without
// extension, in build order) to the engine's scene manager; each loads scenes/<name>.json when
// it is loaded. False, after one error line, when the list cannot be read.
bool addSceneFiles(Engine& engine);

// Parses a scene file and builds it into `scene`, not yet loaded. A file that does not parse, or
// names what does not exist, leaves the scene empty and writes the one error line.
bool buildSceneFile(Engine& engine, const std::filesystem::path& file, Scene& scene);
// The same for a scene file's text; `file` names it in the error line.
bool buildSceneText(Engine& engine, std::string_view text, const std::string& file, Scene& scene);

}  // namespace zarvolt::engine
