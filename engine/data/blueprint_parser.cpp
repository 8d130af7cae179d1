/*
 * Turns the JSON text of a scene or template into a Blueprint in two passes, without making live
 * objects. The first pass walks the tree depth first, appends plans for objects and components,
 * adds the objects of template instances, and remembers the JSON it came from. The second turns
 * the rect, transform and component fields of that JSON into assigns, once the blueprint holds the
 * whole file. The first problem ends the parse: the helpers return false through fail(), which has
 * stored the message that parse() hands back. Plans, written objects and components are linked by
 * index, so the order of the appends matters.
 */
#include "engine/data/blueprint_parser.h"

#include <initializer_list>
#include <optional>

#include "engine/data/field_registry.h"
#include "engine/data/json_document.h"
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
std::optional<std::string_view> unknownKey(const JsonValue& object,
                                           std::initializer_list<std::string_view> allowed) {
    // Keys are checked in the order the object yields them, so a message names the first stranger
    // even if there are several.
    for (const JsonValue member : object) {
        bool known = false;
        for (std::string_view key : allowed) {
            known = known || member.key() == key;
        }
        if (!known) {
            return member.key();
        }
    }
    return std::nullopt;
}

std::string unknownKeyMessage(std::string_view key, std::string_view known) {
    return "unknown key \"" + std::string(key) + "\" (" + std::string(known) + ")";
}

// Lists a type's fields for an error message, in table order: a type "Text" with the fields "text"
// and "color" gives "Text has text, color".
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

// Parses one file and is then spent: a successful parse moves m_blueprint out, while the lists of
// written objects still hold indices into it.
class Parser {
public:
    // `file` is kept by reference, so the string must outlive the parser.
    Parser(const std::string& file, const FieldContext::Sources& sources)
        : m_file(file), m_sources(sources) {}

    Result<Blueprint> parse(std::string_view text, BlueprintFile kind) {
        const Result<JsonDocument> document = JsonDocument::parse(text);
        if (!document) {
            return Failure{m_file + ": not JSON: " + document.error()};
        }
        const JsonValue root = document->root();
        // A template file is a single object read as a root at position 0, so its own path is "/"
        // and its name, just as for a scene's root.
        const bool structured =
            kind == BlueprintFile::Scene ? readScene(root) : readObject(root, -1, "", 0, 0);
        // Both passes run while `document` is alive, because m_written and m_components keep
        // values taken from it. The && skips the second pass when the first has failed, which
        // keeps the first error in m_error.
        if (!structured || !readFields()) {
            return Failure{m_error};
        }
        return std::move(m_blueprint);
    }

private:
    // An object as the file writes it. `object` is its index in the blueprint, which can differ
    // from its place in m_written: an instance may append several objects to the blueprint but
    // gets one entry here, for its root.
    struct WrittenObject {
        std::size_t object;
        JsonValue value;
        std::string path;
    };
    // `writtenObject` is an index into m_written, not into the blueprint, so that the second pass
    // finds the object's path as well as its plan. `component` is the place in that plan's
    // components.
    struct WrittenComponent {
        std::size_t writtenObject;
        std::size_t component;
        std::optional<JsonValue> fields;
    };

    bool readScene(const JsonValue& document) {
        const std::optional<JsonValue> roots = document.find("objects");
        // The size check turns away any other key beside "objects".
        if (!roots || !roots->isArray() || document.size() != 1) {
            return fail("", "", "expected {\"objects\": [...]}, got " + document.describe());
        }
        std::size_t position = 0;
        for (const JsonValue root : *roots) {
            if (!readObject(root, -1, "", position++, 0)) {
                return false;
            }
        }
        return true;
    }

    // Appends the object, then its components, then its children, so a parent's index is always
    // lower than those of its children, as buildObjects() needs.
    bool readObject(const JsonValue& value, std::int32_t parent, const std::string& parentPath,
                    std::size_t position, int depth) {
        // Stands in for the path until the name is known to be good: the third child of /Canvas is
        // "/Canvas/[2]".
        const std::string unnamed = parentPath + "/[" + std::to_string(position) + "]";
        if (!value.isObject()) {
            return fail(unnamed, "", expectedButGot("an object", value).message);
        }
        // Roots have depth 0, so 64 levels pass, with depths 0 to 63, and the 65th fails.
        if (depth >= kMaxDepth) {
            return fail(unnamed, "", "objects nested deeper than " + std::to_string(kMaxDepth));
        }
        // Must come before the name check, since an instance may leave its name out and has a
        // different set of keys.
        if (value.find("template")) {
            return readInstance(value, parent, parentPath, unnamed);
        }
        const std::optional<JsonValue> name = value.find("name");
        if (!name) {
            return fail(unnamed, "name", "missing (every object has a name)");
        }
        if (!checkName(*name, unnamed)) {
            return false;
        }
        const std::string path = parentPath + "/" + std::string(name->asString());
        if (const auto key = unknownKey(
                value, {"name", "active", "transform", "rect", "components", "children"})) {
            return fail(path, "", unknownKeyMessage(*key, kObjectKeys));
        }
        const std::size_t index = m_blueprint.objects.size();
        m_blueprint.objects.push_back({});
        // This reference holds just until the next object is appended, which may move the vector's
        // contents. From here on the object is passed by index.
        ObjectPlan& plan = m_blueprint.objects.back();
        plan.name = std::string(name->asString());
        plan.parent = parent;
        plan.hasRect = value.find("rect").has_value();
        // Must be appended before readComponents(), which takes the last entry of m_written as the
        // owner of the components it reads.
        m_written.push_back({index, value, path});
        if (!readActive(value, index, path) || !readComponents(value, index, path)) {
            return false;
        }
        const std::optional<JsonValue> children = value.find("children");
        if (!children) {
            return true;
        }
        if (!children->isArray()) {
            return fail(path, "children", expectedButGot("a list of objects", *children).message);
        }
        std::size_t childPosition = 0;
        for (const JsonValue child : *children) {
            // The children's parent is this object's index in the blueprint, and their paths grow
            // from its path.
            if (!readObject(child, static_cast<std::int32_t>(index), path, childPosition++,
                            depth + 1)) {
                return false;
            }
        }
        return true;
    }

    // Appends a template's objects under `parent`, then lets the instance's own keys change the
    // root. Components and children are not among the allowed keys, so they come from the template
    // alone.
    bool readInstance(const JsonValue& value, std::int32_t parent, const std::string& parentPath,
                      const std::string& unnamed) {
        const std::optional<JsonValue> name = value.find("name");
        if (name && !checkName(*name, unnamed)) {
            return false;
        }
        // Without a name of its own the instance is known by position in errors, because the
        // template's name is not read yet.
        const std::string label = name ? parentPath + "/" + std::string(name->asString()) : unnamed;
        if (const auto key =
                unknownKey(value, {"template", "name", "active", "transform", "rect"})) {
            return fail(label, "", unknownKeyMessage(*key, kInstanceKeys));
        }
        const JsonValue templateName = *value.find("template");
        if (!templateName.isString()) {
            return fail(label, "template", expectedButGot("a template name", templateName).message);
        }
        Result<std::shared_ptr<const Blueprint>> instanced =
            m_sources.templates.blueprintForInstance(templateName.asString());
        if (!instanced) {
            return fail(label, "template", instanced.error());
        }
        // The returned index is that of the instance's root. The reference below is taken after
        // the append, as an earlier one could dangle.
        const std::size_t root = m_blueprint.appendInstance(**instanced, parent);
        ObjectPlan& plan = m_blueprint.objects[root];
        if (name) {
            plan.name = std::string(name->asString());
        }
        // An instance can add a rect to a template that has none, but cannot take one away.
        plan.hasRect = plan.hasRect || value.find("rect").has_value();
        const std::string path = parentPath + "/" + plan.name;
        // The second pass adds the instance's rect and transform assigns behind those already in
        // the plan. The builder runs assigns in order, so where both set the same field, the
        // instance's value is applied last.
        m_written.push_back({root, value, path});
        return readActive(value, root, path);
    }

    // A slash separates the names in a reference path and # precedes a component type, so a name
    // holding either could not be told apart from the path around it.
    bool checkName(const JsonValue& name, const std::string& unnamed) {
        if (!name.isString()) {
            return fail(unnamed, "name", expectedButGot("a string", name).message);
        }
        const std::string_view text = name.asString();
        if (text.empty() || text.find_first_of("/#") != std::string_view::npos) {
            return fail(unnamed, "name",
                        "\"" + std::string(text) +
                            "\" cannot name an object: it must not be empty or hold / or #");
        }
        return true;
    }

    bool readActive(const JsonValue& value, std::size_t index, const std::string& path) {
        const std::optional<JsonValue> active = value.find("active");
        // Without the key the flag stays as the plan has it, so readInstance() does not reset the
        // root's flag to a default here.
        if (!active) {
            return true;
        }
        if (!active->isBool()) {
            return fail(path, "active", expectedButGot("true or false", *active).message);
        }
        m_blueprint.objects[index].active = active->asBool();
        return true;
    }

    bool readComponents(const JsonValue& value, std::size_t index, const std::string& path) {
        const std::optional<JsonValue> components = value.find("components");
        if (!components) {
            return true;
        }
        if (!components->isArray()) {
            return fail(path, "components",
                        expectedButGot("a list of components", *components).message);
        }
        std::size_t position = 0;
        for (const JsonValue entry : *components) {
            if (!readComponent(entry, index, path, position++)) {
                return false;
            }
        }
        return true;
    }

    bool readComponent(const JsonValue& entry, std::size_t index, const std::string& path,
                       std::size_t position) {
        // Errors name the component by position until its type is known, then by type name:
        // "components[1]" becomes "Text".
        const std::string where = "components[" + std::to_string(position) + "]";
        const std::optional<JsonValue> type = entry.find("type");
        if (!type || !type->isString()) {
            return fail(path, where,
                        expectedButGot(R"({"type": "Name", "fields": {...}})", entry).message);
        }
        const ComponentType* found = m_sources.registry.find(type->asString());
        if (!found) {
            return fail(path, where,
                        "unknown component type \"" + std::string(type->asString()) + "\"");
        }
        // Checked after the type lookup so that the message can carry the type's name.
        if (const auto key = unknownKey(entry, {"type", "enabled", "fields"})) {
            return fail(path, found->name(), unknownKeyMessage(*key, kComponentKeys));
        }
        // A component is enabled unless the file says otherwise.
        ComponentPlan plan{found, true, {}};
        if (const std::optional<JsonValue> enabled = entry.find("enabled")) {
            if (!enabled->isBool()) {
                return fail(path, found->name() + ".enabled",
                            expectedButGot("true or false", *enabled).message);
            }
            plan.enabled = enabled->asBool();
        }
        const std::optional<JsonValue> fields = entry.find("fields");
        if (fields && !fields->isObject()) {
            return fail(path, found->name() + ".fields",
                        expectedButGot("an object", *fields).message);
        }
        auto& planned = m_blueprint.objects[index].components;
        // Recorded before the plan is appended, so planned.size() is the index the plan is about
        // to get: 0 for the first component, 1 for the second. `fields` may be empty, and
        // readBlock() then does nothing.
        m_components.push_back({m_written.size() - 1, planned.size(), fields});
        planned.push_back(std::move(plan));
        return true;
    }

    // Second pass: every object of the file exists, so references can be resolved.
    bool readFields() {
        FieldContext context(m_sources, m_blueprint);
        for (const WrittenObject& written : m_written) {
            // This pass appends no objects, so a reference to a plan can be held while its blocks
            // are read.
            ObjectPlan& plan = m_blueprint.objects[written.object];
            // The rect goes first, as in buildObjects(). If both blocks hold a mistake, the one in
            // the rect is reported.
            if (!readBlock(written.value.find("rect"), m_sources.registry.rectFields(),
                           "RectTransform", plan.rect, written.path, context) ||
                !readBlock(written.value.find("transform"), m_sources.registry.transformFields(),
                           "Transform", plan.transform, written.path, context)) {
                return false;
            }
        }
        // Component fields follow the rects and transforms of the whole file, so a mistake in a
        // later object's transform is reported before one in an earlier object's component.
        for (const WrittenComponent& written : m_components) {
            const WrittenObject& object = m_written[written.writtenObject];
            ComponentPlan& plan = m_blueprint.objects[object.object].components[written.component];
            if (!readBlock(written.fields, plan.type->fields(), plan.type->name(), plan.fields,
                           object.path, context)) {
                return false;
            }
        }
        return true;
    }

    // Turns one JSON block into assigns for its owner, in the order the block yields its keys. A
    // missing block is fine and adds nothing, so the fields keep what they had. Shared by rects,
    // transforms and components, which differ just in table and owner type.
    template <class Owner>
    bool readBlock(const std::optional<JsonValue>& block, const FieldTable<Owner>& table,
                   const std::string& typeName, std::vector<Assign<Owner>>& assigns,
                   const std::string& path, FieldContext& context) {
        if (!block) {
            return true;
        }
        if (!block->isObject()) {
            return fail(path, typeName, expectedButGot("an object of fields", *block).message);
        }
        // Added to the present size because an instance's root may already carry assigns.
        assigns.reserve(assigns.size() + block->size());
        for (const JsonValue value : *block) {
            const FieldSpec<Owner>* field = table.find(value.key());
            if (!field) {
                return fail(path, typeName + "." + std::string(value.key()),
                            "unknown field (" + fieldNames(typeName, table) + ")");
            }
            Result<Assign<Owner>> assign = field->parse(value, context);
            if (!assign) {
                return fail(path, typeName + "." + field->name, assign.error());
            }
            assigns.push_back(std::move(*assign));
        }
        return true;
    }

    // Stores the message and returns false, so callers can write `return fail(...)`. `path` and
    // `where` are left out when empty.
    bool fail(std::string_view path, std::string_view where, std::string_view message) {
        // An error held by the templates replaces the message whole, since it comes with its own
        // wording: this file's name and object path are not put in front of it.
        if (std::optional<std::string> fileError = m_sources.templates.takeFileError()) {
            m_error = std::move(*fileError);
            return false;
        }
        m_error = m_file + ": ";
        if (!path.empty()) {
            m_error += std::string(path) + ": ";
        }
        if (!where.empty()) {
            // A message about a list entry starts with its index and joins on directly:
            // "Text.sizes" and "[2]: expected" give "Text.sizes[2]: expected", while other
            // messages get a colon between.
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
    // A new parser for each call means that no plans or errors carry over from one file to the
    // next.
    return Parser(file, sources).parse(text, kind);
}

}  // namespace zarvolt::engine
