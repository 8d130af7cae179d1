/*
 * Invokes a UiEvent that holds listeners added by code and bindings given as a list. Bindings run
 * ahead of listeners even when set later, removeAllListeners() leaves them in place, and changes
 * made by a running listener wait for the next invoke.
 */
#include "engine/ui/ui_event.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/engine_harness.h"

namespace zarvolt::engine {
namespace {

using ::testing::ElementsAre;

TEST(UiEvent, RemovingTheListenersOfCodeKeepsTheScenesBindings) {
    test::EngineHarness h;
    Component& target = h.add<Component>("Target");
    UiEvent onClick;
    std::vector<std::string> calls;
    onClick.addListener([&] { calls.push_back("code"); });
    BindingList bindings;
    bindings.add(Binding(target, "btnPlay", [&](Component&) { calls.push_back("scene"); }));
    onClick.setBindings(std::move(bindings));
    onClick.invoke();
    onClick.removeAllListeners();
    onClick.invoke();
    EXPECT_THAT(calls, ElementsAre("scene", "code", "scene"));
}

TEST(UiEvent, AListenerThatChangesTheListsChangesTheNextInvokeOnly) {
    UiEvent onClick;
    int later = 0;
    onClick.addListener([&] {
        // The running listener removes itself and leaves a counter in its place, which the second
        // invoke raises to 1.
        onClick.removeAllListeners();
        onClick.addListener([&] { ++later; });
    });
    onClick.invoke();
    EXPECT_EQ(later, 0);
    onClick.invoke();
    EXPECT_EQ(later, 1);
}

}  // namespace
}  // namespace zarvolt::engine
