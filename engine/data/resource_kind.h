#pragma once

#include <concepts>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/file_stamp.h"
#include "engine/result.h"

namespace zarvolt::engine {

// A kind of built-in resource says, in a specialization beside its type, what it is called in
// error lines, which file endings it is stored under (tried in order) and how one is loaded:
//
//   template <> struct ResourceKind<Sprite> {
//       static constexpr std::string_view noun = "sprite";
//       static constexpr std::array<std::string_view, 1> extensions{".png"};
//       // `file` is there as `stamp` has it, looked at as it was found; `path` is the resource's
//       // path without extension, "sprites/ui/button"; `resources` gives the other resources it
//       // is made of.
//       static Result<std::shared_ptr<Sprite>> load(const std::filesystem::path& file,
//                                                   const FileStamp& stamp,
//                                                   std::string_view path, Resources& resources);
//       // What reading a field that holds one gives back.
//       static std::string nameOf(const Sprite& sprite) { return sprite.name; }
//   };
//
// A field of type std::shared_ptr<R> is filled from a resource path only when R has a kind with
// a name to read back; the engine's kinds are in resource_kinds.h.
template <class R>
struct ResourceKind;

class Resources;

template <class R>
concept LoadableResource = requires(const std::filesystem::path& file, const FileStamp& stamp,
                                    std::string_view path, Resources& resources) {
    { ResourceKind<R>::noun } -> std::convertible_to<std::string_view>;
    ResourceKind<R>::extensions.begin();
    {
        ResourceKind<R>::load(file, stamp, path, resources)
        } -> std::same_as<Result<std::shared_ptr<R>>>;
};

template <class R>
concept ResourceType = LoadableResource<R> && requires(const R& r) {
    { ResourceKind<R>::nameOf(r) } -> std::convertible_to<std::string>;
};

}  // namespace zarvolt::engine
