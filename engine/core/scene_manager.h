#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"

namespace zarvolt::engine {

class Engine;

// Fills a new scene with its objects; false when it could not (it has then logged why). Scene
// files plug in as factories.
using SceneFactory = std::function<bool(Scene&)>;

// Scenes by build index (the order they were added). One scene is active at a time; objects kept
// across loads live in a scene of their own that is never unloaded. Before any load the active
// scene is an empty one with build index -1.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    int addScene(std::string name, SceneFactory factory);
    int sceneCount() const { return static_cast<int>(m_factories.size()); }
    // The build index of the first scene added under the name; -1 when there is none.
    int buildIndexOf(std::string_view name) const;

    Scene& activeScene() const { return *m_active; }
    int activeSceneIndex() const { return m_active->buildIndex(); }
    Scene& keptScene() const { return *m_kept; }

    // Replaces the active scene at the end of the current frame (of the next one when called
    // between frames); a later request in the same frame wins.
    void loadScene(int buildIndex);
    // Replaces the active scene at once; for start-up and tests, between frames only. False (and
    // the current scene stays) when the index is unknown or the factory fails. A load that the
    // new scene's creation asks for is carried out at once too (up to one hop a scene), so the
    // first frame shows the scene a start-up ends on and never a scene that passes straight on.
    bool loadSceneNow(int buildIndex);
    // Keeps the object's whole hierarchy (from its root) across scene loads.
    void keepAcrossLoads(Object& object);

    // The loaded scenes: the active one, then the kept one.
    template <class Visit>
    void forEachLoadedScene(const Visit& visit) const {
        visit(*m_active);
        visit(*m_kept);
    }

private:
    friend class Engine;

    struct Entry {
        std::string name;
        SceneFactory factory;
    };

    bool replaceActive(int buildIndex);
    bool runPendingLoad();
    void unloadAll();

    Engine& m_engine;
    std::vector<Entry> m_factories;
    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_kept;
    std::optional<int> m_pending;
};

}  // namespace zarvolt::engine
