#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace zarvolt::engine {

// What scene data wires a control event to: an operation of a target component, with its
// argument, as in {"target": "/Canvas#UI", "call": "btnChoose", "arg": 3}.
class Binding {
public:
    Binding(Ref<Component> target, std::string operation, std::function<void(Component&)> call)
        : m_target(std::move(target)), m_operation(std::move(operation)), m_call(std::move(call)) {}

    const Ref<Component>& target() const { return m_target; }
    const std::string& operation() const { return m_operation; }

    // A binding whose target was destroyed calls nothing.
    void invoke() const {
        if (Component* target = m_target.get()) {
            m_call(*target);
        }
    }

private:
    Ref<Component> m_target;
    std::string m_operation;
    std::function<void(Component&)> m_call;
};

}  // namespace zarvolt::engine
