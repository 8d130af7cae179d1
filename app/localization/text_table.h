#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/localization/d_text_source.h"

namespace zarvolt::platform {
class Log;
}

namespace zarvolt::app::DTools {

// What one load of a text document gives its text source.
struct TextTable {
    std::vector<std::string> languageCodes;
    std::vector<std::string> extraKeys;
    // The wanted language, or "EN" when the document has no column for it.
    std::string language;
    // Selected rows in document order, duplicates left out.
    DTextSource::Dictionary dictionary;
};

// Reads the table of `language` from the text of the resource named `resource`. A document that
// is not well-formed, or whose root has no rows, gives one error line and an empty table; a row
// that lacks an extra key is left out with one error line.
TextTable readTextTable(std::string_view document, std::string_view resource, std::string language,
                        platform::Log& log);

// The six language codes a document's language columns may bear.
bool isKnownLanguageCode(std::string_view code);

}  // namespace zarvolt::app::DTools
