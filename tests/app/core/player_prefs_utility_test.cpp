/*
 * Checks how PlayerPrefsUtility carries typed values to and from a preference store, which types
 * it accepts and how StrictKey fits in. Refused types are covered by concepts and static
 * assertions, so accepting one by mistake breaks the build, not a test run. The runtime tests
 * compare the store's call log as well as the results, since a bool travels through the same
 * integer calls as an int.
 */
#include "app/core/player_prefs_utility.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/fake/fake_preference_store.h"

namespace zarvolt::app {
namespace {

using platform::FakePreferenceStore;

// An unsupported type is refused when the program is built.
template <class T>
concept Gettable = requires(FakePreferenceStore& store, T value) {
    // Only the declaration of Get is looked at here. A refusal written as a static_assert inside
    // its body would go unnoticed, and the concept would hold for double too.
    PlayerPrefsUtility::Get<T>(store, "key", value);
};
template <class T>
concept Settable = requires(FakePreferenceStore& store, T value) {
    PlayerPrefsUtility::Set<T>(store, "key", value);
};
static_assert(Gettable<bool> && Gettable<std::int32_t> && Gettable<float> && Gettable<std::string>);
// double and the 64-bit integer are refused although float and the 32-bit one are taken, so no
// value is narrowed silently.
static_assert(!Gettable<double> && !Gettable<std::int64_t> && !Gettable<std::vector<int>>);
static_assert(Settable<bool> && !Settable<double> && !Settable<char>);
template <class T>
concept KeyType = requires {
    typename StrictKey<T>;
};
static_assert(KeyType<bool> && KeyType<std::string> && !KeyType<double> && !KeyType<char>);
// A key made for one type cannot be turned into a key for another, even though both hold just a
// string.
static_assert(!std::is_constructible_v<StrictKey<bool>, StrictKey<int>>);

// An empty stored value means that the key is absent; call is the exact log entry the read must
// leave.
struct BoolCase {
    std::optional<FakePreferenceStore::Value> stored;
    bool defaultValue;
    bool expected;
    const char* call;
};

TEST(PlayerPrefsUtility, ABoolIsTrueOnlyForAStoredOne) {
    // The default is turned into 1 or 0 before the store is asked, and the answer is then compared
    // with 1. A stored 5 with a default of true therefore gives false. Preferences reads its
    // settings differently and takes 2 as on.
    const BoolCase cases[] = {
        {std::nullopt, true, true, "getInt(\"k\", 1)"},
        {std::nullopt, false, false, "getInt(\"k\", 0)"},
        {1, false, true, "getInt(\"k\", 0)"},
        {0, true, false, "getInt(\"k\", 1)"},
        {5, true, false, "getInt(\"k\", 1)"},
        {2, true, false, "getInt(\"k\", 1)"},
        {-1, true, false, "getInt(\"k\", 1)"},
        // A key written as another type reads as absent.
        {std::string("1"), true, true, "getInt(\"k\", 1)"},
    };
    for (const BoolCase& c : cases) {
        FakePreferenceStore store;
        if (c.stored) {
            store.preset("k", *c.stored);
        }
        EXPECT_EQ(PlayerPrefsUtility::Get(store, "k", c.defaultValue), c.expected) << c.call;
        EXPECT_EQ(store.calls().list(), std::vector<std::string>{c.call});
    }
}

TEST(PlayerPrefsUtility, ABoolIsStoredAsOneOrZero) {
    FakePreferenceStore store;
    PlayerPrefsUtility::Set(store, "k", false);
    EXPECT_EQ(store.stored("k"), FakePreferenceStore::Value(0));
    PlayerPrefsUtility::Set(store, "k", true);
    EXPECT_EQ(store.stored("k"), FakePreferenceStore::Value(1));
}

TEST(PlayerPrefsUtility, IntsFloatsAndStringsGoStraightThrough) {
    FakePreferenceStore store;
    EXPECT_EQ(PlayerPrefsUtility::Get(store, "i", 7), 7);
    EXPECT_EQ(PlayerPrefsUtility::Get(store, "f", 0.5f), 0.5f);
    // The type is spelled out because a string literal would not be deduced as std::string.
    EXPECT_EQ(PlayerPrefsUtility::Get<std::string>(store, "s", "none"), "none");

    PlayerPrefsUtility::Set(store, "i", -3);
    PlayerPrefsUtility::Set(store, "f", 2.25f);
    PlayerPrefsUtility::Set<std::string>(store, std::string("s"), "text");

    EXPECT_EQ(PlayerPrefsUtility::Get(store, "i", 7), -3);
    EXPECT_EQ(PlayerPrefsUtility::Get(store, "f", 0.5f), 2.25f);
    EXPECT_EQ(PlayerPrefsUtility::Get<std::string>(store, "s", "none"), "text");
    // The three reads at the top take the entries 0 to 2, so the writes start at index 3.
    EXPECT_EQ(store.calls().list()[3], "setInt(\"i\", -3)");
    EXPECT_EQ(store.calls().list()[4], "setFloat(\"f\", 2.25)");
    EXPECT_EQ(store.calls().list()[5], "setString(\"s\", \"text\")");
}

TEST(PlayerPrefsUtility, AStrictKeyUsesTheValueItsKeyStringDoes) {
    FakePreferenceStore store;
    const StrictKey<std::int32_t> coins = std::string("coin");
    // Like the key above, this is an implicit conversion. A literal cannot get here by way of
    // std::string, as that would take two user-defined conversions in a row.
    const StrictKey<bool> allowed = "DeviceCameraIsAllowedBySettings";
    EXPECT_EQ(coins.key, "coin");

    // Written through the strict key and read through the plain one, then the other way round, so
    // both must reach the same entry.
    PlayerPrefsUtility::Set(store, coins, 12);
    EXPECT_EQ(PlayerPrefsUtility::Get(store, "coin", 0), 12);
    PlayerPrefsUtility::Set(store, "coin", 13);
    EXPECT_EQ(PlayerPrefsUtility::Get(store, coins, 0), 13);

    PlayerPrefsUtility::Set(store, allowed, false);
    EXPECT_EQ(store.stored("DeviceCameraIsAllowedBySettings"), FakePreferenceStore::Value(0));
    EXPECT_FALSE(PlayerPrefsUtility::Get(store, allowed, true));
}

TEST(PlayerPrefsUtility, AssertTypeTakesTheFourTypes) {
    // The list holds addresses because a std::type_info cannot be copied.
    for (const std::type_info* type : {&PlayerPrefsUtility::BOOL, &PlayerPrefsUtility::INT,
                                       &PlayerPrefsUtility::FLOAT, &PlayerPrefsUtility::STRING}) {
        EXPECT_NO_THROW(PlayerPrefsUtility::AssertType(*type)) << type->name();
    }
}

TEST(PlayerPrefsUtility, AssertTypeRefusesAnyOtherTypeByItsFullName) {
    // The names are compared letter for letter, including the default allocator and the space
    // between the closing brackets, so they depend on how the toolchain spells a type.
    const std::pair<const std::type_info*, std::string> cases[] = {
        {&typeid(double), "double"},
        {&typeid(long long), "long long"},
        {&typeid(std::vector<int>), "std::vector<int, std::allocator<int> >"},
    };
    for (const auto& [type, name] : cases) {
        try {
            PlayerPrefsUtility::AssertType(*type);
            // Reached only when nothing was thrown; without it, an accepted type would let the
            // test pass.
            ADD_FAILURE() << name << " was taken";
        } catch (const UnsupportedPlayerPrefsType& error) {
            EXPECT_EQ(error.what(), "PlayerPrefs for type " + name +
                                        " are NOT SUPPORTED. Feel free to fix this issue by "
                                        "improving the PlayerPrefsUtility.");
        }
    }
}

}  // namespace
}  // namespace zarvolt::app
