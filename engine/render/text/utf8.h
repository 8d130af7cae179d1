#pragma once

#include <string>
#include <string_view>

namespace zarvolt::engine {

// Code points of UTF-8 text; each invalid or cut-off byte becomes U+FFFD, so bad text still shows.
std::u32string decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t codePoint);
std::string encodeUtf8(std::u32string_view text);

}  // namespace zarvolt::engine
