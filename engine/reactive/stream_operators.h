#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/reactive/observer.h"
#include "engine/reactive/subscription.h"

namespace zarvolt::engine {

template <typename T>
class EventStream;

namespace detail {

// The state of an operator that ends its own subscription (first, takeWhile). A reactive value
// delivers while subscribing, before the handle exists, so an end that comes first is carried out
// once attach() gets the handle.
class SelfEnding {
public:
    bool ended() const { return m_ended; }

    void end() {
        m_ended = true;
        m_upstream.dispose();
    }

    void attach(const Subscription& upstream) {
        m_upstream = WeakSubscription(upstream);
        if (m_ended) {
            m_upstream.dispose();
        }
    }

private:
    bool m_ended = false;
    WeakSubscription m_upstream;
};

}  // namespace detail

// The operators every stream offers: cells, subjects and streams made from them. Each returns a
// new stream; subscribing to it subscribes to the source, and the handle is the source's, so
// disposing it, or the operator ending it, ends the source subscription too.
template <typename Source, typename T>
class StreamOperators {
public:
    // The first value, then completion.
    EventStream<T> first() const {
        return endingStream([](const T& value, const Observer<T>& down, detail::SelfEnding& self) {
            // Ended before delivering, so a value pushed from inside the callback is not a second.
            self.end();
            down.onNext(value);
            down.complete();
        });
    }

    // The values that pass `keep`, until the first that does not: that one is not delivered,
    // and the stream completes there.
    template <typename Predicate>
    EventStream<T> takeWhile(Predicate keep) const {
        return endingStream([keep = std::move(keep)](const T& value, const Observer<T>& down,
                                                     detail::SelfEnding& self) {
            if (keep(value)) {
                down.onNext(value);
                return;
            }
            self.end();
            down.complete();
        });
    }

    template <typename Predicate>
    EventStream<T> where(Predicate keep) const {
        return mapObserver<T>([keep = std::move(keep)](Observer<T> down) {
            return Observer<T>{[keep, next = std::move(down.onNext)](const T& value) {
                                   if (keep(value)) {
                                       next(value);
                                   }
                               },
                               std::move(down.onCompleted)};
        });
    }

    template <typename Map, typename U = std::decay_t<std::invoke_result_t<const Map&, const T&>>>
    EventStream<U> select(Map map) const {
        return mapObserver<U>([map = std::move(map)](Observer<U> down) {
            return Observer<T>{
                [map, next = std::move(down.onNext)](const T& value) { next(map(value)); },
                std::move(down.onCompleted)};
        });
    }

    // All values but the first `count`.
    EventStream<T> skip(int count) const {
        return mapObserver<T>([count](Observer<T> down) {
            return Observer<T>{
                [left = count, next = std::move(down.onNext)](const T& value) mutable {
                    if (left > 0) {
                        --left;
                        return;
                    }
                    next(value);
                },
                std::move(down.onCompleted)};
        });
    }

private:
    EventStream<T> source() const { return static_cast<const Source&>(*this).asStream(); }

    // A stream whose subscriber's observer is wrapped by `wrap` (an Observer<U> in, the
    // Observer<T> given to the source out).
    template <typename U, typename Wrap>
    EventStream<U> mapObserver(Wrap wrap) const {
        return EventStream<U>([upstream = source(), wrap = std::move(wrap)](Observer<U> down) {
            return upstream.subscribe(wrap(std::move(down)));
        });
    }

    template <typename Step>
    EventStream<T> endingStream(Step step) const {
        return EventStream<T>([upstream = source(), step = std::move(step)](Observer<T> down) {
            auto self = std::make_shared<detail::SelfEnding>();
            Observer<T> up{[self, down, step](const T& value) {
                               if (!self->ended()) {
                                   step(value, down, *self);
                               }
                           },
                           [self, down] {
                               if (!self->ended()) {
                                   self->end();
                                   down.complete();
                               }
                           }};
            Subscription subscription = upstream.subscribe(std::move(up));
            self->attach(subscription);
            return subscription;
        });
    }
};

}  // namespace zarvolt::engine
