#include "engine/reactive/subscription_group.h"

#include <utility>

namespace zarvolt::engine {

void SubscriptionGroup::add(Subscription subscription) {
    // Pruning only when the vector would grow keeps add() amortised O(1).
    if (m_subscriptions.size() == m_subscriptions.capacity()) {
        dropEnded();
    }
    m_subscriptions.push_back(std::move(subscription));
}

void SubscriptionGroup::Clear() {
    // Disposing runs code (released callbacks) that may add to this group or even destroy it, so
    // the loop works on a list of its own.
    std::vector<Subscription> held;
    held.swap(m_subscriptions);
    for (Subscription& subscription : held) {
        subscription.dispose();
    }
}

void SubscriptionGroup::dropEnded() {
    std::erase_if(m_subscriptions, [](const Subscription& s) { return !s.active(); });
}

}  // namespace zarvolt::engine
