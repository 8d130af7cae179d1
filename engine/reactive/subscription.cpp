/*
 * Ends subscriptions through their shared state, and passes copies of a handle to the group or
 * component it is tied to.
 */
#include "engine/reactive/subscription.h"

#include "engine/core/component.h"
#include "engine/reactive/subscription_group.h"

namespace zarvolt::engine {

void Subscription::State::end() {
    if (!m_active) {
        return;
    }
    // Cleared before onEnd(), so an end() called from inside it returns at once.
    m_active = false;
    onEnd();
}

void Subscription::dispose() {
    if (m_state) {
        m_state->end();
    }
}

void Subscription::addTo(SubscriptionGroup& group) const {
    group.add(*this);
}

void Subscription::addTo(Component& component) const {
    component.tie(*this);
}

}  // namespace zarvolt::engine
