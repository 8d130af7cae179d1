/*
 * Turns JSON text into a flat array of nodes plus one shared text buffer, then answers reads
 * through small handles that hold a document pointer and a node index. Parsing drives a builder
 * from a plain reader first and, if that gives up, clears the buffers and starts over with the
 * nlohmann reader. A container's node comes before its contents and stores the index just past
 * them, so walking siblings is a jump from end to end. For {"a":[1,2],"b":3} the object is node 0
 * with end 5, the array node 1 with end 4, and "b" node 4.
 */
#include "engine/data/json_document.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/data/plain_json_reader.h"

namespace zarvolt::engine {

// Receives the JSON reader's events and lays the values out flat, a container before what it
// holds.
class JsonBuilder {
public:
    using Kind = JsonValue::Kind;

    explicit JsonBuilder(JsonDocument& document) : m_document(document) {}

    bool null() { return add(Kind::Null); }
    bool boolean(bool value) {
        return add(Kind::Bool, [&](JsonDocument::Node& n) { n.boolean = value; });
    }
    // Zero and up is filed as Unsigned even when it arrives signed, so Integer means negative
    // throughout.
    bool number_integer(std::int64_t value) {
        return add(value < 0 ? Kind::Integer : Kind::Unsigned,
                   [&](JsonDocument::Node& n) { n.integer = value; });
    }
    bool number_unsigned(std::uint64_t value) {
        return add(Kind::Unsigned, [&](JsonDocument::Node& n) { n.unsignedInteger = value; });
    }
    // The digits are kept as written beside the value, so describe() can show 1.50 rather than a
    // reformatted 1.5.
    bool number_float(double value, std::string_view written) {
        return add(Kind::Float, [&](JsonDocument::Node& n) {
            n.floating = value;
            n.text = keep(written);
        });
    }
    bool string(std::string_view value) {
        return add(Kind::String, [&](JsonDocument::Node& n) { n.text = keep(value); });
    }
    // Part of the interface the nlohmann reader expects; JSON text has no binary values.
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(Kind::Object); }
    bool key(std::string_view key) {
        m_key = keep(key);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Kind::Array); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        std::string_view what = error.what();
        const std::size_t tag = what.find("] ");
        m_error = std::string(tag == std::string_view::npos ? what : what.substr(tag + 2));
        return false;
    }

    const std::string& error() const { return m_error; }

private:
    template <class Fill = void (*)(JsonDocument::Node&)>
    bool add(
        Kind kind, Fill fill = [](JsonDocument::Node&) {}) {
        auto& nodes = m_document.m_nodes;
        // Node indices and ends are 32-bit, so the count must stop short of their limit. A handler
        // that returns false ends the read without parse_error, hence the message set here.
        if (nodes.size() >= std::numeric_limits<std::uint32_t>::max() - 1) {
            m_error = "too many values";
            return false;
        }
        if (!m_open.empty()) {
            ++nodes[m_open.back()].count;
        }
        JsonDocument::Node node{};
        node.kind = kind;
        // Taking the key also resets it, so an array entry that follows does not inherit an
        // earlier member's key.
        node.key = std::exchange(m_key, {});
        fill(node);
        nodes.push_back(node);
        // One past itself is final for a scalar or an empty container; close() moves it for a
        // container with contents.
        nodes.back().end = static_cast<std::uint32_t>(nodes.size());
        return true;
    }
    bool open(Kind kind) {
        if (!add(kind)) {
            return false;
        }
        // Open containers are held by index, since growing the node array would invalidate
        // pointers.
        m_open.push_back(static_cast<std::uint32_t>(m_document.m_nodes.size() - 1));
        return true;
    }
    bool close() {
        m_document.m_nodes[m_open.back()].end =
            static_cast<std::uint32_t>(m_document.m_nodes.size());
        m_open.pop_back();
        return true;
    }
    JsonDocument::Span keep(std::string_view text) {
        const JsonDocument::Span span{static_cast<std::uint32_t>(m_document.m_text.size()),
                                      static_cast<std::uint32_t>(text.size())};
        m_document.m_text += text;
        return span;
    }

    JsonDocument& m_document;
    std::vector<std::uint32_t> m_open;
    JsonDocument::Span m_key;
    std::string m_error;
};

Result<JsonDocument> JsonDocument::parse(std::string_view text) {
    JsonDocument document;
    document.m_nodes.reserve(text.size() / 8);
    document.m_text.reserve(text.size() / 2);
    {
        JsonBuilder plain(document);
        if (PlainJsonReader(text, plain).read()) {
            return document;
        }
    }
    // Read again from the start by the full reader, which also words what is wrong.
    document.m_nodes.clear();
    // Whatever the first pass left must go, because root() is node 0. The second pass also needs a
    // new builder, as the old one may still hold open containers or a pending key.
    document.m_text.clear();
    JsonBuilder builder(document);
    if (!nlohmann::json::sax_parse(text, &builder) || document.m_nodes.empty()) {
        return Failure{builder.error().empty() ? "not a JSON value" : builder.error()};
    }
    return document;
}

JsonValue::Kind JsonValue::kind() const {
    return m_document->m_nodes[m_index].kind;
}

bool JsonValue::asBool() const {
    return isBool() && m_document->m_nodes[m_index].boolean;
}

std::int64_t JsonValue::asInt64() const {
    const auto& node = m_document->m_nodes[m_index];
    // The kind is not checked beyond Integer or not, so call this after isInteger(). An Unsigned
    // above the int64 range wraps to a negative number.
    return kind() == Kind::Integer ? node.integer : static_cast<std::int64_t>(node.unsignedInteger);
}

std::uint64_t JsonValue::asUint64() const {
    // The cast undoes that wrap: 18446744073709551615 comes through asInt64() as -1 and returns to
    // its full value here.
    return static_cast<std::uint64_t>(asInt64());
}

double JsonValue::asDouble() const {
    const auto& node = m_document->m_nodes[m_index];
    switch (node.kind) {
        case Kind::Integer:
            return static_cast<double>(node.integer);
        case Kind::Unsigned:
            return static_cast<double>(node.unsignedInteger);
        case Kind::Float:
            return node.floating;
        default:
            return 0.0;
    }
}

std::string_view JsonValue::asString() const {
    // The view points into the document's buffer. The kind check matters because a float's digits
    // sit in the same field.
    return isString() ? m_document->textOf(m_document->m_nodes[m_index].text) : std::string_view{};
}

std::size_t JsonValue::size() const {
    return m_document->m_nodes[m_index].count;
}

JsonValue::Iterator JsonValue::begin() const {
    const bool container = isArray() || isObject();
    return {*m_document, container ? m_index + 1 : m_document->m_nodes[m_index].end};
}

JsonValue::Iterator JsonValue::end() const {
    return {*m_document, m_document->m_nodes[m_index].end};
}

JsonValue::Iterator& JsonValue::Iterator::operator++() {
    // Steps over everything nested in the current value: in the example above, from node 1
    // straight to node 4.
    m_index = m_document->m_nodes[m_index].end;
    return *this;
}

std::string_view JsonValue::key() const {
    return m_document->textOf(m_document->m_nodes[m_index].key);
}

std::optional<JsonValue> JsonValue::find(std::string_view key) const {
    if (!isObject()) {
        return std::nullopt;
    }
    // A linear scan over direct members; when a key is repeated, the first one written is
    // returned.
    for (JsonValue member : *this) {
        if (member.key() == key) {
            return member;
        }
    }
    return std::nullopt;
}

std::string JsonValue::describe() const {
    constexpr std::size_t kShownStringLength = 40;
    switch (kind()) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return asBool() ? "true" : "false";
        case Kind::Integer:
            return std::to_string(asInt64());
        case Kind::Unsigned:
            return std::to_string(asUint64());
        case Kind::Float:
            return std::string(m_document->textOf(m_document->m_nodes[m_index].text));
        case Kind::String: {
            const std::string_view text = asString();
            const bool cut = text.size() > kShownStringLength;
            // The cut counts bytes and may split a UTF-8 character; the replace handler
            // substitutes the broken part where the default would throw. Dumping also adds the
            // quotes and escapes, so the "..." lands outside them.
            return nlohmann::json(std::string(text.substr(0, kShownStringLength)))
                       .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                   (cut ? "..." : "");
        }
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    return "a value";
}

}  // namespace zarvolt::engine
