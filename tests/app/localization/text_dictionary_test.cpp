/*
 * Checks the table that stores texts under keys of a row name and further parts. Strings are first
 * handed to the table, which keeps them and returns views; keys and texts are then made of those
 * views. They must stay valid while the table grows, and entries keep the order in which they were
 * added.
 */
#include "app/localization/text_dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvolt::app::DTools {
namespace {

TEST(TextDictionaryTest, KeepsEveryKeyOnceInOrderWhenItGrowsPastWhatWasReserved) {
    TextDictionary dictionary;
    dictionary.reserve(2);
    for (int i = 0; i < 100; ++i) {
        // Short copies too, which a string keeps inside itself: they must not move as it grows.
        const std::string_view more[] = {dictionary.keep(std::to_string(i % 3 == 0 ? 0 : 1))};
        // Returns null for a key already present, so a repetition leaves the first text untouched.
        std::string_view* text =
            dictionary.add(dictionary.keep("row" + std::to_string(i % 50)), more);
        if (text) {
            *text = dictionary.keep(std::to_string(i));
        }
    }
    // Keys repeat from i = 50 on only where i % 3 agrees with i - 50's.
    std::vector<std::string> expected;
    // For example, i = 50 gives row0 with "1" where i = 0 gave "0", so it is new; i = 52 gives
    // row2 with "1", just as i = 2 did, so it is repeated.
    for (int i = 0; i < 100; ++i) {
        const bool repeated = i >= 50 && (i % 3 == 0) == ((i - 50) % 3 == 0);
        if (!repeated) {
            expected.push_back(std::to_string(i));
        }
    }
    ASSERT_EQ(dictionary.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(dictionary.at(i).text, expected[i]);
    }
    const std::string_view one[] = {"1"};
    ASSERT_NE(dictionary.find(TextKeyView{"row7", one}), nullptr);
    EXPECT_EQ(*dictionary.find(TextKeyView{"row7", one}), "7");
    const std::vector<std::string> parts{"row7", "1"};
    // Compares addresses: both forms of key must reach the same entry.
    EXPECT_EQ(dictionary.find(parts), dictionary.find(TextKeyView{"row7", one}));
    EXPECT_EQ(dictionary.find(TextKeyView{"row7", {}}), nullptr);
    EXPECT_EQ(dictionary.find(std::vector<std::string>{}), nullptr);
}

TEST(TextDictionaryTest, AnEmptyTableFindsNothing) {
    const TextDictionary dictionary;
    EXPECT_EQ(dictionary.find(TextKeyView{"a", {}}), nullptr);
    EXPECT_EQ(dictionary.size(), 0u);
}

}  // namespace
}  // namespace zarvolt::app::DTools
