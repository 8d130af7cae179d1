/*
 * Checks the operators that turn one stream into another, on subjects and on reactive values.
 * Values pass from the source through each operator to the callback, while disposing the final
 * handle works back to the source. An operator such as first or takeWhile can also complete the
 * stream by itself, which must leave the handle inactive even if it happens inside subscribe.
 */
#include "engine/reactive/stream_operators.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/reactive/event_subject.h"
#include "engine/reactive/reactive_value.h"

namespace zarvolt::engine {
namespace {

using Values = std::vector<int>;

TEST(StreamOperators, ShapeTheValuesOfASubject) {
    struct Case {
        const char* name;
        // Takes the subject and returns the finished stream, so chains of any length fit in one
        // table.
        std::function<EventStream<int>(const EventSubject<int>&)> apply;
        Values expected;
        bool completes;
    };
    // In the chain, 1 fails the filter, 2 is skipped, and 3 is taken by first, which completes the
    // stream.
    const Case cases[] = {
        {"first takes one value and completes", [](auto& s) { return s.first(); }, {1}, true},
        {"where filters",
         [](auto& s) { return s.where([](int v) { return v % 2 == 0; }); },
         {2, 4},
         false},
        {"select maps",
         [](auto& s) { return s.select([](int v) { return v * 10; }); },
         {10, 20, 30, 40, 50},
         false},
        {"skip drops the first ones", [](auto& s) { return s.skip(2); }, {3, 4, 5}, false},
        {"skip of none drops nothing", [](auto& s) { return s.skip(0); }, {1, 2, 3, 4, 5}, false},
        {"takeWhile ends at the first value failing it, undelivered",
         [](auto& s) { return s.takeWhile([](int v) { return v < 3; }); },
         {1, 2},
         true},
        {"operators chain",
         [](auto& s) { return s.where([](int v) { return v > 1; }).skip(1).first(); },
         {3},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventSubject<int> subject;
        Values got;
        bool completed = false;
        Subscription subscription =
            c.apply(subject).subscribe([&](int v) { got.push_back(v); }, [&] { completed = true; });
        // The pushes go on after some streams have completed, so a value let through too late
        // would show up in the result.
        for (int v = 1; v <= 5; ++v) {
            subject.push(v);
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(completed, c.completes);
        // A stream that completed must have ended its handle, and one that did not must still be
        // running.
        EXPECT_EQ(subscription.active(), !c.completes);
    }
}

TEST(StreamOperators, SelectChangesTheValueType) {
    EventSubject<int> subject;
    std::vector<std::string> got;
    // The callback gets strings although the subject pushes ints, so the rest of the chain has to
    // use the type that the function returns.
    subject.select([](int v) { return std::to_string(v) + "/12"; })
        .subscribe([&](const std::string& text) { got.push_back(text); });
    subject.push(7);
    EXPECT_EQ(got, (std::vector<std::string>{"7/12"}));
}

TEST(StreamOperators, CompletionOfTheSourcePassesThrough) {
    EventSubject<int> subject;
    int completions = 0;
    subject.where([](int) { return true; }).first().subscribe([](int) {}, [&] { ++completions; });
    // No value has been pushed, so first has not ended the stream yet and the completion must come
    // from the subject, exactly once.
    subject.complete();
    EXPECT_EQ(completions, 1);
}

// A cell delivers while subscribing, before the handle exists: first() must still end there.
TEST(StreamOperators, FirstOfAReactiveValueEndsOnTheValueDeliveredAtOnce) {
    ReactiveValue<int> cell(4);
    Values got;
    // The 4 arrives during subscribe and uses up first, so the handle comes back already ended and
    // the later 5 finds no subscriber.
    Subscription subscription = cell.first().subscribe([&](int v) { got.push_back(v); });
    cell.set(5);
    EXPECT_EQ(got, (Values{4}));
    EXPECT_FALSE(subscription.active());
}

TEST(StreamOperators, WhereOnAReactiveValueFiltersTheCurrentValueToo) {
    ReactiveValue<bool> laser(true);
    bool weaponHasLaser = false;
    std::vector<bool> got;
    // The filter reads the flag each time a value comes, not once at the start. The current true
    // is dropped because the flag is still false, and the later false passes because the flag has
    // been raised by then.
    laser.where([&](bool) { return weaponHasLaser; }).subscribe([&](bool v) { got.push_back(v); });
    weaponHasLaser = true;
    laser.set(false);
    EXPECT_EQ(got, (std::vector<bool>{false}));
}

// first() ends before it delivers, so a push from inside its callback is not a second value.
TEST(StreamOperators, APushInsideFirstsCallbackIsNotDeliveredAgain) {
    EventSubject<int> subject;
    Values got;
    subject.first().subscribe([&](int v) {
        got.push_back(v);
        // If first delivered before ending, this 2 would come back into the same callback, which
        // would push 3, and so on without end.
        subject.push(v + 1);
    });
    subject.push(1);
    EXPECT_EQ(got, (Values{1}));
}

TEST(StreamOperators, DisposingTheHandleEndsTheSourceSubscription) {
    EventSubject<int> subject;
    Values got;
    Subscription subscription =
        subject.select([](int v) { return v; }).subscribe([&](int v) { got.push_back(v); });
    // The handle belongs to the end of the chain, yet disposing it must also stop values coming
    // from the subject.
    subscription.dispose();
    subject.push(1);
    EXPECT_TRUE(got.empty());
}

}  // namespace
}  // namespace zarvolt::engine
