/*
 * Checks decodeUtf8 on sequences of one to four bytes and on invalid input, and that encodeUtf8
 * reverses it.
 */
#include "engine/render/text/utf8.h"

#include <gtest/gtest.h>

namespace zarvolt::engine {
namespace {

TEST(Utf8, DecodesEveryLengthAndReplacesWhatIsNotUtf8) {
    struct Case {
        std::string bytes;
        std::u32string codePoints;
    };
    // Each byte of a bad sequence becomes its own U+FFFD, so a three-byte surrogate gives three.
    const Case cases[] = {
        {"Az", U"Az"},
        {"\xd0\x9f\xd1\x80", U"Пр"},
        {"\xe4\xbd\xa0\xe5\xa5\xbd", U"你好"},
        {"\xf0\x9f\x98\x80", U"\U0001F600"},
        {"a\xffz", U"a\uFFFDz"},
        {"\xe4\xbd", U"\uFFFD\uFFFD"},            // cut off
        {"\xc0\xaf", U"\uFFFD\uFFFD"},            // overlong '/'
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeUtf8(c.bytes), c.codePoints) << c.bytes;
    }
}

TEST(Utf8, EncodingRoundTrips) {
    const std::u32string text = U"Zarvolt Привет 你好 한국어 \U0001F600";
    EXPECT_EQ(decodeUtf8(encodeUtf8(text)), text);
    // A lone surrogate has no UTF-8 form, so U+FFFD is encoded in its place.
    EXPECT_EQ(encodeUtf8(U"\xD800"), "\xef\xbf\xbd");
}

}  // namespace
}  // namespace zarvolt::engine
