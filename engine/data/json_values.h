#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/data/json_document.h"
#include "engine/render/color.h"
#include "engine/render/rect_f.h"
#include "engine/result.h"

namespace zarvolt::engine {

// The plain values of scene data read from JSON. A failure says what was expected and what the
// file has instead: `expected a string, got 3`.

Failure expectedButGot(std::string_view expected, const JsonValue& value);

Result<bool> boolFromJson(const JsonValue& value);
Result<std::int32_t> int32FromJson(const JsonValue& value);
Result<double> numberFromJson(const JsonValue& value);
Result<std::string> stringFromJson(const JsonValue& value);
// "#rrggbb", "#rrggbbaa" or [r, g, b, a] with channels 0..1.
Result<Color> colorFromJson(const JsonValue& value);
Result<glm::vec2> vec2FromJson(const JsonValue& value);
Result<glm::vec3> vec3FromJson(const JsonValue& value);
Result<glm::vec4> vec4FromJson(const JsonValue& value);
// [x, y, width, height].
Result<RectF> rectFromJson(const JsonValue& value);

// Read back as text: shortest round-trip decimals, colours as "#rrggbbaa", vectors as "[x, y]".
std::string numberText(double value);
std::string numberText(float value);
std::string colorText(const Color& color);
std::string vectorText(const float* values, int count);

}  // namespace zarvolt::engine
