/*
 * Finds a resource by type and path, loads it through its kind's function and keeps the object for
 * later requests. The typed templates in the header reduce a type to a Kind, and findErased does
 * the work for all of them: the kept objects first, then the path check, then the files. Failures
 * travel back as values, and load() is what turns one into a log line.
 */
#include "engine/data/resources.h"

#include "engine/core/engine.h"
#include "engine/data/asset_folder.h"
#include "engine/data/asset_path.h"
#include "platform/log.h"

namespace zarvolt::engine {
namespace {

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string candidateFiles(const std::filesystem::path& base,
                           std::span<const std::string_view> extensions) {
    std::string files;
    for (std::string_view extension : extensions) {
        if (!files.empty()) {
            files += " or ";
        }
        files += base.string() + std::string(extension);
    }
    return files;
}

}  // namespace

Resources::Resources(Engine& engine) : m_engine(engine) {}

Result<std::shared_ptr<void>> Resources::findErased(const Kind& kind, std::string_view path) {
    // The type is part of the key, so the cast back in find() always meets the type that was
    // stored.
    const std::pair<std::type_index, std::string> key{kind.type, std::string(path)};
    if (auto it = m_loaded.find(key); it != m_loaded.end()) {
        return it->second;
    }
    if (!isSafeAssetPath(path)) {
        return Failure{"bad " + std::string(kind.noun) + " path " + quoted(path) +
                       " (a path under resources/ without extension, such as \"sound/shot1\")"};
    }
    const std::filesystem::path base = m_engine.runState<AssetFolder>().resources() / path;
    // The order of extensions decides: the first one that names a file is loaded, and if that load
    // fails the later ones are not tried.
    for (std::string_view extension : kind.extensions) {
        std::filesystem::path file = base;
        file += extension;
        // The look that finds the file stamps it too, for the loaders that hold it to the record
        // of checked files.
        const std::optional<FileStamp> stamp = stampOf(file);
        if (!stamp) {
            continue;
        }
        Result<std::shared_ptr<void>> loaded = kind.load(file, *stamp, path, *this);
        if (!loaded) {
            // The loaders' failures name the file already.
            return Failure{loaded.error()};
        }
        // Reached by successes alone, so a path that failed is looked for again at the next
        // request.
        m_loaded.emplace(key, *loaded);
        return loaded;
    }
    return Failure{"no " + std::string(kind.noun) + " " + quoted(path) + " (looked for " +
                   candidateFiles(base, kind.extensions) + ")"};
}

void Resources::reportMissing(const std::string& line) const {
    m_engine.log().error("Resources: " + line);
}

}  // namespace zarvolt::engine
