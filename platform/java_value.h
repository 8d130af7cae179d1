#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace zarvolt::platform {

// A reference the bridge holds on a Java class or object; an empty handle (id 0) refers to nothing.
struct JavaClassHandle {
    std::uint64_t id = 0;
    bool empty() const { return id == 0; }
    bool operator==(const JavaClassHandle&) const = default;
};

struct JavaObjectHandle {
    std::uint64_t id = 0;
    bool empty() const { return id == 0; }
    bool operator==(const JavaObjectHandle&) const = default;
};

using JavaBytes = std::vector<std::uint8_t>;

// What a call expects back. Java has no unsigned or 64-bit values on this bridge.
enum class JavaType { Void, Bool, Int, String, Bytes, Object };

// An argument or a result crossing the bridge. The default value is Java's null, which is also
// the result of a Void call. Constructors are not explicit so that arguments read naturally,
// `{activity, key}`; a size_t or a double does not convert, by design.
class JavaValue {
public:
    using Variant =
        std::variant<std::monostate, bool, std::int32_t, std::string, JavaBytes, JavaObjectHandle>;

    JavaValue() = default;
    JavaValue(bool value) : m_value(value) {}
    JavaValue(std::int32_t value) : m_value(value) {}
    JavaValue(std::string value) : m_value(std::move(value)) {}
    JavaValue(const char* value) : m_value(std::string(value)) {}
    JavaValue(JavaBytes value) : m_value(std::move(value)) {}
    JavaValue(JavaObjectHandle value) : m_value(value) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    // Whether a call declared to give `type` may give this value; null fits every reference type.
    bool fits(JavaType type) const;

    template <typename T>
    const T* get() const {
        return std::get_if<T>(&m_value);
    }
    const Variant& variant() const { return m_value; }

    // A short readable form for call records and messages: null, true, 7, "text", bytes[3],
    // object#2.
    std::string describe() const;

    bool operator==(const JavaValue&) const = default;

private:
    Variant m_value;
};

}  // namespace zarvolt::platform
