/*
 * Formats each recorded call into one string at the moment it is added, so later changes to the
 * arguments do not alter the log. add() passes its arguments through format(), which picks a
 * spelling from the static type and recurses into optionals and ranges. The finished text then
 * serves both for exact matches and for counts by name.
 */
#pragma once

#include <algorithm>
#include <optional>
#include <ranges>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zarvolt::platform {

// The calls a fake received, in order, each in a readable form such as `setInt("coin", 5)`, so a
// test can compare a whole sequence in one assertion.
class CallLog {
public:
    // An argument written as it is, unquoted.
    struct Verbatim {
        std::string text;
    };

    template <typename... Args>
    void add(std::string_view name, const Args&... args) {
        std::ostringstream out;
        out << name << '(';
        [[maybe_unused]] const char* separator = "";
        ((out << separator << format(args), separator = ", "), ...);
        out << ')';
        m_calls.push_back(out.str());
    }

    const std::vector<std::string>& list() const { return m_calls; }
    bool empty() const { return m_calls.empty(); }
    int count(std::string_view call) const {
        return static_cast<int>(std::count(m_calls.begin(), m_calls.end(), call));
    }
    // How many calls there were of the operation `name`, whatever their arguments.
    int countOf(std::string_view name) const {
        return static_cast<int>(
            std::count_if(m_calls.begin(), m_calls.end(), [&](const std::string& call) {
                // The opening bracket has to follow the name at once, so "play" does not count a
                // call such as `playAll(1)`.
                return call.size() > name.size() && call.compare(0, name.size(), name) == 0 &&
                       call[name.size()] == '(';
            }));
    }
    void clear() { m_calls.clear(); }

private:
    template <typename T>
    static std::string format(const T& value) {
        // The order of the branches matters: a string is also a range and a bool can also be
        // streamed, so each is caught early to come out as "coin" and true, not as a list of
        // characters and 1.
        if constexpr (std::is_same_v<T, Verbatim>) {
            return value.text;
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return '"' + std::string(std::string_view(value)) + '"';
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "true" : "false";
        } else if constexpr (requires { value.describe(); }) {
            return value.describe();
        } else if constexpr (requires {
                                 *value;
                                 value.has_value();
                             }) {
            return value ? format(*value) : std::string("none");
        } else if constexpr (std::ranges::range<T>) {
            std::string text = "[";
            for (const auto& element : value) {
                // Text longer than the opening bracket means an element is already written, so 7
                // and 8 give [7, 8] and an empty range gives [].
                text += (text.size() > 1 ? ", " : "") + format(element);
            }
            return text + "]";
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }

    std::vector<std::string> m_calls;
};

}  // namespace zarvolt::platform
