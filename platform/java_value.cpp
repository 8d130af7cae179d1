/*
 * Checks a value against a declared Java type and renders it as text, both according to the
 * alternative the variant holds.
 */
#include "platform/java_value.h"

namespace zarvolt::platform {

bool JavaValue::fits(JavaType type) const {
    switch (type) {
        case JavaType::Void:
            return isNull();
        case JavaType::Bool:
            // A Java primitive cannot be null, so null fails for Bool and Int but passes for the
            // reference types below.
            return get<bool>() != nullptr;
        case JavaType::Int:
            return get<std::int32_t>() != nullptr;
        case JavaType::String:
            return isNull() || get<std::string>() != nullptr;
        case JavaType::Bytes:
            return isNull() || get<JavaBytes>() != nullptr;
        case JavaType::Object:
            return isNull() || get<JavaObjectHandle>() != nullptr;
    }
    // Reached only when type holds a number outside the enumerators.
    return false;
}

std::string JavaValue::describe() const {
    struct Describer {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool value) const { return value ? "true" : "false"; }
        std::string operator()(std::int32_t value) const { return std::to_string(value); }
        // The quotes tell the text "null" from a null value; quotes inside the text are not
        // escaped.
        std::string operator()(const std::string& value) const { return '"' + value + '"'; }
        std::string operator()(const JavaBytes& value) const {
            // Contents are left out, so different arrays of equal length read the same.
            return "bytes[" + std::to_string(value.size()) + "]";
        }
        std::string operator()(JavaObjectHandle value) const {
            return "object#" + std::to_string(value.id);
        }
    };
    return std::visit(Describer{}, m_value);
}

}  // namespace zarvolt::platform
