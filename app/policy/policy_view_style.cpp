/*
 * Loads a policy look from a JSON file into a PolicyViewStyle. One table pairs each key name with
 * a reader that checks the value and stores it in its field; the load walks the document's members
 * through that table, then walks the table to find keys the document left out. The first failure
 * ends the load, and its message gains the key and then the file on the way out.
 */
#include "app/policy/policy_view_style.h"

#include <functional>
#include <set>
#include <vector>

#include "engine/data/json_document.h"
#include "engine/data/json_values.h"
#include "engine/data/resource_kinds.h"
#include "engine/data/resources.h"

namespace zarvolt::engine {
namespace {

using app::PolicyPopup::PolicyTypeStyleEnum;
using app::PolicyPopup::PolicyViewStyle;

using ReadKey = std::function<Result<bool>(const JsonValue&, PolicyViewStyle&, Resources&)>;

struct StyleKey {
    std::string_view name;
    ReadKey read;
};

// The member pointer is captured by value, so one reader serves every colour field and stays valid
// in the static table after this call returns.
ReadKey colorKey(Color PolicyViewStyle::*member) {
    return [member](const JsonValue& value, PolicyViewStyle& style, Resources&) -> Result<bool> {
        Result<Color> color = colorFromJson(value);
        if (!color) {
            return Failure{color.error()};
        }
        style.*member = *color;
        return true;
    };
}

ReadKey spriteKey(std::shared_ptr<Sprite> PolicyViewStyle::*member) {
    return [member](const JsonValue& value, PolicyViewStyle& style,
                    Resources& resources) -> Result<bool> {
        // Null counts as read and leaves the field as it was, which for a freshly made style is an
        // empty pointer. The key itself must still be present.
        if (value.isNull()) {
            return true;
        }
        if (!value.isString()) {
            return expectedButGot("a sprite path such as \"sprites/ui/button\"", value);
        }
        Result<std::shared_ptr<Sprite>> sprite = resources.find<Sprite>(value.asString());
        if (!sprite) {
            return Failure{sprite.error()};
        }
        style.*member = std::move(*sprite);
        return true;
    };
}

Result<bool> readTypeStyle(const JsonValue& value, PolicyViewStyle& style, Resources&) {
    // A value that is no string and a string that names no style both end as nullopt, so they
    // share one message.
    const std::optional<PolicyTypeStyleEnum> type =
        value.isString() ? enumFromName<PolicyTypeStyleEnum>(value.asString()) : std::nullopt;
    if (!type) {
        return expectedButGot("\"Dark\" or \"Light\"", value);
    }
    style.typeStyle = *type;
    return true;
}

// A row added here makes its key accepted, required and listed in the error messages at once.
const std::vector<StyleKey>& styleKeys() {
    static const std::vector<StyleKey> keys{
        {"typeStyle", readTypeStyle},
        {"windowImageSprite", spriteKey(&PolicyViewStyle::windowImageSprite)},
        {"headerTextColor", colorKey(&PolicyViewStyle::headerTextColor)},
        {"mainTextColor", colorKey(&PolicyViewStyle::mainTextColor)},
        {"hypertextColor", colorKey(&PolicyViewStyle::hypertextColor)},
        {"okButtonSprite", spriteKey(&PolicyViewStyle::okButtonSprite)},
        {"okTextColor", colorKey(&PolicyViewStyle::okTextColor)},
    };
    return keys;
}

std::string keyList() {
    std::string list;
    for (const StyleKey& key : styleKeys()) {
        list += (list.empty() ? "\"" : ", \"") + std::string(key.name) + "\"";
    }
    return list;
}

// The pointer stays valid because the table is built once and handed out only as const. Null means
// the name is unknown.
const StyleKey* styleKey(std::string_view name) {
    for (const StyleKey& key : styleKeys()) {
        if (key.name == name) {
            return &key;
        }
    }
    return nullptr;
}

Result<bool> styleFromJson(const JsonValue& document, PolicyViewStyle& style,
                           Resources& resources) {
    if (!document.isObject()) {
        return expectedButGot("an object", document);
    }
    std::set<std::string_view> seen;
    for (const JsonValue value : document) {
        const StyleKey* key = styleKey(value.key());
        if (key == nullptr) {
            return Failure{"unknown key \"" + std::string(value.key()) + "\" (a look has " +
                           keyList() + ")"};
        }
        Result<bool> read = key->read(value, style, resources);
        if (!read) {
            return Failure{std::string(key->name) + ": " + read.error()};
        }
        // The name comes from the static table, so the view in the set does not depend on the
        // document's text.
        seen.insert(key->name);
    }
    // Checked in table order, so with several keys missing the message names the earliest row:
    // without typeStyle and okTextColor it reports typeStyle.
    for (const StyleKey& key : styleKeys()) {
        if (!seen.contains(key.name)) {
            return Failure{"\"" + std::string(key.name) + "\" is missing (a look has " + keyList() +
                           ")"};
        }
    }
    return true;
}

}  // namespace

Result<std::shared_ptr<PolicyViewStyle>> ResourceKind<PolicyViewStyle>::load(
    const std::filesystem::path& file, const FileStamp&, std::string_view path,
    Resources& resources) {
    Result<std::string> text = readWholeFile(file);
    if (!text) {
        return Failure{text.error()};
    }
    const Result<JsonDocument> document = JsonDocument::parse(*text);
    if (!document) {
        return Failure{file.string() + ": not JSON: " + document.error()};
    }
    // Handed out only after every key is read, so a failed load never yields a half-filled style.
    auto style = std::make_shared<PolicyViewStyle>();
    style->name = lastSegment(path);
    Result<bool> read = styleFromJson(document->root(), *style, resources);
    if (!read) {
        return Failure{file.string() + ": " + read.error()};
    }
    return style;
}

}  // namespace zarvolt::engine
