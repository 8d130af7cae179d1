/*
 * Turns the words of one script step into typed values, checking the form of each and keeping the
 * first problem as a message. Free functions judge the text alone, and the members report a
 * mismatch through reject() and fail(). take() hands out the next word and moves m_next, while
 * peek() only looks, so a read with several forms can choose one first. Once m_error is set both
 * return null, so later reads yield empty values. finish() belongs after the last read, since it
 * reports a word still left.
 */
#include "apps/zarvolt/step_reader.h"

#include "apps/zarvolt/parse_number.h"
#include "apps/zarvolt/stand_ins.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <type_traits>

namespace zarvolt::program {
namespace {

bool isIdentifier(std::string_view text) {
    auto isWordChar = [](char c) {
        // isalnum is undefined for a negative char, hence the cast; a byte outside ASCII can be
        // one.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    };
    return !text.empty() && !std::isdigit(static_cast<unsigned char>(text[0])) &&
           std::ranges::all_of(text, isWordChar);
}

// A component type may be nested in another: `Weapon.Type`.
bool isTypeName(std::string_view text) {
    // Checks the part before each dot and drops it: `Weapon.Type` checks `Weapon`, then leaves
    // `Type` for the last test. An empty part, as in `A..B` or `A.`, fails as an identifier.
    for (auto dot = text.find('.'); dot != std::string_view::npos; dot = text.find('.')) {
        if (!isIdentifier(text.substr(0, dot))) {
            return false;
        }
        text.remove_prefix(dot + 1);
    }
    return isIdentifier(text);
}

bool isObjectPath(std::string_view text) {
    if (!text.starts_with('/') || text.size() == 1 || text.ends_with('/')) {
        return false;
    }
    // A '#' is refused so that a component reference does not pass for a plain path;
    // sceneReference() cuts it off before asking.
    return text.find("//") == std::string_view::npos && text.find('#') == std::string_view::npos;
}

std::optional<SceneReference> sceneReference(std::string_view text) {
    auto hash = text.find('#');
    // Without a '#', hash is npos and this takes the whole text.
    std::string_view objectPath = text.substr(0, hash);
    if (!isObjectPath(objectPath)) {
        return std::nullopt;
    }
    if (hash == std::string_view::npos) {
        return SceneReference{std::string(objectPath), ""};
    }
    std::string_view componentType = text.substr(hash + 1);
    if (!isTypeName(componentType)) {
        return std::nullopt;
    }
    return SceneReference{std::string(objectPath), std::string(componentType)};
}

std::optional<ComponentMember> componentMember(std::string_view text) {
    // The last dot splits, so a nested type stays whole: `Weapon.Type.damage` gives `Weapon.Type`
    // and `damage`.
    auto dot = text.rfind('.');
    if (dot == std::string_view::npos || !isTypeName(text.substr(0, dot)) ||
        !isIdentifier(text.substr(dot + 1))) {
        return std::nullopt;
    }
    return ComponentMember{std::string(text.substr(0, dot)), std::string(text.substr(dot + 1))};
}

// An empty result means "not a boolean", which differs from a false one, so callers test for
// presence before the value.
std::optional<bool> booleanWord(const ScriptWord& word) {
    if (word.quoted || (word.text != "true" && word.text != "false")) {
        return std::nullopt;
    }
    return word.text == "true";
}

template <typename T>
std::string shortest(T value) {
    // Room enough for the shortest form of the int, float and double limits used here; that form
    // writes a day as 86400, without trailing zeros.
    char buffer[32];
    auto [end, error] = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return error == std::errc{} ? std::string(buffer, end) : std::string();
}

// Words the accepted range for a message: "a number from 0 to 86400" when there is an upper limit,
// "a whole number of 1 or more" when there is only a lower one, and the bare kind when there is
// neither.
template <typename T>
std::string numberKind(T lowest, T highest) {
    std::string kind = std::is_integral_v<T> ? "a whole number" : "a number";
    if (highest != std::numeric_limits<T>::max()) {
        kind += " from " + shortest(lowest) + " to " + shortest(highest);
    } else if (lowest != std::numeric_limits<T>::lowest()) {
        kind += " of " + shortest(lowest) + " or more";
    }
    return kind;
}

// A script waits game time, not wall time, but a day of it is already hours of frames; more is a
// typing slip, and would overflow the count of frames.
constexpr double kLongestWait = 24 * 60 * 60;

// Keeps the script's own quoting visible, so a number refused for being quoted shows as "5" and
// not '5'.
std::string shown(const ScriptWord& word) {
    return word.quoted ? "\"" + word.text + "\"" : "'" + word.text + "'";
}

constexpr std::string_view kPathExample = "an object path such as /Canvas/Game/Fire";

}  // namespace

const ScriptWord* StepReader::take(std::string_view what) {
    if (m_error) {
        return nullptr;
    }
    if (m_next == m_words.size()) {
        fail(std::string(what) + " is missing");
        return nullptr;
    }
    // The pointer goes into the caller's words, which must outlive its use.
    return &m_words[m_next++];
}

const ScriptWord* StepReader::peek() const {
    return m_error || m_next == m_words.size() ? nullptr : &m_words[m_next];
}

void StepReader::fail(std::string problem) {
    // Later problems are dropped, since they may only follow from the first.
    if (!m_error) {
        m_error = std::string(m_usage) + ": " + std::move(problem);
    }
}

void StepReader::reject(std::string_view what, std::string_view expected, const ScriptWord& word) {
    fail(std::string(what) + " must be " + std::string(expected) + ", got " + shown(word));
}

void StepReader::finish() {
    // peek() is null after a problem too, so an unfinished step is not also blamed for its unread
    // words.
    if (const ScriptWord* extra = peek()) {
        fail("unexpected " + shown(*extra) + " after the step");
    }
}

std::string StepReader::text(std::string_view what) {
    const ScriptWord* next = take(what);
    return next == nullptr ? std::string() : next->text;
}

std::string StepReader::name(std::string_view what) {
    const ScriptWord* next = take(what);
    if (next == nullptr) {
        return {};
    }
    if (next->text.empty()) {
        reject(what, "not empty", *next);
    }
    return next->text;
}

std::filesystem::path StepReader::pngFile(std::string_view what) {
    const ScriptWord* next = take(what);
    if (next == nullptr) {
        return {};
    }
    const std::filesystem::path file(next->text);
    std::string extension = file.extension().string();
    // Only this copy is lowered: `Shot.PNG` is accepted and returned with its case kept. A bare
    // `.png` counts as a stem without an extension and is refused.
    std::ranges::transform(extension, extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".png" || file.stem().empty()) {
        reject(what, "a file name ending in .png", *next);
    } else if (file.is_relative() && *file.lexically_normal().begin() == "..") {
        // Normalizing first catches a climb hidden further in: `a/../../b.png` becomes `../b.png`
        // and is refused, while `a/../b.png` stays inside. The extension test has ruled out an
        // empty path, so begin() can be read.
        reject(what, "inside the screenshot folder (no .. leading out of it)", *next);
    }
    return file;
}

std::string StepReader::quoted(std::string_view what) {
    const ScriptWord* next = take(what);
    if (next == nullptr) {
        return {};
    }
    if (!next->quoted) {
        reject(what, "in quotes", *next);
    }
    return next->text;
}

bool StepReader::boolean(std::string_view what) {
    const ScriptWord* next = take(what);
    if (next == nullptr) {
        return false;
    }
    auto value = booleanWord(*next);
    if (!value) {
        reject(what, "true or false", *next);
    }
    return value.value_or(false);
}

template <typename T>
T StepReader::number(std::string_view what, T lowest, T highest) {
    const ScriptWord* next = take(what);
    if (next == nullptr) {
        return T{};
    }
    // Quotes make a word text, so a quoted number is refused even when its digits would do. Both
    // limits are themselves allowed.
    auto value = next->quoted ? std::nullopt : parseNumber<T>(next->text);
    if (!value || *value < lowest || *value > highest) {
        reject(what, numberKind(lowest, highest), *next);
        return T{};
    }
    return *value;
}

double StepReader::waitSeconds(std::string_view what) {
    return number<double>(what, 0, kLongestWait);
}

int StepReader::nonNegativeInt(std::string_view what) {
    return number<int>(what, 0);
}

int StepReader::finger(std::string_view what) {
    return number<int>(what, 1);
}

ObjectPath StepReader::path(std::string_view what) {
    const ScriptWord* next = take(what);
    if (next == nullptr) {
        return {};
    }
    if (!isObjectPath(next->text)) {
        reject(what, kPathExample, *next);
    }
    return {next->text};
}

ComponentMember StepReader::member(std::string_view what) {
    const ScriptWord* next = take(what);
    if (next == nullptr) {
        return {};
    }
    auto member = next->quoted ? std::nullopt : componentMember(next->text);
    if (!member) {
        reject(what, "a component type and one of its names, such as Game.coin", *next);
    }
    return member.value_or(ComponentMember{});
}

FieldEntry StepReader::fieldEntry(std::string_view what) {
    const ScriptWord* next = peek();
    // Words without an index are left unconsumed for member(), which also reports a missing or
    // quoted one.
    if (next == nullptr || next->quoted || !next->text.ends_with(']')) {
        return {member(what), std::nullopt};
    }
    std::string_view text = next->text;
    auto open = text.rfind('[');
    auto field = componentMember(text.substr(0, open));
    auto index = open == std::string_view::npos
                     ? std::nullopt
                     : parseNumber<int>(text.substr(open + 1, text.size() - open - 2));
    if (!field || !index || *index < 0) {
        reject(what, "a component type, a list field and an index, such as Game.openItemList[2]",
               *next);
    }
    // The word was only peeked at, so it is consumed here.
    ++m_next;
    return {field.value_or(ComponentMember{}), index};
}

PointerTarget StepReader::pointerTarget() {
    const ScriptWord* next = peek();
    if (next != nullptr && next->text.starts_with('/')) {
        return path("PATH");
    }
    // Comes after the path test, so a path may hold a colon. After a rejection text() returns an
    // empty name and the recorded problem stands.
    if (next != nullptr && next->text.find(':') != std::string::npos) {
        if (!StandIns::isButtonName(next->text)) {
            reject("BUTTON", "one of " + std::string(StandIns::kButtonNames), *next);
        }
        return StandInButton{text("BUTTON")};
    }
    // Separate statements keep X before Y, as each read moves on a word; the lowest limit lets
    // negative coordinates through.
    float x = number<float>("X", std::numeric_limits<float>::lowest());
    float y = number<float>("Y", std::numeric_limits<float>::lowest());
    return CanvasPoint{x, y};
}

TextElement StepReader::textElement() {
    const ScriptWord* next = peek();
    if (next != nullptr && next->text.starts_with('/')) {
        return path("PATH");
    }
    return member("Type.field");
}

std::optional<CallArgument> StepReader::callArgument() {
    // Nothing is returned both at the end of the words and after a problem; error() tells them
    // apart.
    if (peek() == nullptr) {
        return std::nullopt;
    }
    const ScriptWord* next = take("ARG");
    // Quotes are tested first, so a quoted 5 or true stays a string.
    if (next->quoted) {
        return next->text;
    }
    if (auto value = booleanWord(*next)) {
        return *value;
    }
    if (auto value = parseNumber<std::int32_t>(next->text)) {
        return *value;
    }
    auto reference = sceneReference(next->text);
    if (!reference) {
        reject("ARG",
               "a whole number, a \"quoted string\", true, false or a reference such as "
               "/Canvas/Game/Ammo#Text",
               *next);
    }
    return reference.value_or(SceneReference{});
}

FieldValue StepReader::fieldValue(std::string_view what) {
    const ScriptWord* next = take(what);
    if (next == nullptr) {
        return std::string();
    }
    if (next->quoted) {
        return next->text;
    }
    if (auto value = booleanWord(*next)) {
        return *value;
    }
    // Whole numbers are tried before double so that 5 keeps its integer type and 0.25 falls
    // through. Unlike in callArgument(), an unmatched word is not an error but plain text.
    if (auto value = parseNumber<std::int64_t>(next->text)) {
        return *value;
    }
    if (auto value = parseNumber<double>(next->text)) {
        return *value;
    }
    return next->text;
}

PrefValue StepReader::prefValue(std::string_view kind, std::string_view what) {
    if (kind == "int") {
        return number<std::int32_t>(what, std::numeric_limits<std::int32_t>::lowest());
    }
    if (kind == "float") {
        return number<float>(what, std::numeric_limits<float>::lowest());
    }
    // Any kind other than int or float is read as text; the kind itself is not checked here.
    return text(what);
}

}  // namespace zarvolt::program
