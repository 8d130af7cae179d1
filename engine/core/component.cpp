/*
 * Turns changes in a component's state into its callbacks. m_created, m_enableDelivered and
 * m_destroyDelivered record what has been delivered, and each is set before its callback runs,
 * because a callback may call back into the component. Once m_destroyDelivered is set, new
 * routines are refused, and new ties and end actions are carried out at once instead of stored.
 */
#include "engine/core/component.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/routine/routine_set.h"
#include "platform/contract.h"

namespace zarvolt::engine {

Component::Component() = default;

// Covers a component that goes away without deliverDestruction. Its routines and ties still end,
// but onDisable and onDestroy don't run, as the derived part is already gone.
Component::~Component() {
    if (!m_destroyDelivered) {
        endLifetime();
    }
}

Object& Component::object() const {
    if (!m_object) [[unlikely]] {
        platform::contractFailed(nullptr, "Component: used before it was added to an object");
        return detail::standInObject();
    }
    return *m_object;
}

Transform& Component::transform() const {
    return object().transform();
}
Engine& Component::engine() const {
    return object().engine();
}
const Time& Component::time() const {
    return engine().time();
}
Random& Component::random() const {
    return engine().random();
}
const platform::Services& Component::services() const {
    return engine().services();
}
platform::Log& Component::log() const {
    return engine().log();
}

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    // Without an object only the flag changes; deliverActivation reads it later.
    if (!m_object || m_destroyDelivered) {
        return;
    }
    if (!enabled && m_enableDelivered) {
        deliverDisable();
    } else if (enabled && m_created && !m_object->m_dying && m_object->activeInHierarchy()) {
        deliverEnable();
    }
}

void Component::deliverActivation() {
    if (m_destroyDelivered) {
        return;
    }
    if (!m_created) {
        m_created = true;
        onCreate();
    }
    // Everything is tested again because onCreate may have disabled the component or deactivated
    // its object.
    if (m_enabled && !m_enableDelivered && !m_destroyDelivered && !m_object->m_dying &&
        m_object->activeInHierarchy()) {
        deliverEnable();
    }
}

void Component::deliverEnable() {
    m_enableDelivered = true;
    engine().m_loop.track(*this);
    onEnable();
}

void Component::deliverDisable() {
    m_enableDelivered = false;
    engine().m_loop.untrack(*this);
    onDisable();
}

void Component::deliverDestruction() {
    if (m_destroyDelivered) {
        return;
    }
    // Set first, so that a setEnabled call from onDisable or onDestroy changes only the flag and
    // delivers nothing more.
    m_destroyDelivered = true;
    if (m_enableDelivered) {
        deliverDisable();
    }
    if (m_created) {
        onDestroy();
    }
    endLifetime();
}

void Component::endLifetime() {
    m_destroyDelivered = true;
    if (m_routines) {
        m_routines->stopAll();
    }
    m_tied.Clear();
    // The list is moved out before the loop, so an action that calls whenDestroyed doesn't alter
    // the list being walked; the new action runs immediately.
    for (auto& action : std::exchange(m_endActions, {})) {
        action();
    }
}

void Component::runStart() {
    m_started = true;
    onStart();
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (m_destroyDelivered) {
        return {};
    }
    if (!m_routines) {
        m_routines = std::make_unique<RoutineSet>(engine().scheduler());
    }
    return m_routines->start(std::move(routine));
}

void Component::stopRoutine(RoutineHandle routine) {
    if (m_routines) {
        m_routines->stop(routine);
    }
}

void Component::stopAllRoutines() {
    if (m_routines) {
        m_routines->stopAll();
    }
}

bool Component::isRoutineRunning(RoutineHandle routine) const {
    return m_routines && m_routines->running(routine);
}

void Component::tie(Subscription subscription) {
    if (m_destroyDelivered) {
        subscription.dispose();
        return;
    }
    m_tied.add(std::move(subscription));
}

void Component::whenDestroyed(std::function<void()> action) {
    if (m_destroyDelivered) {
        action();
        return;
    }
    m_endActions.push_back(std::move(action));
}

}  // namespace zarvolt::engine
