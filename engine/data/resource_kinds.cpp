#include "engine/data/resource_kinds.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/data/enum_names.h"
#include "engine/data/json_values.h"

namespace zarvolt::engine {

constexpr std::array<EnumName<MaterialEffect>, 2> enumNames(MaterialEffect) {
    return {{{"None", MaterialEffect::None}, {"NightVision", MaterialEffect::NightVision}}};
}

namespace {

std::string lastSegment(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

Result<std::string> readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Failure{"cannot open " + file.string()};
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Result<MaterialEffect> effectFromJson(const Json& value) {
    const std::optional<MaterialEffect> effect =
        value.is_string() ? enumFromName<MaterialEffect>(value.get<std::string>()) : std::nullopt;
    if (!effect) {
        return expectedButGot("\"None\" or \"NightVision\"", value);
    }
    return *effect;
}

Result<std::shared_ptr<Material>> materialFromJson(const Json& document, std::string name) {
    if (!document.is_object()) {
        return expectedButGot("an object", document);
    }
    auto material = std::make_shared<Material>(std::move(name));
    for (const auto& [key, value] : document.items()) {
        if (key == "effect") {
            Result<MaterialEffect> effect = effectFromJson(value);
            if (!effect) {
                return Failure{"effect: " + effect.error()};
            }
            material->setEffect(*effect);
        } else if (key == "colors") {
            if (!value.is_object()) {
                return Failure{"colors: " + expectedButGot("an object", value).message};
            }
            for (const auto& [property, colorValue] : value.items()) {
                Result<Color> color = colorFromJson(colorValue);
                if (!color) {
                    return Failure{"colors." + property + ": " + color.error()};
                }
                material->setColor(property, *color);
            }
        } else {
            return Failure{"unknown key \"" + key +
                           "\" (a material has \"effect\" and \"colors\")"};
        }
    }
    return material;
}

}  // namespace

Result<std::shared_ptr<Sprite>> ResourceKind<Sprite>::load(const std::filesystem::path& file,
                                                           std::string_view path) {
    Result<Sprite> sprite = loadSprite(file, lastSegment(path));
    if (!sprite) {
        return Failure{sprite.error()};
    }
    return std::make_shared<Sprite>(std::move(*sprite));
}

Result<std::shared_ptr<AudioClip>> ResourceKind<AudioClip>::load(const std::filesystem::path& file,
                                                                 std::string_view) {
    return loadAudioClip(file);
}

Result<std::shared_ptr<TextAsset>> ResourceKind<TextAsset>::load(const std::filesystem::path& file,
                                                                 std::string_view path) {
    Result<std::string> text = readWholeFile(file);
    if (!text) {
        return Failure{text.error()};
    }
    return std::make_shared<TextAsset>(TextAsset{lastSegment(path), std::move(*text)});
}

Result<std::shared_ptr<Material>> ResourceKind<Material>::load(const std::filesystem::path& file,
                                                               std::string_view path) {
    Result<std::string> text = readWholeFile(file);
    if (!text) {
        return Failure{text.error()};
    }
    const Json document = Json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        return Failure{file.string() + ": not JSON"};
    }
    Result<std::shared_ptr<Material>> material = materialFromJson(document, lastSegment(path));
    if (!material) {
        return Failure{file.string() + ": " + material.error()};
    }
    return material;
}

}  // namespace zarvolt::engine
