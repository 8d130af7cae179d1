/*
 * Checks the life of a subscription to a stream built from a function that runs for each
 * subscriber and receives that subscriber's emitter. Values go from the emitter's next to the
 * callback until the emitter completes or the handle is disposed. The tests end streams from
 * outside, from inside a callback and during the subscribe call itself.
 */
#include "engine/reactive/event_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zarvolt::engine {
namespace {

// A stand-in for a timer source: it keeps the emitters of its subscriptions and fires them.
struct ManualSource {
    std::vector<std::shared_ptr<Emitter<int>>> emitters;

    EventStream<int> stream() {
        // The function captures this, so the source must outlive subscribing to the stream.
        return EventStream<int>::create(
            [this](const std::shared_ptr<Emitter<int>>& e) { emitters.push_back(e); });
    }
    void fire(int value) {
        for (const auto& emitter : emitters) {
            emitter->next(value);
        }
    }
};

TEST(EventStream, EachSubscriptionGetsItsOwnEmitterAndEndsWithIt) {
    ManualSource source;
    std::vector<int> got;
    bool completed = false;
    Subscription subscription =
        source.stream().subscribe([&](int v) { got.push_back(v); }, [&] { completed = true; });
    source.fire(1);
    source.emitters[0]->complete();
    // The emitter is still in the list, but it has completed, so the 2 goes nowhere.
    source.fire(2);

    EXPECT_EQ(got, (std::vector<int>{1}));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(subscription.active());
    EXPECT_FALSE(source.emitters[0]->active());
}

TEST(EventStream, DisposingFromInsideAnEmittedValueLetsTheCallbackFinish) {
    ManualSource source;
    std::vector<std::string> got;
    // Declared ahead of the subscribe call so that the callback can reach it by reference.
    Subscription subscription;
    auto name = std::make_shared<std::string>("tick");
    subscription = source.stream().subscribe([&, name](int) {
        subscription.dispose();
        // Reads the captured name after the dispose, so the callback and its captures must stay
        // alive until it returns.
        got.push_back(*name);
    });
    source.fire(1);
    source.fire(2);
    EXPECT_EQ(got, (std::vector<std::string>{"tick"}));
    EXPECT_FALSE(source.emitters[0]->active());
}

TEST(EventStream, ASourceMayEmitWhileSubscribing) {
    auto immediate = EventStream<int>::create([](const std::shared_ptr<Emitter<int>>& e) {
        e->next(0);
        e->complete();
    });
    std::vector<int> got;
    // Both the value and the completion arrive before subscribe returns, so the handle is already
    // ended when it is assigned.
    Subscription subscription = immediate.first().subscribe([&](int v) { got.push_back(v); });
    EXPECT_EQ(got, (std::vector<int>{0}));
    EXPECT_FALSE(subscription.active());
}

}  // namespace
}  // namespace zarvolt::engine
