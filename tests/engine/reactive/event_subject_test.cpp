/*
 * Checks the order in which a subject hands values and its completion to subscribers, above all
 * when a callback pushes, completes or subscribes again. Subscribers write to one shared log, so a
 * single comparison covers both what arrived and in which order.
 */
#include "engine/reactive/event_subject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvolt::engine {
namespace {

using Deliveries = std::vector<std::string>;

// The callback keeps a reference to the log but its own copy of the name, so the log must outlive
// the subscription.
std::function<void(const int&)> record(Deliveries& log, std::string name) {
    return [&log, name](int value) { log.push_back(name + ":" + std::to_string(value)); };
}

std::function<void()> recordEnd(Deliveries& log, std::string name) {
    return [&log, name] { log.push_back(name + " done"); };
}

TEST(EventSubject, PushDeliversEveryValueInOrderAndNothingOnSubscribing) {
    EventSubject<int> subject;
    Deliveries log;
    subject.subscribe(record(log, "a"));
    subject.subscribe(record(log, "b"));
    subject.push(1);
    // The same value again is delivered again; a subject does not drop repeats.
    subject.push(1);
    EXPECT_EQ(log, (Deliveries{"a:1", "b:1", "a:1", "b:1"}));
}

TEST(EventSubject, CompletionEndsEverySubscriptionAndLaterOnesAtOnce) {
    EventSubject<int> subject;
    Deliveries log;
    Subscription dropped = subject.subscribe(record(log, "a"), recordEnd(log, "a"));
    subject.complete();
    // A second completion must not log "a done" twice, and the push after it must reach nobody.
    subject.complete();
    subject.push(1);
    Subscription late = subject.subscribe(record(log, "late"), recordEnd(log, "late"));

    EXPECT_TRUE(subject.completed());
    EXPECT_FALSE(dropped.active());
    EXPECT_FALSE(late.active());
    EXPECT_EQ(log, (Deliveries{"a done", "late done"}));
}

// Pushes are delivered depth first: subscribers after the pusher see the inner value first.
TEST(EventSubject, APushInsideADeliveryIsDeliveredAtOnce) {
    EventSubject<int> subject;
    Deliveries log;
    subject.subscribe(record(log, "a"));
    subject.subscribe([&](int value) {
        if (value == 1) {
            // Runs a whole inner delivery before the outer one goes on: a and c get 2, and only
            // then does c get 1. The check for 1 keeps the inner call from pushing again.
            subject.push(2);
        }
    });
    subject.subscribe(record(log, "c"));
    subject.push(1);
    EXPECT_EQ(log, (Deliveries{"a:1", "a:2", "c:2", "c:1"}));
}

TEST(EventSubject, CompletingInsideADeliveryStopsTheRest) {
    EventSubject<int> subject;
    Deliveries log;
    // Completes before b has been given the 1, so b gets its completion and not the value.
    subject.subscribe([&](int) { subject.complete(); }, recordEnd(log, "a"));
    subject.subscribe(record(log, "b"), recordEnd(log, "b"));
    subject.push(1);
    EXPECT_EQ(log, (Deliveries{"a done", "b done"}));
}

TEST(EventSubject, SubscribingFromACompletionCallbackCompletesAtOnce) {
    EventSubject<int> subject;
    Deliveries log;
    subject.subscribe(record(log, "a"),
                      [&] { subject.subscribe(record(log, "b"), recordEnd(log, "b")); });
    // The inner subscribe happens while completion is under way; b must still be told, or it would
    // wait for an end that has already passed.
    subject.complete();
    EXPECT_EQ(log, (Deliveries{"b done"}));
}

}  // namespace
}  // namespace zarvolt::engine
