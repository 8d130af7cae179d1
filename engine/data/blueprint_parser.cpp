#include "engine/data/blueprint_parser.h"

#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/data/field_registry.h"
#include "engine/data/json.h"
#include "engine/data/json_values.h"
#include "engine/data/templates.h"

namespace zarvolt::engine {
namespace {

// Deeper trees are surely a broken file, and the engine walks trees recursively.
constexpr int kMaxDepth = 64;

constexpr std::string_view kObjectKeys =
    "an object has name, active, transform, rect, components and children";
constexpr std::string_view kInstanceKeys =
    "an instance of a template has template, name, active, transform and rect";
constexpr std::string_view kComponentKeys = "a component has type, enabled and fields";

// The first key of `object` that is not `allowed`, if any.
const std::string* unknownKey(const Json& object, std::initializer_list<std::string_view> allowed) {
    for (const auto& item : object.items()) {
        bool known = false;
        for (std::string_view key : allowed) {
            known = known || item.key() == key;
        }
        if (!known) {
            return &item.key();
        }
    }
    return nullptr;
}

const Json* member(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

template <class Owner>
std::string fieldNames(const std::string& typeName, const FieldTable<Owner>& fields) {
    if (fields.all().empty()) {
        return typeName + " has no fields";
    }
    std::string names = typeName + " has";
    for (std::size_t i = 0; i < fields.all().size(); ++i) {
        names += (i ? ", " : " ") + fields.all()[i].name;
    }
    return names;
}

class Parser {
public:
    Parser(const std::string& file, const FieldContext::Sources& sources)
        : m_file(file), m_sources(sources) {}

    Result<Blueprint> parse(std::string_view text, BlueprintFile kind) {
        Json document;
        try {
            document = Json::parse(text);
        } catch (const Json::exception& error) {  // a syntax error, or a number out of range
            std::string_view what = error.what();
            what.remove_prefix(std::min(what.size(), what.find("] ") + 2));
            return Failure{m_file + ": not JSON: " + std::string(what)};
        }
        const bool structured =
            kind == BlueprintFile::Scene ? readScene(document) : readObject(document, -1, "", 0, 0);
        if (!structured || !readFields()) {
            return Failure{m_error};
        }
        return std::move(m_blueprint);
    }

private:
    struct WrittenObject {
        std::size_t object;
        const Json* value;
        std::string path;
    };
    struct WrittenComponent {
        std::size_t writtenObject;
        std::size_t component;
        const Json* fields;
    };

    bool readScene(const Json& document) {
        const Json* roots = document.is_object() ? member(document, "objects") : nullptr;
        if (!roots || !roots->is_array() || document.size() != 1) {
            return fail("", "", "expected {\"objects\": [...]}, got " + describeJson(document));
        }
        for (std::size_t i = 0; i < roots->size(); ++i) {
            if (!readObject((*roots)[i], -1, "", i, 0)) {
                return false;
            }
        }
        return true;
    }

    bool readObject(const Json& value, std::int32_t parent, const std::string& parentPath,
                    std::size_t position, int depth) {
        const std::string unnamed = parentPath + "/[" + std::to_string(position) + "]";
        if (!value.is_object()) {
            return fail(unnamed, "", expectedButGot("an object", value).message);
        }
        if (depth >= kMaxDepth) {
            return fail(unnamed, "", "objects nested deeper than " + std::to_string(kMaxDepth));
        }
        if (value.contains("template")) {
            return readInstance(value, parent, parentPath, unnamed);
        }
        const Json* name = member(value, "name");
        if (!name) {
            return fail(unnamed, "name", "missing (every object has a name)");
        }
        if (!checkName(*name, unnamed)) {
            return false;
        }
        const std::string path = parentPath + "/" + name->get<std::string>();
        if (const std::string* key = unknownKey(
                value, {"name", "active", "transform", "rect", "components", "children"})) {
            return fail(path, "",
                        "unknown key \"" + *key + "\" (" + std::string(kObjectKeys) + ")");
        }
        const std::size_t index = m_blueprint.objects.size();
        m_blueprint.objects.push_back({});
        ObjectPlan& plan = m_blueprint.objects.back();
        plan.name = name->get<std::string>();
        plan.parent = parent;
        plan.hasRect = value.contains("rect");
        m_written.push_back({index, &value, path});
        if (!readActive(value, index, path) || !readComponents(value, index, path)) {
            return false;
        }
        const Json* children = member(value, "children");
        if (!children) {
            return true;
        }
        if (!children->is_array()) {
            return fail(path, "children", expectedButGot("a list of objects", *children).message);
        }
        for (std::size_t i = 0; i < children->size(); ++i) {
            if (!readObject((*children)[i], static_cast<std::int32_t>(index), path, i, depth + 1)) {
                return false;
            }
        }
        return true;
    }

    bool readInstance(const Json& value, std::int32_t parent, const std::string& parentPath,
                      const std::string& unnamed) {
        const Json* name = member(value, "name");
        if (name && !checkName(*name, unnamed)) {
            return false;
        }
        const std::string label = name ? parentPath + "/" + name->get<std::string>() : unnamed;
        if (const std::string* key =
                unknownKey(value, {"template", "name", "active", "transform", "rect"})) {
            return fail(label, "",
                        "unknown key \"" + *key + "\" (" + std::string(kInstanceKeys) + ")");
        }
        const Json& templateName = value["template"];
        if (!templateName.is_string()) {
            return fail(label, "template", expectedButGot("a template name", templateName).message);
        }
        Result<std::shared_ptr<const Blueprint>> instanced =
            m_sources.templates.blueprintForInstance(templateName.get<std::string>());
        if (!instanced) {
            return fail(label, "template", instanced.error());
        }
        const std::size_t root = m_blueprint.appendInstance(**instanced, parent);
        ObjectPlan& plan = m_blueprint.objects[root];
        if (name) {
            plan.name = name->get<std::string>();
        }
        plan.hasRect = plan.hasRect || value.contains("rect");
        const std::string path = parentPath + "/" + plan.name;
        m_written.push_back({root, &value, path});
        return readActive(value, root, path);
    }

    bool checkName(const Json& name, const std::string& unnamed) {
        if (!name.is_string()) {
            return fail(unnamed, "name", expectedButGot("a string", name).message);
        }
        const auto& text = name.get_ref<const std::string&>();
        if (text.empty() || text.find_first_of("/#") != std::string::npos) {
            return fail(
                unnamed, "name",
                "\"" + text + "\" cannot name an object: it must not be empty or hold / or #");
        }
        return true;
    }

    bool readActive(const Json& value, std::size_t index, const std::string& path) {
        const Json* active = member(value, "active");
        if (!active) {
            return true;
        }
        if (!active->is_boolean()) {
            return fail(path, "active", expectedButGot("true or false", *active).message);
        }
        m_blueprint.objects[index].active = active->get<bool>();
        return true;
    }

    bool readComponents(const Json& value, std::size_t index, const std::string& path) {
        const Json* components = member(value, "components");
        if (!components) {
            return true;
        }
        if (!components->is_array()) {
            return fail(path, "components",
                        expectedButGot("a list of components", *components).message);
        }
        for (std::size_t i = 0; i < components->size(); ++i) {
            const std::string where = "components[" + std::to_string(i) + "]";
            const Json& entry = (*components)[i];
            const Json* type = entry.is_object() ? member(entry, "type") : nullptr;
            if (!type || !type->is_string()) {
                return fail(path, where,
                            expectedButGot(R"({"type": "Name", "fields": {...}})", entry).message);
            }
            const ComponentType* found = m_sources.registry.find(type->get<std::string>());
            if (!found) {
                return fail(path, where,
                            "unknown component type \"" + type->get<std::string>() + "\"");
            }
            if (const std::string* key = unknownKey(entry, {"type", "enabled", "fields"})) {
                return fail(path, found->name(),
                            "unknown key \"" + *key + "\" (" + std::string(kComponentKeys) + ")");
            }
            ComponentPlan plan{found, true, {}};
            if (const Json* enabled = member(entry, "enabled")) {
                if (!enabled->is_boolean()) {
                    return fail(path, found->name() + ".enabled",
                                expectedButGot("true or false", *enabled).message);
                }
                plan.enabled = enabled->get<bool>();
            }
            const Json* fields = member(entry, "fields");
            if (fields && !fields->is_object()) {
                return fail(path, found->name() + ".fields",
                            expectedButGot("an object", *fields).message);
            }
            auto& planned = m_blueprint.objects[index].components;
            m_components.push_back({m_written.size() - 1, planned.size(), fields});
            planned.push_back(std::move(plan));
        }
        return true;
    }

    // Second pass: every object of the file exists, so references can be resolved.
    bool readFields() {
        FieldContext context(m_sources, m_blueprint);
        for (const WrittenObject& written : m_written) {
            ObjectPlan& plan = m_blueprint.objects[written.object];
            if (!readBlock(member(*written.value, "rect"), m_sources.registry.rectFields(),
                           "RectTransform", plan.rect, written.path, context) ||
                !readBlock(member(*written.value, "transform"),
                           m_sources.registry.transformFields(), "Transform", plan.transform,
                           written.path, context)) {
                return false;
            }
        }
        for (const WrittenComponent& written : m_components) {
            const WrittenObject& object = m_written[written.writtenObject];
            ComponentPlan& plan = m_blueprint.objects[object.object].components[written.component];
            if (written.fields && !readBlock(written.fields, plan.type->fields(), plan.type->name(),
                                             plan.fields, object.path, context)) {
                return false;
            }
        }
        return true;
    }

    template <class Owner>
    bool readBlock(const Json* block, const FieldTable<Owner>& table, const std::string& typeName,
                   std::vector<Assign<Owner>>& assigns, const std::string& path,
                   FieldContext& context) {
        if (!block) {
            return true;
        }
        if (!block->is_object()) {
            return fail(path, typeName, expectedButGot("an object of fields", *block).message);
        }
        for (const auto& [name, value] : block->items()) {
            const std::string where = typeName + "." + name;
            const FieldSpec<Owner>* field = table.find(name);
            if (!field) {
                return fail(path, where, "unknown field (" + fieldNames(typeName, table) + ")");
            }
            Result<Assign<Owner>> assign = field->parse(value, context);
            if (!assign) {
                return fail(path, where, assign.error());
            }
            assigns.push_back(std::move(*assign));
        }
        return true;
    }

    bool fail(std::string_view path, std::string_view where, std::string_view message) {
        if (std::optional<std::string> fileError = m_sources.templates.takeFileError()) {
            m_error = std::move(*fileError);
            return false;
        }
        m_error = m_file + ": ";
        if (!path.empty()) {
            m_error += std::string(path) + ": ";
        }
        if (!where.empty()) {
            m_error += std::string(where) + (message.starts_with('[') ? "" : ": ");
        }
        m_error += message;
        return false;
    }

    const std::string& m_file;
    FieldContext::Sources m_sources;
    Blueprint m_blueprint;
    std::vector<WrittenObject> m_written;
    std::vector<WrittenComponent> m_components;
    std::string m_error;
};

}  // namespace

Result<Blueprint> parseBlueprint(std::string_view text, const std::string& file, BlueprintFile kind,
                                 const FieldContext::Sources& sources) {
    return Parser(file, sources).parse(text, kind);
}

}  // namespace zarvolt::engine
