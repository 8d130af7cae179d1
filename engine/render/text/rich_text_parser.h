#pragma once

#include <string_view>

#include "engine/render/text/styled_text.h"

namespace zarvolt::engine {

// Rich text tags, names in any case:
//   <color=#rrggbb> <color=#rrggbbaa> <color=red> <color="red"> or the short <#rrggbb>, ended by
//   </color> <b>..</b>  <i>..</i>  <size=N>..</size> (N pixels) <link="id">..</link> or
//   <link=id>..</link> (the id runs to the '>', so an address needs no quotes)
// Tags nest. Anything else that looks like a tag (an unknown name, a bad value, a closing tag with
// nothing open, a '<' without its '>') stays in the text as written; tags still open at the end
// reach to the end.
StyledText parseRichText(std::string_view markup);

}  // namespace zarvolt::engine
