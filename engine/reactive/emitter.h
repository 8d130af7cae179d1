#pragma once

#include <utility>

#include "engine/reactive/observer.h"
#include "engine/reactive/subscription.h"

namespace zarvolt::engine {

// The sending end of one subscription to a stream made with EventStream<T>::create. The source
// keeps it (in a scheduler entry, say) and calls next() and complete(); it is also that
// subscription's state, so once active() is false the subscriber has disposed it or it completed,
// and the source may drop it (a periodic source tests it before scheduling its next value). Calls
// after that deliver nothing. An operator that ends the subscription while `start` is still
// running (first() on a value emitted there) ends it as soon as `start` returns.
template <typename T>
class Emitter final : public Subscription::State {
public:
    explicit Emitter(Observer<T> observer) : m_observer(std::move(observer)) {}

    void next(const T& value) {
        if (!active()) {
            return;
        }
        ++m_delivering;
        m_observer.onNext(value);
        --m_delivering;
        releaseIfEnded();
    }

    void complete() {
        if (!active()) {
            return;
        }
        markEnded();
        ++m_delivering;
        m_observer.complete();
        --m_delivering;
        releaseIfEnded();
    }

private:
    void onEnd() override { releaseIfEnded(); }

    // A subscriber may dispose from inside its own callback; the callback is destroyed only after
    // it has returned.
    void releaseIfEnded() {
        if (active() || m_delivering > 0) {
            return;
        }
        Observer<T> released;
        std::swap(released, m_observer);
    }

    Observer<T> m_observer;
    int m_delivering = 0;
};

}  // namespace zarvolt::engine
