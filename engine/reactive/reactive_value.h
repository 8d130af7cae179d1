#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/reactive/event_stream.h"
#include "engine/reactive/observer.h"
#include "engine/reactive/stream_operators.h"
#include "engine/reactive/subscriber_list.h"
#include "engine/reactive/subscription.h"

namespace zarvolt::engine {

// A value cell. Subscribing delivers the current value at once. set() with a value that differs
// from the current one stores it and delivers it synchronously, in subscription order, to every
// subscriber before it returns; an equal value stores and delivers nothing. Code relies on that:
// what a subscriber does with a change has happened when set() returns.
//
// Re-entrancy (all on the one main thread):
// - A set() from inside a delivery delivers the newer value at once to every subscriber, and the
//   delivery of the older value stops there: subscribers it had not reached never see it. So once
//   the outermost set() returns, the last value every subscriber saw is the current one.
// - A subscriber added during a delivery is not reached by it; it got the current value on
//   subscribing.
// - Disposing during a delivery takes effect at once: a disposed subscriber not reached yet is
//   skipped, and a callback that disposes itself finishes running first.
// Each callback gets a value that stays the same while it runs, whatever it sets.
//
// set() allocates nothing and copies no callback. The cell never completes; destroying it ends its
// subscriptions without callbacks.
template <std::equality_comparable T>
class ReactiveValue : public StreamOperators<ReactiveValue<T>, T> {
public:
    ReactiveValue() : ReactiveValue(T{}) {}
    explicit ReactiveValue(T initial) : m_state(std::make_shared<State>(std::move(initial))) {}
    ReactiveValue(const ReactiveValue&) = delete;
    ReactiveValue& operator=(const ReactiveValue&) = delete;

    const T& value() const { return m_state->value; }

    void set(T value) {
        State& state = *m_state;
        if (value == state.value) {
            return;
        }
        state.value = value;
        const std::uint64_t change = ++state.changes;
        state.subscribers.deliver(value, [&state, change] { return state.changes != change; });
    }

    Subscription subscribe(std::function<void(const T&)> onNext) const {
        return subscribeTo(*m_state, Observer<T>{std::move(onNext), {}});
    }

    EventStream<T> asStream() const { return detail::streamWhileAlive<T>(m_state, &subscribeTo); }

private:
    // Shared with the streams made from the cell, which only hold it weakly.
    struct State {
        explicit State(T initial) : value(std::move(initial)) {}
        T value;
        std::uint64_t changes = 0;
        detail::SubscriberList<T> subscribers;
    };

    static Subscription subscribeTo(State& state, Observer<T> observer) {
        const T current = state.value;
        return state.subscribers.addWithCurrent(std::move(observer), current);
    }

    std::shared_ptr<State> m_state;
};

}  // namespace zarvolt::engine
