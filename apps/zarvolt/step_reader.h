#pragma once

#include "apps/zarvolt/script.h"
#include "apps/zarvolt/script_words.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zarvolt::program {

// Reads the values of one step from its words, left to right. The first problem is kept as
// "USAGE: what is wrong" and every read after it returns an empty value, so a step is read
// straight through and checked once at the end.
class StepReader {
public:
    StepReader(int line, std::span<const ScriptWord> words, std::string_view usage)
        : m_line(line), m_words(words), m_usage(usage) {}

    int line() const { return m_line; }
    const std::optional<std::string>& error() const { return m_error; }

    // `what` names the value in the problem: "SECONDS is missing", "PATH must be ...".
    void reject(std::string_view what, std::string_view expected, const ScriptWord& word);
    // Words left over after the step's last value are a problem too.
    void finish();

    const ScriptWord* take(std::string_view what);  // nothing when missing or after a problem
    std::string text(std::string_view what);        // bare or quoted
    std::string name(std::string_view what);        // bare or quoted, not empty
    std::string quoted(std::string_view what);
    // A name ending in .png; a relative one stays inside the folder it is relative to.
    std::filesystem::path pngFile(std::string_view what);
    bool boolean(std::string_view what);
    // Seconds from 0 to a day.
    double waitSeconds(std::string_view what);
    int nonNegativeInt(std::string_view what);
    int finger(std::string_view what);  // a finger's number, 1 or more
    ObjectPath path(std::string_view what);
    ComponentMember member(std::string_view what);
    FieldEntry fieldEntry(std::string_view what);
    PointerTarget pointerTarget();
    TextElement textElement();
    std::optional<CallArgument> callArgument();
    FieldValue fieldValue(std::string_view what);
    // `kind` is int, float or string.
    PrefValue prefValue(std::string_view kind, std::string_view what);

private:
    const ScriptWord* peek() const;
    void fail(std::string problem);
    template <typename T>
    T number(std::string_view what, T lowest, T highest = std::numeric_limits<T>::max());

    int m_line;
    std::span<const ScriptWord> m_words;
    std::size_t m_next = 0;
    std::string_view m_usage;
    std::optional<std::string> m_error;
};

}  // namespace zarvolt::program
