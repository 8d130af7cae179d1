/*
 * Keeps a tree of owned objects and tells components when their effective activity changes. That
 * activity is not stored: activeInHierarchy() derives it from the parent chain and the scene's
 * loaded flag, so setActive() and setParent() read it first, make their change, then let
 * deliverActivationChange() compare. An object is held either by its parent's child list or by its
 * scene's roots, and setParent() moves that ownership. Teardown is driven from outside, through
 * disableForDestruction(), destroyComponents() and markSubtreeDead() in that order.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "platform/contract.h"

namespace zarvolt::engine {

Object::Object(Engine& engine, Scene* scene, std::string name)
    : m_engine(engine), m_scene(scene), m_name(std::move(name)) {}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
    for (const Object* object = this; object; object = object->m_parent) {
        if (!object->m_activeSelf) {
            return false;
        }
    }
    // While a scene is being built its flag is still false, so nothing in it counts as active and
    // setActive() delivers nothing; Scene::load() catches up later.
    return m_scene && m_scene->loaded();
}

void Object::setActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    // Must be read before the flag changes. Under an inactive parent both readings are false, so
    // only the flag changes and no moment runs.
    const bool wasActive = activeInHierarchy();
    m_activeSelf = active;
    deliverActivationChange(wasActive);
}

void Object::deliverActivationChange(bool wasActive) {
    const bool isActive = activeInHierarchy();
    if (!wasActive && isActive) {
        deliverActivation();
    } else if (wasActive && !isActive) {
        deliverDeactivation();
    }
}

// Indices rather than iterators throughout: a moment may add components and children on the way.
void Object::deliverActivation() {
    // Set by disableForDestruction(), so a moment that switches things on during teardown cannot
    // enable this object's components again.
    if (m_dying) {
        return;
    }
    // Activity is checked again at each step because a moment may deactivate this object. The
    // nested setActive(false) has then already delivered the disables, and going on would enable
    // components of an inactive object.
    for (std::size_t i = 0; i < m_components.size() && activeInHierarchy(); ++i) {
        m_components[i]->deliverActivation();
    }
    for (std::size_t i = 0; i < m_children.size() && activeInHierarchy(); ++i) {
        // A child switched off by its own flag stays inactive along with everything below it, so
        // its whole subtree is skipped.
        if (m_children[i]->m_activeSelf) {
            m_children[i]->deliverActivation();
        }
    }
}

void Object::deliverDeactivation() {
    for (std::size_t i = 0; i < m_components.size() && !activeInHierarchy(); ++i) {
        // A component that never got its enable moment gets no disable either, which keeps the two
        // paired.
        if (m_components[i]->m_enableDelivered) {
            m_components[i]->deliverDisable();
        }
    }
    for (std::size_t i = 0; i < m_children.size() && !activeInHierarchy(); ++i) {
        if (m_children[i]->m_activeSelf) {
            m_children[i]->deliverDeactivation();
        }
    }
}

Object& Object::root() {
    Object* top = this;
    while (top->m_parent) {
        top = top->m_parent;
    }
    return *top;
}

// Takes one name off the path per step: "Game/Ammo" looks for "Game" among the children, then
// "Ammo" among that child's children, and the emptied path ends the loop. There is no backtracking
// to a later sibling of the same name. An empty path gives null, not this object.
Object* Object::findChild(std::string_view path) const {
    const Object* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        auto it = std::find_if(current->m_children.begin(), current->m_children.end(),
                               [&](const auto& child) { return child->m_name == name; });
        current = it == current->m_children.end() ? nullptr : it->get();
    }
    return current == this ? nullptr : const_cast<Object*>(current);
}

Object& Object::createChild(std::string name) {
    auto child = std::make_unique<Object>(m_engine, m_scene, std::move(name));
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return *m_children.back();
}

bool Object::isDescendantOf(const Object& other) const {
    for (const Object* parent = m_parent; parent; parent = parent->m_parent) {
        if (parent == &other) {
            return true;
        }
    }
    return false;
}

// Detaches this object and hands its ownership to the caller, who must keep the result, since
// dropping it destroys the object. m_scene is left as it was, and a root needs it to be non-null.
std::unique_ptr<Object> Object::releaseFromOwner() {
    if (!m_parent) {
        return m_scene->release(*this);
    }
    auto& siblings = m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& sibling) { return sibling.get() == this; });
    // Moved out before the erase; erasing a slot that still owned the pointer would destroy this
    // object in the middle of its own method.
    std::unique_ptr<Object> self = std::move(*it);
    siblings.erase(it);
    m_parent = nullptr;
    return self;
}

void Object::setParent(Object* parent, bool keepWorldPlacement) {
    if (parent == m_parent) {
        return;
    }
    // Moving under itself or a descendant would make the subtree own itself, cut off from any
    // scene.
    if (!m_scene || parent == this || (parent && parent->isDescendantOf(*this)) ||
        (parent && &parent->m_engine != &m_engine)) {
        platform::contractFailed(&m_engine.log(),
                                 "Object::setParent: '" + m_name + "' cannot move there");
        return;
    }
    // World values and activity are captured while the old parent is still in place, because
    // detaching changes what they are derived from.
    const glm::vec3 position = m_transform.position();
    const glm::quat rotation = m_transform.rotation();
    const glm::vec3 scale = m_transform.lossyScale();
    const bool wasActive = activeInHierarchy();

    std::unique_ptr<Object> self = releaseFromOwner();
    if (parent) {
        m_parent = parent;
        setSceneOfSubtree(parent->m_scene);
        parent->m_children.push_back(std::move(self));
    } else {
        // Reached only by an object that had a parent, since null to null returned early.
        // releaseFromOwner() has cleared m_parent, and m_scene still names the scene it stays in.
        m_scene->adopt(std::move(self));
    }

    if (keepWorldPlacement) {
        m_transform.setPosition(position);
        m_transform.setRotation(rotation);
        const glm::vec3 parentScale = parent ? parent->transform().lossyScale() : glm::vec3(1);
        // World scale 6 under a parent scale of 2 gives local scale 3. A parent scale of 0 cannot
        // be divided by, so the world number is used as the local one.
        const auto safeRatio = [](float world, float parentPart) {
            return parentPart == 0 ? world : world / parentPart;
        };
        m_transform.setLocalScale({safeRatio(scale.x, parentScale.x),
                                   safeRatio(scale.y, parentScale.y),
                                   safeRatio(scale.z, parentScale.z)});
    }
    // Comes last so that moments see the final parent, scene and placement. A move between two
    // active places delivers nothing.
    deliverActivationChange(wasActive);
}

RectTransform& Object::addRectTransform() {
    if (!m_rect) {
        const glm::vec3 position = m_transform.localPosition();
        m_rect = std::make_unique<RectTransform>(*this);
        m_transform.setLocalPosition(position);
    }
    return *m_rect;
}

Component& Object::attach(std::unique_ptr<Component> component) {
    component->m_object = this;
    m_components.push_back(std::move(component));
    // Refers to the component itself, not to its slot in the vector, so it stays valid when a
    // moment attaches more components and the vector grows.
    Component& attached = *m_components.back();
    if (!m_dying && activeInHierarchy()) {
        attached.deliverActivation();
    }
    return attached;
}

void Object::disableForDestruction() {
    // Set before the loop, so a component attached here by an onDisable is stored without being
    // activated.
    m_dying = true;
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        if (m_components[i]->m_enableDelivered) {
            m_components[i]->deliverDisable();
        }
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->disableForDestruction();
    }
}

void Object::destroyComponents() {
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        m_components[i]->deliverDestruction();
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->destroyComponents();
    }
}

void Object::markSubtreeDead() {
    markDead(m_name);
    for (const auto& component : m_components) {
        component->markDead(m_name);
    }
    for (const auto& child : m_children) {
        child->markSubtreeDead();
    }
}

// Each object holds its own scene pointer, so the whole subtree is rewritten; a descendant left
// out would go on asking the old scene whether it is loaded.
void Object::setSceneOfSubtree(Scene* scene) {
    m_scene = scene;
    for (const auto& child : m_children) {
        child->setSceneOfSubtree(scene);
    }
}

}  // namespace zarvolt::engine
