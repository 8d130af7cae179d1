/*
 * Holds the conversions the field codecs share: reading a float, and writing values, lists and
 * enum choices as text.
 */
#include "engine/data/field_codec.h"

namespace zarvolt::engine::detail {

// Goes through double, so a float field accepts and refuses the same JSON as a double field, then
// rounds to float precision.
Result<float> floatFromJson(const JsonValue& value) {
    Result<double> number = numberFromJson(value);
    if (!number) {
        return Failure{number.error()};
    }
    return static_cast<float>(*number);
}

std::string boolText(const bool& value) {
    return value ? "true" : "false";
}
std::string int32Text(const std::int32_t& value) {
    return std::to_string(value);
}
std::string floatText(const float& value) {
    return numberText(value);
}
std::string doubleText(const double& value) {
    return numberText(value);
}
std::string stringText(const std::string& value) {
    return value;
}
std::string colorFieldText(const Color& value) {
    return colorText(value);
}

std::string rectText(const RectF& value) {
    // The order is fixed here: x, y, width, height.
    const float values[] = {value.x, value.y, value.width, value.height};
    return vectorText(values, 4);
}

std::string listText(const std::vector<FieldReading>& entries) {
    std::string text = "[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Joins the entries' texts: "1" and "2" give "[1, 2]", and no entries give "[]".
        text += (i ? ", " : "") + entries[i].text;
    }
    return text + "]";
}

std::string enumChoices(const std::vector<std::string_view>& names) {
    std::string text = "one of";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Names are quoted: "pistol" and "revolver" give: one of "pistol", "revolver".
        text += (i ? ", \"" : " \"") + std::string(names[i]) + "\"";
    }
    return text;
}

}  // namespace zarvolt::engine::detail
