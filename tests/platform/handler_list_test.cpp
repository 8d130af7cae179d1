#include "platform/handler_list.h"

#include <gtest/gtest.h>

#include <string>

namespace zarvolt::platform {
namespace {

TEST(HandlerList, CallsEveryHandlerInOrderUntilRemoved) {
    HandlerList<int> list;
    std::string seen;
    const HandlerId first = list.add([&](int value) { seen += "a" + std::to_string(value); });
    list.add([&](int value) { seen += "b" + std::to_string(value); });

    list.raise(1);
    list.remove(first);
    list.raise(2);

    EXPECT_EQ(seen, "a1b1b2");
}

// A handler that removes the next one, or adds one, during a raise must not call a removed
// handler nor one added after the raise began.
TEST(HandlerList, ChangesDuringARaiseTakeEffectSafely) {
    HandlerList<> list;
    std::string seen;
    HandlerId second = 0;
    list.add([&] {
        seen += "a";
        list.remove(second);
        list.add([&] { seen += "c"; });
    });
    second = list.add([&] { seen += "b"; });

    list.raise();
    EXPECT_EQ(seen, "a");
    list.raise();
    EXPECT_EQ(seen, "aac");
}

}  // namespace
}  // namespace zarvolt::platform
