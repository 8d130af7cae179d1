/*
 * Writes three lines, one text twice, and checks that repeats stay separate, that order holds and
 * that the level is kept.
 */
#include "platform/fake/fake_log.h"

#include <gtest/gtest.h>

namespace zarvolt::platform {
namespace {

TEST(FakeLog, KeepsLinesInOrderWithTheirLevel) {
    FakeLog log;
    log.info("first");
    log.error("second");
    log.info("first");

    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[1], (FakeLog::Line{FakeLog::Level::Error, "second"}));
    EXPECT_EQ(log.count("first"), 2);
    EXPECT_FALSE(log.contains("third"));
}

}  // namespace
}  // namespace zarvolt::platform
