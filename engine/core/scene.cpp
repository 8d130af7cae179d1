/*
 * Owns the root objects of a scene and runs their moments as it is loaded and unloaded. Roots
 * arrive through createObject() or adopt() and leave through release(), while deeper objects
 * belong to their parents.
 */
#include "engine/core/scene.h"

#include <algorithm>

namespace zarvolt::engine {

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : m_engine(engine), m_buildIndex(buildIndex), m_name(std::move(name)) {}

Scene::~Scene() = default;

Object& Scene::createObject(std::string name) {
    m_roots.push_back(std::make_unique<Object>(m_engine, this, std::move(name)));
    return *m_roots.back();
}

Object* Scene::findObject(std::string_view path) const {
    if (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : m_roots) {
        if (root->name() != rootName) {
            continue;
        }
        // The first root with a matching name settles the search, even when the rest of the path
        // is not found under it.
        return slash == std::string_view::npos ? root.get()
                                               : root->findChild(path.substr(slash + 1));
    }
    return nullptr;
}

void Scene::load() {
    // Set before the loop because activeInHierarchy() reads it; otherwise deliverActivation()
    // would stop at once.
    m_loaded = true;
    for (std::size_t i = 0; i < m_roots.size(); ++i) {
        if (m_roots[i]->activeSelf()) {
            m_roots[i]->deliverActivation();
        }
    }
}

void Scene::unload() {
    // Each pass covers all roots before the next starts, so no component is destroyed while
    // another root still awaits its disables.
    for (std::size_t i = 0; i < m_roots.size(); ++i) {
        m_roots[i]->disableForDestruction();
    }
    for (std::size_t i = 0; i < m_roots.size(); ++i) {
        m_roots[i]->destroyComponents();
    }
    for (const auto& root : m_roots) {
        root->markSubtreeDead();
    }
    // Moved out first: destructors must not find a half-cleared list.
    std::vector<std::unique_ptr<Object>> roots = std::move(m_roots);
    m_roots.clear();
    roots.clear();
    m_loaded = false;
}

Object& Scene::adopt(std::unique_ptr<Object> object) {
    object->setSceneOfSubtree(this);
    m_roots.push_back(std::move(object));
    return *m_roots.back();
}

// Gives null for an object that is not a root here. A released object still points to this scene
// until adopt() changes that.
std::unique_ptr<Object> Scene::release(Object& object) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(),
                           [&](const auto& root) { return root.get() == &object; });
    if (it == m_roots.end()) {
        return nullptr;
    }
    std::unique_ptr<Object> released = std::move(*it);
    m_roots.erase(it);
    return released;
}

}  // namespace zarvolt::engine
