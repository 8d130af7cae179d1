#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/rect_transform.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace zarvolt::engine {

class Engine;
class Scene;

// A scene object: a name, an active flag, a place in a hierarchy, a Transform (and for UI elements
// a RectTransform), and the components that give it behaviour. It owns its children and its
// components. Objects are made by Scene::createObject and Object::createChild and end through
// Engine::destroy or the unloading of their scene; component.h states when the moments run.
class Object final : public Lifetime {
public:
    // Objects come from Scene::createObject or createChild; this is for them only.
    Object(Engine& engine, Scene* scene, std::string name);
    ~Object();

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    bool activeSelf() const { return m_activeSelf; }
    // Active itself, every parent active, and in a loaded scene.
    bool activeInHierarchy() const;
    void setActive(bool active);

    Object* parent() const { return m_parent; }
    Object& root();
    std::size_t childCount() const { return m_children.size(); }
    Object& child(std::size_t index) const { return *m_children[index]; }
    // A descendant by a path of child names, "Game/Ammo"; the first match at each level.
    Object* findChild(std::string_view path) const;
    Object& createChild(std::string name);
    // Moves this object under `parent` (null: to the root of its scene). With keepWorldPlacement
    // the world position, rotation and scale stay as they are; otherwise the local values stay.
    void setParent(Object* parent, bool keepWorldPlacement = true);
    bool isDescendantOf(const Object& other) const;

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    RectTransform* rectTransform() const { return m_rect.get(); }
    // Makes this a UI element; calling it again returns the one it has.
    RectTransform& addRectTransform();

    Scene* scene() const { return m_scene; }
    Engine& engine() const { return m_engine; }

    template <class T, class... Args>
    T& addComponent(Args&&... args);
    std::size_t componentCount() const { return m_components.size(); }
    Component& component(std::size_t index) const { return *m_components[index]; }

    // Lookups return live components only; a component queued for destruction is still live.
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // This object and its descendants, depth first in child order; inactive objects only when
    // asked for.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

private:
    friend class Component;
    friend class Engine;
    friend class Scene;
    friend class SceneManager;

    Component& attach(std::unique_ptr<Component> component);
    template <class Visit>
    bool visitDepthFirst(bool includeInactive, const Visit& visit) const;

    // Moments for this object and its descendants that just changed activeInHierarchy.
    void deliverActivation();
    void deliverDeactivation();
    // Destruction runs over a subtree in passes: every onDisable, then every onDestroy, then
    // every Ref turned dead; only then is memory freed.
    void disableForDestruction();
    void destroyComponents();
    void markSubtreeDead();
    void setSceneOfSubtree(Scene* scene);
    std::unique_ptr<Object> releaseFromOwner();
    void deliverActivationChange(bool wasActive);

    Engine& m_engine;
    Scene* m_scene;
    Object* m_parent = nullptr;
    std::string m_name;
    bool m_activeSelf = true;
    bool m_dying = false;
    Transform m_transform{*this};
    std::unique_ptr<RectTransform> m_rect;
    std::vector<std::unique_ptr<Object>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T, class... Args>
T& Object::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component type");
    return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Object::getComponent() const {
    for (const auto& component : m_components) {
        if (auto* found = dynamic_cast<T*>(component.get()); found && component->alive()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
    std::vector<T*> found;
    for (const auto& component : m_components) {
        if (auto* match = dynamic_cast<T*>(component.get()); match && component->alive()) {
            found.push_back(match);
        }
    }
    return found;
}

template <class Visit>
bool Object::visitDepthFirst(bool includeInactive, const Visit& visit) const {
    if (!includeInactive && !activeInHierarchy()) {
        return false;
    }
    if (visit(*this)) {
        return true;
    }
    for (const auto& child : m_children) {
        if (child->visitDepthFirst(includeInactive, visit)) {
            return true;
        }
    }
    return false;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    visitDepthFirst(includeInactive, [&](const Object& object) {
        found = object.getComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    visitDepthFirst(includeInactive, [&](const Object& object) {
        for (T* match : object.getComponents<T>()) {
            found.push_back(match);
        }
        return false;
    });
    return found;
}

template <class T>
T* Component::getComponent() const {
    return object().getComponent<T>();
}

template <class T>
std::vector<T*> Component::getComponents() const {
    return object().getComponents<T>();
}

template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return object().getComponentInChildren<T>(includeInactive);
}

namespace detail {
Object& standInObject();

template <class T>
T& standIn() {
    Object& object = standInObject();
    if constexpr (std::is_same_v<T, Object>) {
        return object;
    } else if constexpr (std::is_default_constructible_v<T>) {
        T* existing = object.getComponent<T>();
        return existing ? *existing : object.addComponent<T>();
    } else {
        // No stand-in can be made for a type without a default constructor.
        std::abort();
    }
}
}  // namespace detail

}  // namespace zarvolt::engine
