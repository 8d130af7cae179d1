/*
 * Checks that reading a file gives back exactly the bytes written, as text and as raw bytes, and
 * that a failure gives a message naming the path.
 */
#include "engine/read_file.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace zarvolt::engine {
namespace {

TEST(ReadFile, GivesEveryByteOrOneLineNamingTheFile) {
    test::TempDir dir;
    std::string bytes(70000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The pattern includes zero bytes and repeats every 251, which divides no power of two, so
        // a cut at a zero or a misplaced block would show.
        bytes[i] = static_cast<char>(i % 251);
    }
    test::writeFile(dir / "data.bin", bytes);
    test::writeFile(dir / "empty.txt", "");

    const auto text = readFileText(dir / "data.bin");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, bytes);
    const auto raw = readFileBytes(dir / "data.bin");
    ASSERT_TRUE(raw);
    EXPECT_EQ(std::string(raw->begin(), raw->end()), bytes);
    const auto empty = readFileText(dir / "empty.txt");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    // The optional second argument goes into the message ahead of "file".
    EXPECT_EQ(readFileBytes(dir / "none.png", "PNG").error(),
              "cannot open PNG file " + (dir / "none.png").string());
    // A folder opens on some systems, but holds no bytes to read.
    EXPECT_EQ(readFileText(dir.path()).error(), "cannot open " + dir.path().string());
}

}  // namespace
}  // namespace zarvolt::engine
