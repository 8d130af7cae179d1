#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace zarvolt::engine {

class JsonDocument;

// One value of a JsonDocument; cheap to copy, valid while its document lives.
class JsonValue {
public:
    enum class Kind : std::uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    // Integer: negative; Unsigned: zero and up.
    bool isInteger() const { return kind() == Kind::Integer || kind() == Kind::Unsigned; }
    bool isNumber() const { return isInteger() || kind() == Kind::Float; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    bool asBool() const;
    std::int64_t asInt64() const;
    std::uint64_t asUint64() const;
    // Any number.
    double asDouble() const;
    std::string_view asString() const;

    // The entries of an array, or the members of an object, in file order.
    std::size_t size() const;
    class Iterator;
    Iterator begin() const;
    Iterator end() const;
    // The key of a value that is a member of an object.
    std::string_view key() const;
    std::optional<JsonValue> find(std::string_view key) const;

    // As an error line shows it: 3, 1.5, "text", true, null, an array, an object.
    std::string describe() const;

private:
    friend class JsonDocument;
    JsonValue(const JsonDocument& document, std::uint32_t index)
        : m_document(&document), m_index(index) {}

    const JsonDocument* m_document;
    std::uint32_t m_index;
};

// A JSON text read once into one flat array of values: parsing makes a few growing buffers
// rather than a node per value, and an object's members stay in the order they were written.
class JsonDocument {
public:
    // A failure is the reader's own words: "parse error at line 3, column 5: ...".
    static Result<JsonDocument> parse(std::string_view text);

    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;
    JsonDocument(JsonDocument&&) = default;
    JsonDocument& operator=(JsonDocument&&) = default;

    JsonValue root() const { return {*this, 0}; }

private:
    friend class JsonValue;
    friend class JsonBuilder;

    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    struct Node {
        JsonValue::Kind kind = JsonValue::Kind::Null;
        std::uint32_t count = 0;  // entries or members
        std::uint32_t end = 0;    // the index after this value and everything in it
        Span key;
        Span text;  // a string's text, a float's digits as written
        union {
            bool boolean;
            std::int64_t integer;
            std::uint64_t unsignedInteger;
            double floating;
        };
    };

    JsonDocument() = default;
    std::string_view textOf(Span span) const { return {m_text.data() + span.offset, span.length}; }

    std::vector<Node> m_nodes;
    std::string m_text;
};

class JsonValue::Iterator {
public:
    JsonValue operator*() const { return {*m_document, m_index}; }
    Iterator& operator++();
    bool operator==(const Iterator& other) const { return m_index == other.m_index; }

private:
    friend class JsonValue;
    Iterator(const JsonDocument& document, std::uint32_t index)
        : m_document(&document), m_index(index) {}

    const JsonDocument* m_document;
    std::uint32_t m_index;
};

}  // namespace zarvolt::engine
