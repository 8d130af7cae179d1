#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/reactive/event_stream.h"
#include "engine/reactive/observer.h"
#include "engine/reactive/stream_operators.h"
#include "engine/reactive/subscriber_list.h"
#include "engine/reactive/subscription.h"

namespace zarvolt::engine {

// A stream into which code pushes values.
//
// push() delivers synchronously, in subscription order, to the subscribers present when it starts,
// before it returns. A push from inside a delivery is delivered at once, depth first; the outer
// value then goes on to the subscribers it had not reached yet, so those see the inner value
// first. A subscriber added during a delivery is not reached by it; one disposed during a delivery
// and not reached yet is skipped.
//
// complete() ends every subscription, each just before its completion callback runs; later pushes
// deliver nothing, and subscribing afterwards completes at once with an inactive handle.
// Destroying the subject ends its subscriptions without callbacks.
template <typename T>
class EventSubject : public StreamOperators<EventSubject<T>, T> {
public:
    EventSubject() : m_state(std::make_shared<State>()) {}
    EventSubject(const EventSubject&) = delete;
    EventSubject& operator=(const EventSubject&) = delete;

    void push(T value) {
        if (!m_state->completed) {
            m_state->subscribers.deliver(value, [] { return false; });
        }
    }

    void complete() {
        if (m_state->completed) {
            return;
        }
        m_state->completed = true;
        m_state->subscribers.completeAll();
    }

    bool completed() const { return m_state->completed; }

    Subscription subscribe(std::function<void(const T&)> onNext,
                           std::function<void()> onCompleted = {}) const {
        return subscribeTo(*m_state, Observer<T>{std::move(onNext), std::move(onCompleted)});
    }

    EventStream<T> asStream() const { return detail::streamWhileAlive<T>(m_state, &subscribeTo); }

private:
    // Shared with the streams made from the subject, which only hold it weakly.
    struct State {
        bool completed = false;
        detail::SubscriberList<T> subscribers;
    };

    static Subscription subscribeTo(State& state, Observer<T> observer) {
        if (state.completed) {
            observer.complete();
            return Subscription();
        }
        return state.subscribers.add(std::move(observer));
    }

    std::shared_ptr<State> m_state;
};

}  // namespace zarvolt::engine
