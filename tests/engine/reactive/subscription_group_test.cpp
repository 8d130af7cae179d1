#include "engine/reactive/subscription_group.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/reactive/event_subject.h"
#include "engine/reactive/reactive_value.h"

namespace zarvolt::engine {
namespace {

TEST(SubscriptionGroup, ClearEndsEverythingItHolds) {
    EventSubject<int> subject;
    ReactiveValue<int> cell;
    SubscriptionGroup group;
    int deliveries = 0;
    subject.subscribe([&](int) { ++deliveries; }).addTo(group);
    cell.subscribe([&](int) { ++deliveries; }).addTo(group);
    deliveries = 0;

    group.Clear();
    subject.push(1);
    cell.set(1);

    EXPECT_EQ(deliveries, 0);
    EXPECT_EQ(group.size(), 0u);
}

// A set-up makes new groups and drops the old ones without clearing them; what they held runs on.
TEST(SubscriptionGroup, ADroppedOrReplacedGroupKeepsItsSubscriptionsRunning) {
    EventSubject<int> subject;
    int deliveries = 0;
    SubscriptionGroup group;
    subject.subscribe([&](int) { ++deliveries; }).addTo(group);
    group = SubscriptionGroup();
    {
        SubscriptionGroup dropped;
        subject.subscribe([&](int) { ++deliveries; }).addTo(dropped);
    }
    subject.push(1);
    EXPECT_EQ(deliveries, 2);
}

TEST(SubscriptionGroup, ClearFromInsideADeliveryOfItsOwnSubscription) {
    EventSubject<int> subject;
    SubscriptionGroup group;
    // Counted through the capture after Clear(), so a callback freed while running would show.
    auto deliveries = std::make_shared<int>(0);
    subject
        .subscribe([&group, deliveries](int) {
            group.Clear();
            ++*deliveries;
        })
        .addTo(group);
    subject.subscribe([deliveries](int) { ++*deliveries; }).addTo(group);
    subject.push(1);
    subject.push(2);
    EXPECT_EQ(*deliveries, 1);
}

// One-shot subscriptions that end on their own must not pile up in a group never cleared.
TEST(SubscriptionGroup, DropsHandlesThatEndedOnTheirOwnAsItGrows) {
    EventSubject<int> subject;
    SubscriptionGroup group;
    for (int i = 0; i < 1000; ++i) {
        subject.first().subscribe([](int) {}).addTo(group);
        subject.push(i);
    }
    EXPECT_LT(group.size(), 4u);
}

}  // namespace
}  // namespace zarvolt::engine
