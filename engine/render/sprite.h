#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/file_checks.h"
#include "engine/render/picture_cache.h"
#include "engine/render/rect_f.h"
#include "engine/render/sprite_border.h"
#include "engine/render/texture.h"
#include "engine/result.h"

namespace zarvolt::engine {

// A picture to draw: a rectangle of a texture (several sprites may share one), with its 9-slice
// border and pivot. The rectangle counts in texture pixels from the bottom-left corner, y up; the
// pivot is a fraction of the rectangle from its bottom-left corner.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    RectF rect;
    SpriteBorder border;
    glm::vec2 pivot{0.5f, 0.5f};

    bool hasBorder() const { return !border.isZero(); }
    // The same rectangle counted from the texture's top-left with y down, as a renderer draws it.
    RectF drawSource() const;
};

// What a sidecar file `<name>.sprite.json` next to the PNG may set, all optional:
// {"rect": [x, y, w, h], "border": [left, bottom, right, top], "pivot": [px, py]}
// (pixels, pixels and fractions, counted as in Sprite). Without it the sprite is the whole picture.
// A sidecar with no PNG beside it names instead the "texture" it is cut from, a resource path.
struct SpriteSettings {
    std::optional<RectF> rect;
    SpriteBorder border;
    glm::vec2 pivot{0.5f, 0.5f};
    std::optional<std::string> texture;
};

// `where` names the file in the error line.
Result<SpriteSettings> parseSpriteSettings(std::string_view json, const std::string& where);

// A sprite over a texture, checked against its size.
Result<Sprite> makeSprite(std::string name, std::shared_ptr<Texture> texture,
                          const SpriteSettings& settings, const std::string& where);

// A PNG file's picture, checked now (or by an earlier start, through `checks`, for the file as
// `stamp` has it when given) and decoded when it is first drawn, through `cache` when there is one.
Result<std::shared_ptr<Texture>> deferredPicture(
    const std::filesystem::path& pngPath, std::shared_ptr<const PictureCache> cache = nullptr,
    const FileChecks* checks = nullptr, const std::optional<FileStamp>& stamp = std::nullopt);

// The PNG and, when present, its sidecar (`y.png` -> `y.sprite.json`).
Result<Sprite> loadSprite(const std::filesystem::path& pngPath, std::string name,
                          std::shared_ptr<const PictureCache> cache = nullptr,
                          const FileChecks* checks = nullptr,
                          const std::optional<FileStamp>& stamp = std::nullopt);

}  // namespace zarvolt::engine
