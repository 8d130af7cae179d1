#pragma once

#include <memory>

namespace zarvolt::engine {

class Component;
class SubscriptionGroup;
namespace detail {
class WeakSubscription;
}

// The handle returned by subscribing. Copies refer to the same subscription.
//
// Dropping a handle does NOT end delivery: code here lets a group of handles go without clearing it
// and relies on its streams running on. A subscription ends only by dispose(), its group's Clear(),
// the completion of its stream, or the end of its source; active() tells which side of that it is.
class Subscription {
public:
    // What one subscription is, kept by its source. end() may be called from inside the
    // subscription's own delivery, so onEnd() must not destroy a callback that may be running.
    class State {
    public:
        virtual ~State() = default;
        bool active() const { return m_active; }
        void end();

    protected:
        // For a source that is going away or completing: no onEnd(), the source cleans up itself.
        void markEnded() { m_active = false; }

    private:
        virtual void onEnd() = 0;
        bool m_active = true;
    };

    // A handle to nothing: inactive, and dispose() does nothing.
    Subscription() = default;
    explicit Subscription(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    void dispose();
    bool active() const { return m_state && m_state->active(); }

    // Ties the subscription to the group: the group's Clear() ends it.
    void addTo(SubscriptionGroup& group) const;
    // Ties the subscription to the component: it ends when the component is destroyed.
    void addTo(Component& component) const;

private:
    friend class detail::WeakSubscription;
    std::shared_ptr<State> m_state;
};

namespace detail {

// For an operator that ends its own upstream from inside the upstream's callbacks: a strong handle
// there would make a cycle through those callbacks that nothing breaks if the source never ends.
class WeakSubscription {
public:
    WeakSubscription() = default;
    explicit WeakSubscription(const Subscription& subscription) : m_state(subscription.m_state) {}

    void dispose() const {
        if (auto state = m_state.lock()) {
            state->end();
        }
    }

private:
    std::weak_ptr<Subscription::State> m_state;
};

}  // namespace detail
}  // namespace zarvolt::engine
