#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace zarvolt::engine {

class Engine;

// A scene: the root objects it owns. While a scene is being built (by its factory) it is not yet
// loaded and no moments run; loading runs the creation moments of its objects in order, depth
// first; unloading disables all its components, then destroys them all.
class Scene {
public:
    Scene(Engine& engine, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return m_buildIndex; }
    const std::string& name() const { return m_name; }
    bool loaded() const { return m_loaded; }

    Object& createObject(std::string name);
    std::size_t rootCount() const { return m_roots.size(); }
    Object& root(std::size_t index) const { return *m_roots[index]; }
    // An object by its path from the scene root: "/Canvas/Game/Ammo" or "Canvas/Game/Ammo".
    Object* findObject(std::string_view path) const;

    template <class T>
    T* findComponent(bool includeInactive) const;
    template <class T>
    void collectComponents(bool includeInactive, std::vector<T*>& found) const;

private:
    friend class Engine;
    friend class Object;
    friend class SceneManager;

    void load();
    void unload();
    Object& adopt(std::unique_ptr<Object> object);
    std::unique_ptr<Object> release(Object& object);

    Engine& m_engine;
    int m_buildIndex;
    std::string m_name;
    bool m_loaded = false;
    std::vector<std::unique_ptr<Object>> m_roots;
};

template <class T>
T* Scene::findComponent(bool includeInactive) const {
    for (const auto& root : m_roots) {
        if (T* found = root->getComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
void Scene::collectComponents(bool includeInactive, std::vector<T*>& found) const {
    for (const auto& root : m_roots) {
        for (T* match : root->getComponentsInChildren<T>(includeInactive)) {
            found.push_back(match);
        }
    }
}

}  // namespace zarvolt::engine
