/*
 * Builds sprites from a PNG and an optional JSON sidecar, holding back the decoding of pixels
 * until a texture asks for them. loadSprite drives the steps in order: deferredPicture settles the
 * picture's size and wraps the path in a texture, parseSpriteSettings reads the sidecar's text,
 * and makeSprite fits the settings to the texture's size. Parsing knows nothing of the texture, so
 * limits that depend on its size are left to makeSprite. Failures travel back as Result values,
 * gaining the sprite's name on the way out of loadSprite when the picture or the sidecar is
 * refused.
 */
#include "engine/render/sprite.h"

#include <nlohmann/json.hpp>

#include "engine/read_file.h"
#include "engine/render/png.h"

namespace zarvolt::engine {
namespace {

// None unless the value is an array of exactly `count` numbers, so callers may index the result up
// to `count` without checking again. Integers are accepted and become floats.
std::optional<std::vector<float>> numbers(const nlohmann::json& value, std::size_t count) {
    if (!value.is_array() || value.size() != count) {
        return std::nullopt;
    }
    std::vector<float> result;
    for (const nlohmann::json& item : value) {
        if (!item.is_number()) {
            return std::nullopt;
        }
        result.push_back(item.get<float>());
    }
    return result;
}

Failure badField(const std::string& where, std::string_view field, std::string_view expected) {
    return Failure{where + ": \"" + std::string(field) + "\" must be " + std::string(expected)};
}

// Only the last extension is replaced: `a.b.png` gives `a.b.sprite.json`.
std::filesystem::path sidecarPath(const std::filesystem::path& pngPath) {
    std::filesystem::path sidecar = pngPath;
    sidecar.replace_extension(".sprite.json");
    return sidecar;
}

}  // namespace

// Flips the vertical axis: in a texture 256 high, a rectangle at y 10 with height 20 has its top
// edge at 256 - 10 - 20 = 226 from the top. Without a texture the height counts as 0.
RectF Sprite::drawSource() const {
    const float textureHeight = texture ? static_cast<float>(texture->height()) : 0.0f;
    return {rect.x, textureHeight - rect.y - rect.height, rect.width, rect.height};
}

Result<SpriteSettings> parseSpriteSettings(std::string_view json, const std::string& where) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next test turns into a Failure.
    const nlohmann::json document = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        return Failure{where + ": not a JSON object"};
    }
    SpriteSettings settings;
    for (const auto& [key, value] : document.items()) {
        if (key == "rect") {
            const auto rect = numbers(value, 4);
            // Only the size is judged here. The position is held against the texture's edges in
            // makeSprite.
            if (!rect || (*rect)[2] <= 0 || (*rect)[3] <= 0) {
                return badField(where, key, "[x, y, width, height] with a positive size");
            }
            settings.rect = RectF{(*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]};
        } else if (key == "border") {
            const auto border = numbers(value, 4);
            if (!border || (*border)[0] < 0 || (*border)[1] < 0 || (*border)[2] < 0 ||
                (*border)[3] < 0) {
                return badField(where, key, "[left, bottom, right, top], none negative");
            }
            settings.border = {(*border)[0], (*border)[1], (*border)[2], (*border)[3]};
        } else if (key == "pivot") {
            // The fractions have no range check, so a pivot may lie outside the rectangle.
            const auto pivot = numbers(value, 2);
            if (!pivot) {
                return badField(where, key, "[x, y]");
            }
            settings.pivot = {(*pivot)[0], (*pivot)[1]};
        } else if (key == "texture") {
            // The type test must come first, since get_ref throws on a value that is not a string.
            if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                return badField(where, key, "a resource path such as \"sprites/ui/sheet\"");
            }
            settings.texture = value.get<std::string>();
        } else {
            // An unknown key fails the parse, so a misspelt one is reported instead of leaving its
            // default in force.
            return Failure{where + ": unknown key \"" + key +
                           "\" (known: \"rect\", \"border\", \"pivot\", \"texture\")"};
        }
    }
    return settings;
}

Result<Sprite> makeSprite(std::string name, std::shared_ptr<Texture> texture,
                          const SpriteSettings& settings, const std::string& where) {
    if (!texture) {
        return Failure{where + ": the sprite has no texture"};
    }
    const RectF whole{0.0f, 0.0f, static_cast<float>(texture->width()),
                      static_cast<float>(texture->height())};
    const RectF rect = settings.rect.value_or(whole);
    if (rect.x < 0 || rect.y < 0 || rect.xMax() > whole.width || rect.yMax() > whole.height) {
        return Failure{where + ": \"rect\" reaches outside the " +
                       std::to_string(texture->width()) + "x" + std::to_string(texture->height()) +
                       " picture"};
    }
    const SpriteBorder& border = settings.border;
    // Opposite borders may meet but not overlap: in a rectangle 32 wide, 16 + 16 passes and 16 +
    // 17 fails.
    if (border.left + border.right > rect.width || border.bottom + border.top > rect.height) {
        return Failure{where + ": \"border\" is wider or taller than the sprite"};
    }
    return Sprite{std::move(name), std::move(texture), rect, border, settings.pivot};
}

// The file is checked now and decoded when the sprite is first drawn: a scene names every pose of
// every weapon, and most are never shown in a run. A file an earlier start checked, unchanged
// since, is not read again.
Result<std::shared_ptr<Texture>> deferredPicture(const std::filesystem::path& pngPath,
                                                 std::shared_ptr<const PictureCache> cache,
                                                 const FileChecks* checks,
                                                 const std::optional<FileStamp>& stamp) {
    // A finding holds the width and height as two doubles. The first callback reads them from the
    // file, the second judges a pair of them without opening it.
    const Result<FileChecks::Finding> size = checkedOnce(
        checks, pngPath, stamp,
        [&pngPath]() -> Result<FileChecks::Finding> {
            const Result<glm::ivec2> checked = checkFile<glm::ivec2>(pngPath, "PNG", checkPng);
            if (!checked) {
                return Failure{checked.error()};
            }
            return FileChecks::Finding{static_cast<double>(checked->x),
                                       static_cast<double>(checked->y)};
        },
        [](const FileChecks::Finding& size) { return checkPngCouldGive(size[0], size[1]); });
    if (!size) {
        return Failure{size.error()};
    }
    // A double holds every 32-bit int exactly, so the casts give back the size that was stored.
    const int width = static_cast<int>((*size)[0]);
    const int height = static_cast<int>((*size)[1]);
    // The file is read again when it is decoded rather than kept in memory: most are decoded once
    // at most, and a picture whose upload let its pixels go is decoded from it again.
    if (!cache) {
        return std::make_shared<Texture>(
            width, height, decodeByCopying([pngPath] { return readPngFile(pngPath); }));
    }
    // The callback runs after this function has returned, so it owns a copy of the path and a
    // share of the cache, which keeps the cache alive as long as the callback exists.
    return std::make_shared<Texture>(
        width, height,
        [pngPath, cache = std::move(cache)](int w, int h, std::span<std::uint8_t> rgba) {
            return cache->decodeInto(pngPath, w, h, rgba);
        });
}

Result<Sprite> loadSprite(const std::filesystem::path& pngPath, std::string name,
                          std::shared_ptr<const PictureCache> cache, const FileChecks* checks,
                          const std::optional<FileStamp>& stamp) {
    Result<std::shared_ptr<Texture>> texture =
        deferredPicture(pngPath, std::move(cache), checks, stamp);
    if (!texture) {
        return Failure{"sprite " + name + ": " + texture.error()};
    }
    SpriteSettings settings;
    const std::filesystem::path sidecar = sidecarPath(pngPath);
    // A sidecar that cannot be read leaves the default settings, while one that reads but does not
    // parse fails the whole load.
    if (const Result<std::string> json = readFileText(sidecar)) {
        Result<SpriteSettings> parsed = parseSpriteSettings(*json, sidecar.string());
        if (!parsed) {
            return Failure{"sprite " + name + ": " + parsed.error()};
        }
        if (parsed->texture) {
            return Failure{"sprite " + name + ": " + sidecar.string() +
                           ": \"texture\" is for a sprite without a PNG of its own"};
        }
        settings = *parsed;
    }
    return makeSprite(std::move(name), std::move(*texture), settings, sidecar.string());
}

}  // namespace zarvolt::engine
