#pragma once

#include <vector>

namespace zarvolt::engine {

class Component;

// The components that take part in the frame: those waiting for their onStart, and those that
// get onUpdate. Components enter when they are enabled and leave when they are disabled; a
// departure leaves a hole that is closed between passes, so a pass never skips or repeats one.
class UpdateLoop {
public:
    void track(Component& component);
    void untrack(Component& component);
    void runStarts();
    void runUpdates();
    std::size_t updatingCount() const { return m_updating.size(); }

private:
    void addUpdating(Component& component);
    void closeHoles();

    std::vector<Component*> m_pending;
    std::vector<Component*> m_updating;
    bool m_holes = false;
};

}  // namespace zarvolt::engine
