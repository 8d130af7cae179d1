#pragma once

#include <string>
#include <string_view>

namespace zarvolt::app::DTools {

// The value in escaped form: '&', '<' and '>' as their entity references, every other character as
// it is.
void appendInnerMarkup(std::string& out, std::string_view value);

// An attribute value as written between its quotes without these is its own inner markup: it holds
// no reference to decode, no white space other than a space, and no '<' or '>'. Most texts are, and
// their bytes serve as they stand.
constexpr const char* kCharactersToRead = "&<>\t\n\r";

// The inner markup of an attribute value as written between its quotes: the value read as pugixml
// reads it with parse_escapes and parse_wconv_attribute, then escaped. So the five named entity
// references and decimal or hex (lower-case x) character references are decoded, one that is not
// well-formed or names no entity stays as it stands, a reference to U+0000 ends the value, and a
// tab, a line end or CR LF reads as one space.
std::string innerMarkupOfWritten(std::string_view written);

}  // namespace zarvolt::app::DTools
