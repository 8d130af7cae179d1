/*
 * Moves components from waiting for their start to being updated. Each component stores its list
 * and index, so untrack can null its entry at once without shifting the others under a running
 * pass; closeHoles later compacts the updating list and renumbers it.
 */
#include "engine/core/update_loop.h"

#include <algorithm>
#include <utility>

#include "engine/core/component.h"

namespace zarvolt::engine {

void UpdateLoop::track(Component& component) {
    if (component.m_started) {
        addUpdating(component);
        return;
    }
    component.m_track = Component::Track::PendingStart;
    component.m_trackIndex = m_pending.size();
    m_pending.push_back(&component);
}

void UpdateLoop::addUpdating(Component& component) {
    component.m_track = Component::Track::Updating;
    component.m_trackIndex = m_updating.size();
    m_updating.push_back(&component);
}

void UpdateLoop::untrack(Component& component) {
    switch (component.m_track) {
        case Component::Track::PendingStart:
            // Needs no m_holes: runStarts takes the whole list and skips nulls.
            m_pending[component.m_trackIndex] = nullptr;
            break;
        case Component::Track::Updating:
            m_updating[component.m_trackIndex] = nullptr;
            m_holes = true;
            break;
        case Component::Track::Starting:
        case Component::Track::None:
            break;
    }
    component.m_track = Component::Track::None;
}

void UpdateLoop::runStarts() {
    std::vector<Component*> starting = std::exchange(m_pending, {});
    // The stored indices refer to the list just taken away. Marked Starting, a component disabled
    // by another's start no longer writes through its stale index into the new m_pending.
    for (Component* component : starting) {
        if (component) {
            component->m_track = Component::Track::Starting;
        }
    }
    // A component disabled meanwhile has left the Starting state and is skipped; enabled again,
    // it waits in the next frame's batch.
    for (Component* component : starting) {
        if (!component || component->m_track != Component::Track::Starting) {
            continue;
        }
        component->m_track = Component::Track::None;
        component->runStart();
        // A component disabled and enabled again inside its own start may already be tracked; the
        // None check keeps it from being listed twice.
        if (component->m_enableDelivered && component->m_track == Component::Track::None) {
            addUpdating(*component);
        }
    }
}

void UpdateLoop::runUpdates() {
    closeHoles();
    // Fixed up front, so components added during the pass wait for the next one.
    const std::size_t count = m_updating.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = m_updating[i]) {
            component->onUpdate();
        }
    }
    closeHoles();
}

void UpdateLoop::closeHoles() {
    if (!m_holes) {
        return;
    }
    m_holes = false;
    std::erase(m_updating, nullptr);
    // [A, null, C] becomes [A, C] and C's index goes from 2 to 1; with the old index untrack would
    // write to the wrong entry.
    for (std::size_t i = 0; i < m_updating.size(); ++i) {
        m_updating[i]->m_trackIndex = i;
    }
}

}  // namespace zarvolt::engine
