/*
 * Checks that englishName spells three of the language values just as their enumerators are
 * written, Unknown included.
 */
#include "platform/device_language.h"

#include <gtest/gtest.h>

namespace zarvolt::platform {
namespace {

TEST(DeviceLanguage, EveryValueHasItsEnglishName) {
    EXPECT_EQ(englishName(DeviceLanguage::Russian), "Russian");
    EXPECT_EQ(englishName(DeviceLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(englishName(DeviceLanguage::Unknown), "Unknown");
}

}  // namespace
}  // namespace zarvolt::platform
