#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace zarvolt::engine {

class Component;
class Object;

// A reference in scene data is resolved while its file is parsed, to a place counted from the
// first object of that file; a template's objects may then be built anywhere in a larger build.
struct ObjectSlot {
    std::uint32_t object = 0;
};
struct ComponentSlot {
    std::uint32_t object = 0;
    std::uint32_t component = 0;  // among that object's components from scene data
};

// What one build made, in blueprint order.
struct BuiltObjects {
    std::vector<Object*> objects;
    std::vector<std::size_t> firstComponent;  // per object, into `components`
    std::vector<Component*> components;
};

// The build as seen from the file a value was written in.
class BuildScope {
public:
    BuildScope(const BuiltObjects& built, std::size_t fileStart)
        : m_built(built), m_start(fileStart) {}

    Object& object(ObjectSlot slot) const { return *m_built.objects[m_start + slot.object]; }
    Component& component(ComponentSlot slot) const {
        return *m_built.components[m_built.firstComponent[m_start + slot.object] + slot.component];
    }

private:
    const BuiltObjects& m_built;
    std::size_t m_start;
};

// A value parsed from scene data, applied to its field once the objects of the build exist.
template <class T>
using Assign = std::function<void(T&, const BuildScope&)>;

}  // namespace zarvolt::engine
