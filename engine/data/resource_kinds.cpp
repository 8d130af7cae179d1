/*
 * Supplies the load function of each resource kind, turning a file found for a resource path into
 * a shared object or a Failure. Error text grows on its way up: inner helpers name the key at
 * fault, and the outer steps put the sprite or file in front. Pictures and sounds go to their own
 * loaders with the file stamp and the shared file checks, while text and materials are read whole
 * here and ignore the stamp. A sprite with only a sidecar asks Resources for its texture, so
 * loading one resource can start the lookup of another.
 */
#include "engine/data/resource_kinds.h"

#include "engine/data/enum_names.h"
#include "engine/data/json_values.h"
#include "engine/data/resources.h"
#include "engine/read_file.h"

namespace zarvolt::engine {

// The unnamed parameter only selects the overload for this enum; its value is not read. A new
// effect needs an entry and a larger array size here, and its name added to the message in
// effectFromJson, which is written by hand.
constexpr std::array<EnumName<MaterialEffect>, 2> enumNames(MaterialEffect) {
    return {{{"None", MaterialEffect::None}, {"NightVision", MaterialEffect::NightVision}}};
}

namespace {

Result<MaterialEffect> effectFromJson(const JsonValue& value) {
    // asString is reached only for a string, so the number 3 and an unlisted name both end as an
    // empty optional and share one error.
    const std::optional<MaterialEffect> effect =
        value.isString() ? enumFromName<MaterialEffect>(value.asString()) : std::nullopt;
    if (!effect) {
        return expectedButGot("\"None\" or \"NightVision\"", value);
    }
    return *effect;
}

// The first bad entry ends the parse and drops the material, so a half-filled one is never
// returned. An empty object succeeds and leaves the material as constructed.
Result<std::shared_ptr<Material>> materialFromJson(const JsonValue& document, std::string name) {
    if (!document.isObject()) {
        return expectedButGot("an object", document);
    }
    auto material = std::make_shared<Material>(std::move(name));
    for (const JsonValue value : document) {
        const std::string_view key = value.key();
        if (key == "effect") {
            Result<MaterialEffect> effect = effectFromJson(value);
            if (!effect) {
                return Failure{"effect: " + effect.error()};
            }
            material->setEffect(*effect);
        } else if (key == "colors") {
            if (!value.isObject()) {
                // expectedButGot returns a bare Failure, not a Result, hence message here where
                // the other branches use error().
                return Failure{"colors: " + expectedButGot("an object", value).message};
            }
            for (const JsonValue colorValue : value) {
                Result<Color> color = colorFromJson(colorValue);
                if (!color) {
                    return Failure{"colors." + std::string(colorValue.key()) + ": " +
                                   color.error()};
                }
                material->setColor(colorValue.key(), *color);
            }
        } else {
            // Unknown keys fail instead of being skipped, so a misspelling such as "color" is
            // reported.
            return Failure{"unknown key \"" + std::string(key) +
                           "\" (a material has \"effect\" and \"colors\")"};
        }
    }
    return material;
}

// A sidecar with no PNG beside it: a rectangle of a texture that other sprites may share.
Result<Sprite> cutSprite(const std::filesystem::path& sidecar, std::string name,
                         Resources& resources) {
    const std::string where = "sprite " + name + ": ";
    Result<std::string> text = readWholeFile(sidecar);
    if (!text) {
        return Failure{where + text.error()};
    }
    Result<SpriteSettings> settings = parseSpriteSettings(*text, sidecar.string());
    if (!settings) {
        return Failure{where + settings.error()};
    }
    // The texture is optional in the parsed settings, so this test must come before the
    // dereference below.
    if (!settings->texture) {
        return Failure{where + sidecar.string() +
                       ": without a PNG beside it, it must name its \"texture\""};
    }
    Result<std::shared_ptr<Texture>> texture = resources.find<Texture>(*settings->texture);
    if (!texture) {
        return Failure{where + sidecar.string() + ": texture: " + texture.error()};
    }
    // The name is moved away here; the error below can still show it because `where` was built
    // beforehand.
    Result<Sprite> sprite = makeSprite(std::move(name), *texture, *settings, sidecar.string());
    if (!sprite) {
        return Failure{where + sprite.error()};
    }
    return sprite;
}

}  // namespace

std::string lastSegment(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

Result<std::string> readWholeFile(const std::filesystem::path& file) {
    return readFileText(file);
}

Result<std::shared_ptr<Sprite>> ResourceKind<Sprite>::load(const std::filesystem::path& file,
                                                           const FileStamp& stamp,
                                                           std::string_view path,
                                                           Resources& resources) {
    // extension() yields only the last suffix: "button.sprite.json" gives ".json" and so takes the
    // cutSprite branch.
    Result<Sprite> sprite = file.extension() == ".png"
                                ? loadSprite(file, lastSegment(path), resources.pictureCache(),
                                             resources.fileChecks(), stamp)
                                : cutSprite(file, lastSegment(path), resources);
    if (!sprite) {
        return Failure{sprite.error()};
    }
    return std::make_shared<Sprite>(std::move(*sprite));
}

Result<std::shared_ptr<Texture>> ResourceKind<Texture>::load(const std::filesystem::path& file,
                                                             const FileStamp& stamp,
                                                             std::string_view,
                                                             Resources& resources) {
    // The path goes unused because no name is set here; without a nameOf, this kind satisfies
    // LoadableResource but not ResourceType.
    return deferredPicture(file, resources.pictureCache(), resources.fileChecks(), stamp);
}

Result<std::shared_ptr<AudioClip>> ResourceKind<AudioClip>::load(const std::filesystem::path& file,
                                                                 const FileStamp& stamp,
                                                                 std::string_view,
                                                                 Resources& resources) {
    return loadAudioClip(file, resources.fileChecks(), stamp);
}

Result<std::shared_ptr<TextAsset>> ResourceKind<TextAsset>::load(const std::filesystem::path& file,
                                                                 const FileStamp&,
                                                                 std::string_view path,
                                                                 Resources&) {
    Result<std::string> text = readWholeFile(file);
    if (!text) {
        return Failure{text.error()};
    }
    // The path carries no extension, so "texts/intro" is named "intro" whether it came from .xml
    // or .txt.
    return std::make_shared<TextAsset>(TextAsset{lastSegment(path), std::move(*text)});
}

Result<std::shared_ptr<Material>> ResourceKind<Material>::load(const std::filesystem::path& file,
                                                               const FileStamp&,
                                                               std::string_view path, Resources&) {
    Result<std::string> text = readWholeFile(file);
    if (!text) {
        return Failure{text.error()};
    }
    const Result<JsonDocument> document = JsonDocument::parse(*text);
    if (!document) {
        return Failure{file.string() + ": not JSON: " + document.error()};
    }
    Result<std::shared_ptr<Material>> material =
        materialFromJson(document->root(), lastSegment(path));
    if (!material) {
        // For an effect of 3, the text becomes the file, then "effect: ", then what was expected
        // and found.
        return Failure{file.string() + ": " + material.error()};
    }
    return material;
}

}  // namespace zarvolt::engine
