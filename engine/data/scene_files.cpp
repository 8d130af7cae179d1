/*
 * Registers the listed scenes with the engine and turns a scene's JSON into objects when it is
 * built. Registration reads only the build order; each scene gets a callback that later reads its
 * own file, parses it to a blueprint and builds from that. The FieldRegistry, Resources and
 * Templates of the run serve the parser, and every failure ends in one log line and false.
 */
#include "engine/data/scene_files.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/data/asset_folder.h"
#include "engine/data/asset_path.h"
#include "engine/data/blueprint_builder.h"
#include "engine/data/blueprint_parser.h"
#include "engine/data/field_registry.h"
#include "engine/data/json_document.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "engine/read_file.h"
#include "platform/log.h"

namespace zarvolt::engine {
namespace {

std::optional<std::string> readText(const std::filesystem::path& file) {
    Result<std::string> text = readFileText(file);
    if (!text) {
        return std::nullopt;
    }
    return std::move(*text);
}

std::optional<std::vector<std::string>> sceneNames(std::string_view text) {
    const Result<JsonDocument> document = JsonDocument::parse(text);
    if (!document || !document->root().isArray()) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const JsonValue entry : document->root()) {
        // One entry that is not a string or not an accepted path rejects the whole list, so a
        // scene list is never registered in part.
        if (!entry.isString() || !isSafeAssetPath(entry.asString())) {
            return std::nullopt;
        }
        names.emplace_back(entry.asString());
    }
    return names;
}

}  // namespace

bool addSceneFiles(Engine& engine) {
    const std::filesystem::path scenes = engine.runState<AssetFolder>().scenes();
    const std::filesystem::path listFile = scenes / "build_order.json";
    const std::optional<std::string> text = readText(listFile);
    if (!text) {
        engine.log().error(listFile.string() + ": cannot be read");
        return false;
    }
    const std::optional<std::vector<std::string>> names = sceneNames(*text);
    if (!names) {
        engine.log().error(
            listFile.string() +
            R"(: expected the scene files in build order, such as ["policy", "main"])");
        return false;
    }
    for (const std::string& name : *names) {
        // The file path is copied into the callback, since the loop's values are gone when it
        // runs, but the engine is held by reference and must outlive the scene manager's use of
        // it. A missing scene file therefore shows up when the scene is built, not here.
        engine.scenes().addScene(name, [&engine, file = scenes / (name + ".json")](Scene& scene) {
            return buildSceneFile(engine, file, scene);
        });
    }
    return true;
}

bool buildSceneFile(Engine& engine, const std::filesystem::path& file, Scene& scene) {
    const std::optional<std::string> text = readText(file);
    if (!text) {
        engine.log().error(file.string() + ": cannot be read");
        return false;
    }
    return buildSceneText(engine, *text, file.string(), scene);
}

bool buildSceneText(Engine& engine, std::string_view text, const std::string& file, Scene& scene) {
    const FieldContext::Sources sources{engine.runState<FieldRegistry>(),
                                        engine.runState<Resources>(), engine.runState<Templates>()};
    // The whole text is parsed before the scene is touched, which is why a failure leaves no
    // half-built objects behind.
    const Result<Blueprint> blueprint = parseBlueprint(text, file, BlueprintFile::Scene, sources);
    if (!blueprint) {
        engine.log().error(blueprint.error());
        return false;
    }
    // The objects are all built before the roots are activated.
    activateRoots(*blueprint, buildObjects(*blueprint, scene, nullptr));
    return true;
}

}  // namespace zarvolt::engine
