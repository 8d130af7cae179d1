/*
 * Checks a value cell that hands its current value to a new subscriber at once and afterwards
 * delivers only changes. Subscribers log what they get, so the expected lists include the
 * deliveries made by subscribing, unless the test clears the log first. Most of the care goes into
 * callbacks that set, subscribe or dispose while a delivery is running, since these change the
 * value or the list of subscribers in the middle of a round. The last test covers handles and
 * streams that outlive their cell.
 */
#include "engine/reactive/reactive_value.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zarvolt::engine {
namespace {

using Deliveries = std::vector<std::string>;

// Records "<name>:<value>" for every value a subscriber gets.
std::function<void(const int&)> record(Deliveries& log, std::string name) {
    return [&log, name](int value) { log.push_back(name + ":" + std::to_string(value)); };
}

TEST(ReactiveValue, SubscribingDeliversTheCurrentValueAtOnce) {
    ReactiveValue<int> coins(7);
    Deliveries log;
    coins.subscribe(record(log, "a"));
    EXPECT_EQ(log, (Deliveries{"a:7"}));
}

TEST(ReactiveValue, SetDeliversOnlyChangesSynchronouslyInSubscriptionOrder) {
    struct Case {
        const char* name;
        std::vector<int> sets;
        Deliveries expected;
    };
    const Case cases[] = {
        {"a change reaches everyone in order", {1}, {"a:0", "b:0", "a:1", "b:1"}},
        {"an equal value delivers nothing", {0, 0}, {"a:0", "b:0"}},
        {"a repeat after a change is dropped",
         {2, 2, 3},
         {"a:0", "b:0", "a:2", "b:2", "a:3", "b:3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from zero, which is where the a:0 and b:0 at the head of each expected list come
        // from.
        ReactiveValue<int> cell;
        Deliveries log;
        cell.subscribe(record(log, "a"));
        cell.subscribe(record(log, "b"));
        for (int value : c.sets) {
            cell.set(value);
        }
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(cell.value(), c.sets.back());
    }
}

TEST(ReactiveValue, ADroppedHandleKeepsDeliveringUntilDisposed) {
    ReactiveValue<int> cell;
    Deliveries log;
    { Subscription dropped = cell.subscribe(record(log, "dropped")); }
    Subscription kept = cell.subscribe(record(log, "kept"));
    cell.set(1);
    // Only the disposed handle stops. The one dropped at the end of its scope still gets the 2,
    // because going out of scope does not dispose it.
    kept.dispose();
    EXPECT_FALSE(kept.active());
    cell.set(2);
    EXPECT_EQ(log, (Deliveries{"dropped:0", "kept:0", "dropped:1", "kept:1", "dropped:2"}));
}

// A set from inside a delivery reaches everyone at once; the older value is not delivered to the
// subscribers it had not reached, so nobody is left with a stale value.
TEST(ReactiveValue, ASetInsideADeliveryWinsOverTheValueBeingDelivered) {
    ReactiveValue<int> ammo(5);
    Deliveries log;
    ammo.subscribe(record(log, "before"));
    ammo.subscribe([&](int value) {
        log.push_back("clamp:" + std::to_string(value));
        if (value < 0) {
            // The nested set runs a full round with 0 before it returns. The callback's own
            // parameter remains -1, and the outer round then stops, so the last subscriber never
            // sees -1.
            ammo.set(0);
            log.push_back("clamp sees " + std::to_string(value) + " still");
        }
    });
    ammo.subscribe(record(log, "after"));
    // Drops the three deliveries of 5 made by subscribing.
    log.clear();

    ammo.set(-1);

    EXPECT_EQ(log, (Deliveries{"before:-1", "clamp:-1", "before:0", "clamp:0", "after:0",
                               "clamp sees -1 still"}));
    EXPECT_EQ(ammo.value(), 0);
}

TEST(ReactiveValue, ASetInsideTheFirstDeliveryReachesTheNewSubscriberToo) {
    ReactiveValue<int> cell(-3);
    Deliveries log;
    cell.subscribe(record(log, "old"));
    cell.subscribe([&](int value) {
        log.push_back("new:" + std::to_string(value));
        // Runs while subscribe is still delivering -3. The new subscriber must already be on the
        // list to get the 0, and its second set(0) changes nothing, which ends the recursion.
        cell.set(0);
    });
    EXPECT_EQ(log, (Deliveries{"old:-3", "new:-3", "old:0", "new:0"}));
}

TEST(ReactiveValue, ASubscriberAddedDuringADeliveryGetsTheCurrentValueOnlyOnce) {
    ReactiveValue<int> cell;
    Deliveries log;
    cell.subscribe([&](int value) {
        if (value == 1) {
            // The late subscriber gets 1 from its own subscribe call, ahead of b, and the round in
            // progress must not give it the 1 again. For the 2 it comes after b, in subscription
            // order.
            cell.subscribe(record(log, "late"));
        }
    });
    cell.subscribe(record(log, "b"));
    log.clear();
    cell.set(1);
    cell.set(2);
    EXPECT_EQ(log, (Deliveries{"late:1", "b:1", "b:2", "late:2"}));
}

TEST(ReactiveValue, DisposingDuringADeliveryTakesEffectAtOnce) {
    struct Case {
        const char* name;
        int disposer;  // which subscriber disposes
        int disposed;  // which one it disposes
        Deliveries expected;
    };
    // Each list shows two rounds. When s0 disposes s2, for instance, s2 misses even the 1, since
    // the round had not reached it; when s2 disposes s0, s0 has already had the 1 and misses only
    // the 2.
    const Case cases[] = {
        {"itself", 1, 1, {"s0:1", "s1:1", "s2:1", "s0:2", "s2:2"}},
        {"one not reached yet", 0, 2, {"s0:1", "s1:1", "s0:2", "s1:2"}},
        {"one already reached", 2, 0, {"s0:1", "s1:1", "s2:1", "s1:2", "s2:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReactiveValue<int> cell;
        Deliveries log;
        // Sized up front, because callbacks pick handles by index and each one already runs once
        // inside subscribe, before its handle is stored.
        std::vector<Subscription> subs(3);
        for (int i = 0; i < 3; ++i) {
            // The capture is read after the dispose, so freeing a running callback would show.
            auto name = std::make_shared<std::string>("s" + std::to_string(i));
            subs[i] = cell.subscribe([&, i, name](int value) {
                // Waits for the 1, so the 0 delivered on subscribing neither disposes nor logs
                // anything.
                if (value == 1 && i == c.disposer) {
                    subs[c.disposed].dispose();
                }
                if (value > 0) {
                    log.push_back(*name + ":" + std::to_string(value));
                }
            });
        }
        cell.set(1);
        cell.set(2);
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(subs[c.disposed].active());
    }
}

TEST(ReactiveValue, DestroyingTheCellEndsItsSubscriptionsSilently) {
    auto cell = std::make_unique<ReactiveValue<int>>(1);
    // Taken while the cell is alive, to be subscribed to after it is gone.
    EventStream<int> stream = cell->asStream();
    Deliveries log;
    Subscription subscription = cell->subscribe(record(log, "a"));
    cell.reset();
    EXPECT_FALSE(subscription.active());
    // Disposing a handle whose cell is gone must do nothing.
    subscription.dispose();
    // The stream outlives the cell, but a new subscription to it has already ended and gets no
    // value.
    EXPECT_FALSE(stream.subscribe(record(log, "late")).active());
    EXPECT_EQ(log, (Deliveries{"a:1"}));
}

}  // namespace
}  // namespace zarvolt::engine
