#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/reactive/observer.h"
#include "engine/reactive/subscription.h"

namespace zarvolt::engine::detail {

// The subscribers of one cell or subject, reached in subscription order.
//
// It stays sound while callbacks subscribe and dispose during a delivery: a delivery reaches only
// the subscribers present when it started and skips any that ended meanwhile; ended subscribers
// are taken out, and their callbacks destroyed, only once no delivery of this list is under way,
// so a callback that disposes itself is never destroyed while it runs.
template <typename T>
class SubscriberList {
public:
    SubscriberList() = default;
    SubscriberList(const SubscriberList&) = delete;
    SubscriberList& operator=(const SubscriberList&) = delete;

    // The end of the source ends its subscriptions, without callbacks: at this point the objects
    // the callbacks would reach may be half torn down themselves.
    ~SubscriberList() {
        assert(m_depth == 0 && "a reactive value or subject was destroyed during its own delivery");
        std::vector<std::shared_ptr<Entry>> entries = std::move(m_entries);
        // Every entry is detached before any callback is released: a released capture may dispose
        // a sibling, which must then find it already ended.
        for (const auto& entry : entries) {
            entry->detach();
        }
        for (const auto& entry : entries) {
            entry->release();
        }
    }

    // A delivery under way does not reach the new subscriber.
    Subscription add(Observer<T> observer) { return Subscription(insert(std::move(observer))); }

    // Adds a subscriber and delivers `current` to it alone before returning.
    Subscription addWithCurrent(Observer<T> observer, const T& current) {
        std::shared_ptr<Entry> entry = insert(std::move(observer));
        DeliveryScope scope(*this);
        entry->observer.onNext(current);
        return Subscription(std::move(entry));
    }

    // Delivers to the subscribers present now, in order, and stops early when `superseded()`
    // holds after a callback returns.
    template <typename Superseded>
    void deliver(const T& value, Superseded superseded) {
        forEachPresent([&](Entry& entry) {
            entry.observer.onNext(value);
            return !superseded();
        });
    }

    // Ends every subscription, each just before its completion callback runs.
    void completeAll() {
        forEachPresent([](Entry& entry) {
            entry.end();
            entry.observer.complete();
            return true;
        });
    }

private:
    class Entry final : public Subscription::State {
    public:
        Entry(SubscriberList& list, Observer<T> observer)
            : observer(std::move(observer)), m_list(&list) {}

        void detach() {
            markEnded();
            m_list = nullptr;
        }
        void release() {
            Observer<T> released;
            std::swap(released, observer);
        }

        Observer<T> observer;

    private:
        void onEnd() override {
            if (m_list) {
                m_list->entryEnded();
            }
        }

        SubscriberList* m_list;
    };

    class DeliveryScope {
    public:
        explicit DeliveryScope(SubscriberList& list) : m_list(list) { ++m_list.m_depth; }
        ~DeliveryScope() {
            if (--m_list.m_depth == 0 && m_list.m_hasEnded) {
                m_list.dropEnded();
            }
        }
        DeliveryScope(const DeliveryScope&) = delete;
        DeliveryScope& operator=(const DeliveryScope&) = delete;

    private:
        SubscriberList& m_list;
    };

    // Visits the subscribers present when it starts that are still active when reached, until
    // `visit` returns false.
    template <typename Visit>
    void forEachPresent(Visit visit) {
        DeliveryScope scope(*this);
        const std::size_t count = m_entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *m_entries[i];
            if (entry.active() && !visit(entry)) {
                return;
            }
        }
    }

    std::shared_ptr<Entry> insert(Observer<T> observer) {
        auto entry = std::make_shared<Entry>(*this, std::move(observer));
        m_entries.push_back(entry);
        return entry;
    }

    void entryEnded() {
        m_hasEnded = true;
        if (m_depth == 0) {
            dropEnded();
        }
    }

    void dropEnded() {
        m_hasEnded = false;
        std::vector<std::shared_ptr<Entry>> ended;
        for (const auto& entry : m_entries) {
            if (!entry->active()) {
                ended.push_back(entry);
            }
        }
        std::erase_if(m_entries, [](const auto& entry) { return !entry->active(); });
        // Released last, with the list already consistent: a released capture may dispose or
        // subscribe again.
        for (const auto& entry : ended) {
            entry->detach();
            entry->release();
        }
    }

    std::vector<std::shared_ptr<Entry>> m_entries;
    int m_depth = 0;
    bool m_hasEnded = false;
};

}  // namespace zarvolt::engine::detail
