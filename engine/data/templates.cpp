/*
 * Loads templates on demand and keeps them by name, while guarding against templates that contain
 * themselves. Lookups go through fileFor(), which registers a file before parsing it, because the
 * parser is handed this same object and may ask for further templates, or the same one, in the
 * middle of a parse. A failed parse takes back everything registered since it began.
 */
#include "engine/data/templates.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/data/asset_folder.h"
#include "engine/data/asset_path.h"
#include "engine/data/blueprint_parser.h"
#include "engine/data/field_registry.h"
#include "engine/data/resources.h"
#include "engine/read_file.h"
#include "platform/log.h"

namespace zarvolt::engine {

Templates::Templates(Engine& engine) : m_engine(engine) {}

Result<Template> Templates::find(std::string_view name) {
    Result<std::shared_ptr<TemplateFile>> file = fileFor(name);
    if (!file) {
        return Failure{file.error()};
    }
    return Template(*file);
}

Result<std::shared_ptr<const Blueprint>> Templates::blueprintForInstance(std::string_view name) {
    // Must come before fileFor(), which would hand back the registered entry of a template still
    // being parsed, with its blueprint still null.
    if (std::find(m_loading.begin(), m_loading.end(), name) != m_loading.end()) {
        return Failure{"template cycle: " + cycleThrough(name)};
    }
    Result<std::shared_ptr<TemplateFile>> file = fileFor(name);
    if (!file) {
        return Failure{file.error()};
    }
    return (*file)->blueprint;
}

Template Templates::load(std::string_view name) {
    Result<Template> found = find(name);
    if (!found) {
        // Taking the file's own error clears it, so it is not reported a second time; other
        // failures, such as a bad name, get the "Templates: " prefix instead.
        const std::optional<std::string> fileError = takeFileError();
        m_engine.log().error(fileError ? *fileError : "Templates: " + found.error());
        return {};
    }
    return *found;
}

Result<std::shared_ptr<TemplateFile>> Templates::fileFor(std::string_view name) {
    if (auto it = m_files.find(name); it != m_files.end()) {
        return it->second;
    }
    if (!isSafeAssetPath(name)) {
        return Failure{"bad template name \"" + std::string(name) +
                       "\" (a file name under templates/ without extension, such as \"casing\")"};
    }
    const std::filesystem::path path =
        m_engine.runState<AssetFolder>().templates() / (std::string(name) + ".json");
    const Result<std::string> read = readFileText(path);
    if (!read) {
        return Failure{"no template \"" + std::string(name) + "\" (" + path.string() +
                       " cannot be read)"};
    }
    const std::string& text = *read;

    // Listed before it is parsed, so that its own fields can name it.
    auto file = std::make_shared<TemplateFile>(TemplateFile{std::string(name), nullptr});
    // Marks where this load begins in m_loadOrder, so that a failure can undo it and the loads
    // nested inside it.
    const std::size_t firstLoaded = m_loadOrder.size();
    m_files.emplace(std::string(name), file);
    m_loadOrder.emplace_back(name);
    // A stack of the parses in progress, innermost last; the pop right after parsing runs on
    // success and failure alike.
    m_loading.emplace_back(name);
    const FieldContext::Sources sources{m_engine.runState<FieldRegistry>(),
                                        m_engine.runState<Resources>(), *this};
    Result<Blueprint> parsed =
        parseBlueprint(text, path.string(), BlueprintFile::Template, sources);
    m_loading.pop_back();
    if (!parsed) {
        // If "a" loads "b" and then fails, the order from firstLoaded on is a, b, and both are
        // dropped; the next request for either reads its file again.
        forgetFrom(firstLoaded);
        m_fileError = parsed.error();
        return Failure{parsed.error()};
    }
    // Filled in on the shared entry, so handles made during the parse see the blueprint too.
    file->blueprint = std::make_shared<const Blueprint>(std::move(*parsed));
    return file;
}

void Templates::forgetFrom(std::size_t firstLoaded) {
    // The templates loaded meanwhile may hold the failed one in a field.
    for (std::size_t i = firstLoaded; i < m_loadOrder.size(); ++i) {
        m_files.erase(m_loadOrder[i]);
    }
    m_loadOrder.resize(firstLoaded);
}

// Starts at the repeated name, not at the outermost load: with a, b, c loading and b asked for
// again, the result is "b -> c -> b".
std::string Templates::cycleThrough(std::string_view name) const {
    std::string chain;
    auto it = std::find(m_loading.begin(), m_loading.end(), name);
    for (; it != m_loading.end(); ++it) {
        chain += *it + " -> ";
    }
    return chain + std::string(name);
}

}  // namespace zarvolt::engine
