#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/data/resource_kind.h"
#include "engine/data/text_asset.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace zarvolt::engine {

// A resource file's bytes, for the kinds that parse it themselves.
Result<std::string> readWholeFile(const std::filesystem::path& file);
// A resource's name: the last segment of its path ("sprites/ui/button" -> "button").
std::string lastSegment(std::string_view path);

// A PNG and its optional sidecar `<name>.sprite.json` (rectangle, 9-slice border, pivot); or a
// sidecar alone that names the "texture" its rectangle is cut from, so several sprites share one.
template <>
struct ResourceKind<Sprite> {
    static constexpr std::string_view noun = "sprite";
    static constexpr std::array<std::string_view, 2> extensions{".png", ".sprite.json"};
    static Result<std::shared_ptr<Sprite>> load(const std::filesystem::path& file, const FileStamp&,
                                                std::string_view path, Resources& resources);
    static std::string nameOf(const Sprite& sprite) { return sprite.name; }
};

// The picture of a PNG, shared by the sprites that name it as their texture. No field holds one.
template <>
struct ResourceKind<Texture> {
    static constexpr std::string_view noun = "texture";
    static constexpr std::array<std::string_view, 1> extensions{".png"};
    static Result<std::shared_ptr<Texture>> load(const std::filesystem::path& file,
                                                 const FileStamp&, std::string_view path,
                                                 Resources& resources);
};

template <>
struct ResourceKind<AudioClip> {
    static constexpr std::string_view noun = "audio clip";
    static constexpr std::array<std::string_view, 1> extensions{".wav"};
    static Result<std::shared_ptr<AudioClip>> load(const std::filesystem::path& file,
                                                   const FileStamp&, std::string_view path,
                                                   Resources& resources);
    static std::string nameOf(const AudioClip& clip) { return clip.name(); }
};

// XML or plain text, as it is in the file.
template <>
struct ResourceKind<TextAsset> {
    static constexpr std::string_view noun = "text asset";
    static constexpr std::array<std::string_view, 2> extensions{".xml", ".txt"};
    static Result<std::shared_ptr<TextAsset>> load(const std::filesystem::path& file,
                                                   const FileStamp&, std::string_view path,
                                                   Resources& resources);
    static std::string nameOf(const TextAsset& asset) { return asset.name; }
};

// `<name>.material.json`: {"effect": "NightVision", "colors": {"_Color": "#00ff00"}}, both keys
// optional; colours as in scene data.
template <>
struct ResourceKind<Material> {
    static constexpr std::string_view noun = "material";
    static constexpr std::array<std::string_view, 1> extensions{".material.json"};
    static Result<std::shared_ptr<Material>> load(const std::filesystem::path& file,
                                                  const FileStamp&, std::string_view path,
                                                  Resources& resources);
    static std::string nameOf(const Material& material) { return material.name(); }
};

}  // namespace zarvolt::engine
