/*
 * Answers what a component type may stand for in a reference, and keeps its operations unique by
 * name.
 */
#include "engine/data/component_type.h"

#include <algorithm>

#include "engine/core/component.h"

namespace zarvolt::engine {

bool ComponentType::isA(std::type_index kind) const {
    return kind == typeid(Component) ||
           std::find(m_kinds.begin(), m_kinds.end(), kind) != m_kinds.end();
}

// Null if there is none. The pointer may dangle after a later addOperation(), which can move the
// vector's contents.
const Operation* ComponentType::findOperation(std::string_view name) const {
    for (const Operation& operation : m_operations) {
        if (operation.name == name) {
            return &operation;
        }
    }
    return nullptr;
}

bool ComponentType::addOperation(Operation operation) {
    // The first operation of a name stays, and false reports the refusal.
    if (findOperation(operation.name)) {
        return false;
    }
    m_operations.push_back(std::move(operation));
    return true;
}

}  // namespace zarvolt::engine
