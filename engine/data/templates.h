#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/template.h"
#include "engine/result.h"

namespace zarvolt::engine {

class Engine;

// The run's templates (assets/templates/<name>.json), each parsed once, on first use.
class Templates {
public:
    explicit Templates(Engine& engine);

    // For a field that names a template. The template may still be loading: a template's field
    // may name the template itself.
    Result<Template> find(std::string_view name);

    // For an object written as an instance of a template: its finished blueprint. A template
    // still loading would contain itself, so that is a cycle.
    Result<std::shared_ptr<const Blueprint>> blueprintForInstance(std::string_view name);

    // For code: an empty template, after one error line, when it cannot be loaded.
    Template load(std::string_view name);

    // When a template could not be had because its own file is at fault, the error line of that
    // file: the one line a scene that instances or names it reports. Taken once.
    std::optional<std::string> takeFileError() { return std::exchange(m_fileError, std::nullopt); }

private:
    Result<std::shared_ptr<TemplateFile>> fileFor(std::string_view name);
    void forgetFrom(std::size_t firstLoaded);
    std::string cycleThrough(std::string_view name) const;

    Engine& m_engine;
    std::map<std::string, std::shared_ptr<TemplateFile>, std::less<>> m_files;
    std::vector<std::string> m_loadOrder;
    std::vector<std::string> m_loading;
    std::optional<std::string> m_fileError;
};

}  // namespace zarvolt::engine
