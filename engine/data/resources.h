#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/data/resource_kind.h"
#include "engine/result.h"

namespace zarvolt::engine {

class Engine;
class FileChecks;
class PictureCache;

// Built-in resources of the run, by a path without extension under the assets' resources/
// folder ("sound/shot1", "Localization", "sprites/ui/button"). Each is loaded once: the same
// path gives the same object for the rest of the run.
class Resources {
public:
    explicit Resources(Engine& engine);

    // Null, after one error line naming the path, when there is no such resource.
    template <LoadableResource R>
    std::shared_ptr<R> load(std::string_view path);

    // The failure as a value and no log line, for callers that report it themselves.
    template <LoadableResource R>
    Result<std::shared_ptr<R>> find(std::string_view path);

    // Pictures loaded from now on are decoded through it; without one, from their files each time.
    void usePictureCache(std::shared_ptr<const PictureCache> cache) {
        m_pictureCache = std::move(cache);
    }
    const std::shared_ptr<const PictureCache>& pictureCache() const { return m_pictureCache; }
    // Pictures and sounds loaded from now on that an earlier start checked are not read again.
    void useFileChecks(std::shared_ptr<const FileChecks> checks) {
        m_fileChecks = std::move(checks);
    }
    const FileChecks* fileChecks() const { return m_fileChecks.get(); }

private:
    using ErasedLoad = Result<std::shared_ptr<void>> (*)(const std::filesystem::path& file,
                                                         const FileStamp& stamp,
                                                         std::string_view path,
                                                         Resources& resources);
    struct Kind {
        std::type_index type;
        std::string_view noun;
        std::span<const std::string_view> extensions;
        ErasedLoad load;
    };

    template <LoadableResource R>
    static Result<std::shared_ptr<void>> loadErased(const std::filesystem::path& file,
                                                    const FileStamp& stamp, std::string_view path,
                                                    Resources& resources);
    template <LoadableResource R>
    static Kind kindOf();

    Result<std::shared_ptr<void>> findErased(const Kind& kind, std::string_view path);
    void reportMissing(const std::string& line) const;

    Engine& m_engine;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> m_loaded;
    std::shared_ptr<const PictureCache> m_pictureCache;
    std::shared_ptr<const FileChecks> m_fileChecks;
};

template <LoadableResource R>
Result<std::shared_ptr<void>> Resources::loadErased(const std::filesystem::path& file,
                                                    const FileStamp& stamp, std::string_view path,
                                                    Resources& resources) {
    Result<std::shared_ptr<R>> loaded = ResourceKind<R>::load(file, stamp, path, resources);
    if (!loaded) {
        return Failure{loaded.error()};
    }
    return std::shared_ptr<void>(std::move(*loaded));
}

template <LoadableResource R>
Resources::Kind Resources::kindOf() {
    return {typeid(R), ResourceKind<R>::noun, ResourceKind<R>::extensions, &loadErased<R>};
}

template <LoadableResource R>
Result<std::shared_ptr<R>> Resources::find(std::string_view path) {
    Result<std::shared_ptr<void>> found = findErased(kindOf<R>(), path);
    if (!found) {
        return Failure{found.error()};
    }
    return std::static_pointer_cast<R>(*found);
}

template <LoadableResource R>
std::shared_ptr<R> Resources::load(std::string_view path) {
    Result<std::shared_ptr<R>> found = find<R>(path);
    if (!found) {
        reportMissing(found.error());
        return nullptr;
    }
    return *found;
}

}  // namespace zarvolt::engine
