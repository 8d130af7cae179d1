/*
 * Checks that a key holds one value of one type and that failed writes are still recorded.
 */
#include "platform/fake/fake_preference_store.h"

#include <gtest/gtest.h>

namespace zarvolt::platform {
namespace {

TEST(FakePreferenceStore, KeepsOneTypedValueAKeyAndRecordsCalls) {
    FakePreferenceStore store;
    store.setInt("coin", 5);
    store.setString("coin", "five");

    // The string replaced the int under the same key, so reading an int gives the default, -1.
    EXPECT_EQ(store.getInt("coin", -1), -1);
    EXPECT_EQ(store.getString("coin", ""), "five");
    EXPECT_EQ(store.calls().list(),
              (std::vector<std::string>{"setInt(\"coin\", 5)", "setString(\"coin\", \"five\")",
                                        "getInt(\"coin\", -1)", "getString(\"coin\", \"\")"}));
}

TEST(FakePreferenceStore, FailingWritesChangeNothing) {
    FakePreferenceStore store;
    store.preset("coin", 3);
    store.setWritesFail(true);

    store.setInt("coin", 4);
    store.deleteKey("coin");
    store.deleteAll();

    // The set and both deletes failed, so the preset 3 remains.
    EXPECT_EQ(store.stored("coin"), FakePreferenceStore::Value(3));
    EXPECT_EQ(store.calls().countOf("setInt"), 1);
}

}  // namespace
}  // namespace zarvolt::platform
