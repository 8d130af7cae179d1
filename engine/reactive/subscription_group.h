#pragma once

#include <cstddef>
#include <vector>

#include "engine/reactive/subscription.h"

namespace zarvolt::engine {

// Holds many subscriptions and ends them all on Clear(). Dropping or replacing a group does not
// end what it holds (see Subscription); only Clear() does. An owner ties subscriptions to its own
// lifetime by holding a group and clearing it when it ends (a component, on being destroyed).
//
// Handles that already ended on their own (a one-shot timer that fired, a first() that got its
// value) are dropped as the group grows, so a group that collects them and is never cleared stays
// as small as what is still running.
class SubscriptionGroup {
public:
    SubscriptionGroup() = default;
    SubscriptionGroup(const SubscriptionGroup&) = delete;
    SubscriptionGroup& operator=(const SubscriptionGroup&) = delete;
    SubscriptionGroup(SubscriptionGroup&&) = default;
    SubscriptionGroup& operator=(SubscriptionGroup&&) = default;

    void add(Subscription subscription);

    // Ends every subscription held. One added while Clear() runs (from a callback a disposal
    // releases) is kept for the next Clear().
    void Clear();

    // Handles held, including ended ones not yet dropped.
    std::size_t size() const { return m_subscriptions.size(); }

private:
    void dropEnded();

    std::vector<Subscription> m_subscriptions;
};

}  // namespace zarvolt::engine
