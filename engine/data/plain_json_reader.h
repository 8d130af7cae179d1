#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zarvolt::engine {

// Reads the plain JSON our own files are written in (ASCII text, the short escapes, numbers that
// fit) in one pass over the bytes, a few times faster than the full reader. It hands `events` the
// calls the full reader's event interface would: null(), boolean(b), number_integer(i),
// number_unsigned(u), number_float(d, written), string(s), key(s), start_object(n), end_object(),
// start_array(n), end_array(). False as soon as it meets anything else (a \u escape, a byte above
// 127, a number out of range, or an error): the caller then drops what it was given and asks the
// full reader, which says what is wrong in its own words.
template <class Events>
class PlainJsonReader {
public:
    PlainJsonReader(std::string_view text, Events& events)
        : m_at(text.data()), m_end(text.data() + text.size()), m_events(events) {}

    bool read() {
        skipSpace();
        if (!value()) {
            return false;
        }
        skipSpace();
        return m_at == m_end;
    }

private:
    // As the full reader sizes a container it cannot count ahead: "unknown".
    static constexpr std::size_t kUnknownSize = static_cast<std::size_t>(-1);

    // A container is read with a stack of its own rather than by recursion, so that no nesting
    // depth runs out of stack.
    enum class Open : std::uint8_t { Object, Array };

    void skipSpace() {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t')) {
            ++m_at;
        }
    }

    bool take(char c) {
        if (m_at == m_end || *m_at != c) {
            return false;
        }
        ++m_at;
        return true;
    }

    bool word(std::string_view expected) {
        if (static_cast<std::size_t>(m_end - m_at) < expected.size() ||
            std::string_view(m_at, expected.size()) != expected) {
            return false;
        }
        m_at += expected.size();
        return true;
    }

    // One value; a container's opening only, whose entries the loop in value() goes on with.
    bool scalarOrOpen() {
        if (m_at == m_end) {
            return false;
        }
        switch (*m_at) {
            case '{':
                ++m_at;
                m_open.push_back(Open::Object);
                return m_events.start_object(kUnknownSize);
            case '[':
                ++m_at;
                m_open.push_back(Open::Array);
                return m_events.start_array(kUnknownSize);
            case '"': {
                std::string_view text;
                return string(text) && m_events.string(text);
            }
            case 't':
                return word("true") && m_events.boolean(true);
            case 'f':
                return word("false") && m_events.boolean(false);
            case 'n':
                return word("null") && m_events.null();
            default:
                return number();
        }
    }

    // Before an object's member: its key and colon.
    bool memberKey() {
        std::string_view key;
        if (!string(key) || !m_events.key(key)) {
            return false;
        }
        skipSpace();
        if (!take(':')) {
            return false;
        }
        skipSpace();
        return true;
    }

    bool value() {
        bool opened = false;
        if (!entry(opened)) {
            return false;
        }
        while (!m_open.empty()) {
            skipSpace();
            const bool isObject = m_open.back() == Open::Object;
            if (take(isObject ? '}' : ']')) {
                m_open.pop_back();
                if (!(isObject ? m_events.end_object() : m_events.end_array())) {
                    return false;
                }
                opened = false;
                continue;
            }
            if (!opened && !take(',')) {
                return false;
            }
            skipSpace();
            if ((isObject && !memberKey()) || !entry(opened)) {
                return false;
            }
        }
        return true;
    }

    // A value, or a container's opening; `opened` says which.
    bool entry(bool& opened) {
        const std::size_t depth = m_open.size();
        if (!scalarOrOpen()) {
            return false;
        }
        opened = m_open.size() > depth;
        return true;
    }

    // A string's text, without its quotes; escapes are decoded into a buffer of the reader's.
    bool string(std::string_view& text) {
        if (!take('"')) {
            return false;
        }
        const char* start = m_at;
        while (m_at != m_end && *m_at != '"' && *m_at != '\\') {
            const auto byte = static_cast<unsigned char>(*m_at);
            if (byte < 0x20 || byte > 0x7f) {
                return false;
            }
            ++m_at;
        }
        if (m_at == m_end) {
            return false;
        }
        if (*m_at == '"') {
            text = std::string_view(start, static_cast<std::size_t>(m_at - start));
            ++m_at;
            return true;
        }
        m_unescaped.assign(start, m_at);
        return escapedRest(text);
    }

    bool escapedRest(std::string_view& text) {
        while (m_at != m_end && *m_at != '"') {
            const auto byte = static_cast<unsigned char>(*m_at);
            if (byte < 0x20 || byte > 0x7f) {
                return false;
            }
            if (byte != '\\') {
                m_unescaped += *m_at++;
                continue;
            }
            if (++m_at == m_end) {
                return false;
            }
            const char decoded = unescaped(*m_at++);
            if (decoded == '\0') {
                return false;
            }
            m_unescaped += decoded;
        }
        if (!take('"')) {
            return false;
        }
        text = m_unescaped;
        return true;
    }

    // The character a short escape stands for; '\0' for \u, which the full reader decodes.
    static char unescaped(char escape) {
        switch (escape) {
            case '"':
                return '"';
            case '\\':
                return '\\';
            case '/':
                return '/';
            case 'b':
                return '\b';
            case 'f':
                return '\f';
            case 'n':
                return '\n';
            case 'r':
                return '\r';
            case 't':
                return '\t';
            default:
                return '\0';
        }
    }

    void digits() {
        while (m_at != m_end && *m_at >= '0' && *m_at <= '9') {
            ++m_at;
        }
    }

    bool digitHere() const { return m_at != m_end && *m_at >= '0' && *m_at <= '9'; }

    // JSON's number grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?. A whole number is an
    // integer when it fits, as the full reader makes it; one that does not is left to it.
    bool number() {
        const char* start = m_at;
        const bool negative = take('-');
        if (take('0')) {
            if (digitHere()) {
                return false;
            }
        } else if (digitHere()) {
            digits();
        } else {
            return false;
        }
        bool whole = true;
        if (take('.')) {
            if (!digitHere()) {
                return false;
            }
            digits();
            whole = false;
        }
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            ++m_at;
            if (!take('+')) {
                take('-');
            }
            if (!digitHere()) {
                return false;
            }
            digits();
            whole = false;
        }
        const std::string_view written(start, static_cast<std::size_t>(m_at - start));
        std::int64_t integer = 0;
        std::uint64_t unsignedInteger = 0;
        double floating = 0.0;
        if (!whole) {
            return converted(written, floating) && m_events.number_float(floating, written);
        }
        return negative ? converted(written, integer) && m_events.number_integer(integer)
                        : converted(written, unsignedInteger) &&
                              m_events.number_unsigned(unsignedInteger);
    }

    template <class Number>
    static bool converted(std::string_view written, Number& value) {
        const auto [end, error] =
            std::from_chars(written.data(), written.data() + written.size(), value);
        return error == std::errc() && end == written.data() + written.size();
    }

    const char* m_at;
    const char* m_end;
    Events& m_events;
    std::vector<Open> m_open;
    std::string m_unescaped;
};

}  // namespace zarvolt::engine
