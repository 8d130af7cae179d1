#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/reactive/emitter.h"
#include "engine/reactive/observer.h"
#include "engine/reactive/stream_operators.h"
#include "engine/reactive/subscription.h"

namespace zarvolt::engine {

// A push stream of values. What stands behind it (a cell, a subject, a timer, an operator over
// another stream) decides when values come; subscribing hands it the callbacks. Delivery is
// synchronous, on the caller's thread. A stream is a cheap copyable description: copies subscribe
// to the same source, and a stream that outlives its cell or subject subscribes to nothing.
template <typename T>
class EventStream : public StreamOperators<EventStream<T>, T> {
public:
    using SubscribeFunction = std::function<Subscription(Observer<T>)>;

    explicit EventStream(SubscribeFunction subscribe) : m_subscribe(std::move(subscribe)) {}

    // A stream whose every subscription gets an emitter of its own, made by a default `Allocator`
    // and handed to `start`, which keeps it where the source can reach it and may already emit.
    // `start` is kept as it is, so a small one lives inside the stream without an allocation.
    template <typename Allocator = std::allocator<Emitter<T>>, typename Start>
    static EventStream create(Start start) {
        return EventStream([start = std::move(start)](Observer<T> observer) {
            auto emitter = std::allocate_shared<Emitter<T>>(Allocator{}, std::move(observer));
            start(emitter);
            return Subscription(emitter);
        });
    }

    Subscription subscribe(std::function<void(const T&)> onNext,
                           std::function<void()> onCompleted = {}) const {
        return subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)});
    }
    Subscription subscribe(Observer<T> observer) const { return m_subscribe(std::move(observer)); }

    const EventStream& asStream() const { return *this; }

private:
    SubscribeFunction m_subscribe;
};

namespace detail {

// The stream of a cell or subject: it reaches the source through its shared state, and subscribes
// to nothing once the source is gone.
template <typename T, typename State>
EventStream<T> streamWhileAlive(const std::shared_ptr<State>& state,
                                Subscription (*subscribeTo)(State&, Observer<T>)) {
    return EventStream<T>([weak = std::weak_ptr<State>(state), subscribeTo](Observer<T> observer) {
        const std::shared_ptr<State> alive = weak.lock();
        return alive ? subscribeTo(*alive, std::move(observer)) : Subscription();
    });
}

}  // namespace detail
}  // namespace zarvolt::engine
