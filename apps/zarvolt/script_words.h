#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zarvolt::program {

struct ScriptWord {
    std::string text;     // a quoted word without its quotes, escapes resolved
    bool quoted = false;  // so that "true" and "/a" stay texts where a value could be either
    bool operator==(const ScriptWord&) const = default;
};

// The words of one script line up to its comment, or what is wrong with the line: a quote left
// open, an unknown escape, a quote glued to a word, bytes that are not UTF-8.
std::variant<std::vector<ScriptWord>, std::string> splitScriptLine(std::string_view line);

}  // namespace zarvolt::program
