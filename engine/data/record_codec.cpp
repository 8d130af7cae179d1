/*
 * Formats two texts for the record codec: the list of known fields for an unknown-field error, and
 * a record read back as "{a: 1, b: 2}".
 */
#include "engine/data/record_codec.h"

namespace zarvolt::engine::detail {

std::string recordFieldNames(const std::vector<std::string>& names) {
    if (names.empty()) {
        return "the record has no fields";
    }
    std::string text = "the record has";
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i ? ", " : " ") + names[i];
    }
    return text;
}

std::string recordText(const std::vector<std::string>& names,
                       const std::vector<FieldReading>& values) {
    std::string text = "{";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // values runs parallel to names and must be at least as long.
        text += (i ? ", " : "") + names[i] + ": " + values[i].text;
    }
    return text + "}";
}

}  // namespace zarvolt::engine::detail
