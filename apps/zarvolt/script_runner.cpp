/*
 * Plays a parsed script against the running program. run() visits the steps in order and turns the
 * first failure into one FILE:LINE line. A step's operator returns no value for success or an
 * "expected ..., got ..." text; the lookups return what they found or a Missing with such a text,
 * which the operators pass on. Pointer, touch and key steps run frames themselves, while calls,
 * checks and echoes run none and see the state that earlier steps left. Two things last between
 * steps: where each lowered finger is and how far the log has been searched.
 */
#include "apps/zarvolt/script_runner.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "apps/zarvolt/live_component.h"
#include "apps/zarvolt/parse_number.h"
#include "apps/zarvolt/program.h"
#include "apps/zarvolt/stored_pref.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/data/field_registry.h"
#include "engine/ui/text_element.h"

namespace zarvolt::program {
namespace {

// The pointer a script presses with: the mouse's.
constexpr int kScriptPointer = 0;

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Gives the failures one form, such as `expected scene "Menu", got "Game"`; callers add the quotes
// where they want them.
std::string expected(std::string_view what, std::string_view got) {
    return "expected " + std::string(what) + ", got " + std::string(got);
}

const char* boolText(bool value) {
    return value ? "true" : "false";
}

std::string fingerName(int finger) {
    return "finger " + std::to_string(finger);
}

std::string memberName(const ComponentMember& member) {
    return member.type + "." + member.member;
}

// An entry without `[INDEX]` stays without one, so that readField() can tell the field itself from
// its entry 0.
std::optional<std::size_t> indexOf(const FieldEntry& entry) {
    if (!entry.index) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(*entry.index);
}

std::string fieldName(const FieldEntry& entry) {
    std::string name = memberName(entry.field);
    if (entry.index) {
        name += "[" + std::to_string(*entry.index) + "]";
    }
    return name;
}

std::string valueText(const FieldValue& value) {
    if (const auto* flag = std::get_if<bool>(&value)) {
        return boolText(*flag);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return inQuotes(*text);
    }
    if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*whole);
    }
    // A stream prints six significant digits by default, so 0.123456789 appears as 0.123457 in a
    // message, while fieldMatches() compares the unrounded value.
    std::ostringstream number;
    number << std::get<double>(value);
    return number.str();
}

// A field reads back as text; numbers match by value, so 5 matches "5.0" and 0.1 the float
// nearest to it.
bool fieldMatches(const FieldValue& expected, const std::string& read) {
    // Flags and strings must match to the letter: a field that reads "1" does not match true.
    if (const auto* flag = std::get_if<bool>(&expected)) {
        return read == boolText(*flag);
    }
    if (const auto* text = std::get_if<std::string>(&expected)) {
        return read == *text;
    }
    const double wanted = std::holds_alternative<std::int64_t>(expected)
                              ? static_cast<double>(std::get<std::int64_t>(expected))
                              : std::get<double>(expected);
    const auto got = parseNumber<double>(read);
    // The tolerance grows with the wanted value but does not shrink below 1e-6: it is 0.002 for
    // 2000, and 1e-6 for both 0.1 and 0. Text that is not a number never matches.
    return got && std::abs(*got - wanted) <= 1e-6 * std::max(1.0, std::abs(wanted));
}

// The frames of fixed length that make up `seconds`.
int framesFor(double seconds, double frameSeconds) {
    // The tolerance keeps 0.05 s at 1/60 s a frame three frames, not four.
    return static_cast<int>(std::ceil(seconds / frameSeconds - 1e-6));
}

}  // namespace

// A stream cannot be copied, so m_echo refers to the caller's, which has to outlive the runner.
ScriptRunner::ScriptRunner(Program& program, std::ostream& echo)
    : m_program(program), m_echo(echo) {}

// Stops at the first failure, and gives no value when every step held, as for a script without
// steps. Lowered fingers and the log position are not reset here, so a second run on the same
// runner continues from the first.
std::optional<std::string> ScriptRunner::run(const Script& script) {
    for (const Step& step : script.steps) {
        Outcome outcome;
        // Asked before each step, not after the last: a script may end with the step that makes
        // the program quit, but any step after that one fails.
        if (m_program.quitRequested()) {
            outcome = expected("the program running", "it quit");
        } else {
            // The runner itself is the visitor, so a kind of step without an operator() here does
            // not compile.
            outcome = std::visit(*this, step);
        }
        if (outcome) {
            return script.file + ":" + std::to_string(lineOf(step)) + ": " + *outcome;
        }
    }
    return std::nullopt;
}

void ScriptRunner::runFrames(int count) {
    // A quit ends the frames early without an error of its own; run() reports it if another step
    // follows.
    for (int i = 0; i < count && !m_program.quitRequested(); ++i) {
        m_program.runFrame();
    }
}

// With a fixed step the time becomes a number of frames, the same on every machine: 0.5 s at 1/60
// s a frame is 30 frames. Without one, frames run until the wall clock has moved on far enough, so
// their number depends on how long they take.
ScriptRunner::Outcome ScriptRunner::operator()(const step::Advance& step) {
    if (auto frameSeconds = m_program.fixedStep()) {
        runFrames(framesFor(step.seconds, *frameSeconds));
        return std::nullopt;
    }
    // The end is set once, so the lengths of single frames do not add up to an error; the last
    // frame may run past it. An advance of 0 runs no frame.
    const double end = m_program.wallSeconds() + step.seconds;
    while (m_program.wallSeconds() < end && !m_program.quitRequested()) {
        m_program.runFrame();
    }
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::Frames& step) {
    runFrames(step.count);
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::Tap& step) {
    // Released where it was pressed: a stand-in's button goes as soon as it is pressed.
    const Found<glm::vec2> pixel = pixelOf(step.target);
    if (const auto* missing = std::get_if<Missing>(&pixel)) {
        return missing->outcome;
    }
    // Each pointerAt() runs a frame, so a tap lasts two and the program sees the press in an
    // earlier frame than the release.
    pointerAt(std::get<glm::vec2>(pixel), PointerAction::Press);
    pointerAt(std::get<glm::vec2>(pixel), PointerAction::Release);
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::Press& step) {
    return pointerStep(step.target, PointerAction::Press);
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::Release& step) {
    return pointerStep(step.target, PointerAction::Release);
}

// The target is looked up when the step runs. A `release` on an object that has moved since its
// `press` therefore goes to where the object is now.
ScriptRunner::Outcome ScriptRunner::pointerStep(const PointerTarget& target, PointerAction action) {
    const Found<glm::vec2> found = pixelOf(target);
    if (const auto* missing = std::get_if<Missing>(&found)) {
        return missing->outcome;
    }
    pointerAt(std::get<glm::vec2>(found), action);
    return std::nullopt;
}

// The frame after the change lets the program act on it before the next step looks at the result.
void ScriptRunner::pointerAt(glm::vec2 pixel, PointerAction action) {
    if (action == PointerAction::Press) {
        m_program.pointer().press(kScriptPointer, pixel);
    } else {
        m_program.pointer().release(kScriptPointer, pixel);
    }
    runFrames(1);
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::TouchDown& step) {
    // A finger cannot touch down twice without a `touch up` between. The mouse's pointer is not
    // kept in this map, so `press` and `release` have no such check.
    if (m_fingersDown.contains(step.finger)) {
        return expected(fingerName(step.finger) + " off the screen before it touches down",
                        "it down");
    }
    const Found<glm::vec2> found = pixelOf(step.target);
    if (const auto* missing = std::get_if<Missing>(&found)) {
        return missing->outcome;
    }
    const glm::vec2 pixel = std::get<glm::vec2>(found);
    // Remembered only once the target is found, so a failed touch down leaves the finger off the
    // screen. The `touch up` step names no point and lifts the finger here.
    m_fingersDown[step.finger] = pixel;
    m_program.pointer().press(step.finger, pixel);
    runFrames(1);
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::TouchMove& step) {
    const auto finger = m_fingersDown.find(step.finger);
    if (finger == m_fingersDown.end()) {
        return expected(fingerName(step.finger) + " down", "it off the screen");
    }
    const Found<glm::vec2> found = pixelOf(step.target);
    if (const auto* missing = std::get_if<Missing>(&found)) {
        return missing->outcome;
    }
    // The stored point moves along, so that the finger is later lifted where it was last and not
    // where it first touched.
    finger->second = std::get<glm::vec2>(found);
    m_program.pointer().move(step.finger, finger->second);
    runFrames(1);
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::TouchUp& step) {
    const auto finger = m_fingersDown.find(step.finger);
    if (finger == m_fingersDown.end()) {
        return expected(fingerName(step.finger) + " down", "it off the screen");
    }
    // Copied before the erase, which makes the iterator invalid.
    const glm::vec2 pixel = finger->second;
    m_fingersDown.erase(finger);
    m_program.pointer().release(step.finger, pixel);
    runFrames(1);
    return std::nullopt;
}

// Down and up each get a frame of their own, so the step takes two and the program can see the key
// held.
ScriptRunner::Outcome ScriptRunner::operator()(const step::KeyBack&) {
    m_program.backKey().key(true);
    runFrames(1);
    m_program.backKey().key(false);
    runFrames(1);
    return std::nullopt;
}

// The component is found first, then the argument, and only then is the operation called, so a
// reference that leads nowhere leaves it uncalled. No frame runs afterwards; what the operation
// leaves to a later frame needs a `frames` or `advance` step before it can be checked.
ScriptRunner::Outcome ScriptRunner::operator()(const step::Call& step) {
    const Found<engine::Component*> target = liveComponent(step.operation.type);
    if (const auto* missing = std::get_if<Missing>(&target)) {
        return missing->outcome;
    }
    const Found<engine::OperationArgument> argument = operationArgument(step.argument);
    if (const auto* missing = std::get_if<Missing>(&argument)) {
        return missing->outcome;
    }
    auto called = registry().call(*std::get<engine::Component*>(target), step.operation.member,
                                  std::get<engine::OperationArgument>(argument));
    if (!called) {
        return expected("a call of " + memberName(step.operation), called.error());
    }
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::ExpectText& step) {
    // Null when the step names a `Type.field`; the choice of lookup and the place named in the
    // message both follow from it.
    const auto* path = std::get_if<ObjectPath>(&step.element);
    const Found<std::string> text =
        path != nullptr ? textAt(*path) : fieldText(std::get<ComponentMember>(step.element));
    if (const auto* missing = std::get_if<Missing>(&text)) {
        return missing->outcome;
    }
    const std::string& shown = std::get<std::string>(text);
    if (shown != step.text) {
        const std::string where =
            path != nullptr ? path->path : memberName(std::get<ComponentMember>(step.element));
        return expected("text " + inQuotes(step.text) + " at " + where, inQuotes(shown));
    }
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::ExpectActive& step) {
    const Found<engine::Object*> object = findObject(step.object);
    if (const auto* missing = std::get_if<Missing>(&object)) {
        return missing->outcome;
    }
    // The state within the hierarchy is compared, not a flag of the object alone.
    const bool active = std::get<engine::Object*>(object)->activeInHierarchy();
    if (active != step.active) {
        return expected(step.object.path + " active " + boolText(step.active), boolText(active));
    }
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::ExpectPref& step) {
    const auto stored = readStoredPref(m_program.backend().preferences(), step.key);
    // An absent pref equals no value, and the kind counts as well as the number: a stored int 5
    // does not match an expected float 5.
    if (stored != step.value) {
        return expected("pref " + step.key + " " + describe(step.value),
                        stored ? describe(*stored) : "absent");
    }
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::ExpectPrefAbsent& step) {
    const auto stored = readStoredPref(m_program.backend().preferences(), step.key);
    if (stored) {
        return expected("pref " + step.key + " absent", describe(*stored));
    }
    return std::nullopt;
}

// Each match moves the search past its line, so `expect log` steps must follow the order of the
// log and one line cannot satisfy two of them. With lines A, B and C, finding B sets the position
// to 2; C can still be found, A no longer. A failed search leaves the position alone.
ScriptRunner::Outcome ScriptRunner::operator()(const step::ExpectLog& step) {
    const std::vector<std::string>& lines = m_program.log().lines();
    for (std::size_t i = m_logSearchFrom; i < lines.size(); ++i) {
        if (lines[i] == step.text) {
            m_logSearchFrom = i + 1;
            return std::nullopt;
        }
    }
    // The last line is quoted only if it is a new one; otherwise it would be a line already
    // passed, or there would be none to take.
    const std::string last =
        lines.size() > m_logSearchFrom ? "last " + inQuotes(lines.back()) : "no line";
    return expected("log " + inQuotes(step.text),
                    "no such line among " + std::to_string(lines.size() - m_logSearchFrom) +
                        " new lines (" + last + ")");
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::ExpectToast& step) {
    // Only the toast on show now counts, so a script must check it before it is gone or replaced.
    const auto toast = m_program.backend().toasts().shownToast();
    if (!toast || toast->text != step.text) {
        return expected("toast " + inQuotes(step.text), toast ? inQuotes(toast->text) : "no toast");
    }
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::ExpectFile& step) {
    constexpr std::string_view galleryPrefix = "gallery:";
    std::filesystem::path file = step.path;
    // The prefix is tested first because "gallery:NAME" is a relative path as well and would land
    // in the data folder. "gallery:shot.png" becomes shot.png in the gallery's folder, and an
    // absolute path is used as it stands.
    if (step.path.starts_with(galleryPrefix)) {
        file = m_program.backend().gallery().folder() / step.path.substr(galleryPrefix.size());
    } else if (file.is_relative()) {
        file = m_program.dataFolder() / file;
    }
    std::error_code error;
    // With the error argument a failed lookup does not throw; it counts as no file. A folder of
    // that name does not pass either.
    if (!std::filesystem::is_regular_file(file, error)) {
        return expected("file " + inQuotes(file.string()), "none");
    }
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::ExpectVibration& step) {
    const auto last = m_program.backend().haptics().lastVibration();
    // Without any vibration so far the values differ, even for an expected 0 ms.
    if (last != step.milliseconds) {
        return expected("vibration " + std::to_string(step.milliseconds) + " ms",
                        last ? std::to_string(*last) + " ms" : "none");
    }
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::ExpectAds& step) {
    const std::string_view answer = adsAnswerName(m_program.adsAnswer());
    if (answer != step.answer) {
        return expected(
            "the stand-in ads answering " + step.answer + " (--ads " + step.answer + ")",
            std::string(answer));
    }
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::ExpectScene& step) {
    // Only the active scene's name is compared, whereas findObject() looks through every loaded
    // scene.
    const std::string& name = m_program.engine().scenes().activeScene().name();
    if (name != step.name) {
        return expected("scene " + inQuotes(step.name), inQuotes(name));
    }
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::ExpectField& step) {
    const Found<std::string> read = fieldValue(step.field);
    if (const auto* missing = std::get_if<Missing>(&read)) {
        return missing->outcome;
    }
    const std::string& value = std::get<std::string>(read);
    // The field arrives as text, and the kind of the script's value decides how it is compared.
    if (!fieldMatches(step.value, value)) {
        return expected(fieldName(step.field) + " " + valueText(step.value), value);
    }
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::EchoPref& step) {
    const auto stored = readStoredPref(m_program.backend().preferences(), step.key);
    // An absent pref is echoed as such and does not fail the step. std::endl flushes, so the line
    // is out before the next step runs.
    m_echo << (stored ? plainText(*stored) : "(absent)") << std::endl;
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::EchoText& step) {
    const Found<std::string> text = textAt(step.object);
    // Unlike a missing pref, a missing object or text fails the step, and nothing is echoed.
    if (const auto* missing = std::get_if<Missing>(&text)) {
        return missing->outcome;
    }
    m_echo << std::get<std::string>(text) << std::endl;
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::EchoField& step) {
    const Found<std::string> read = fieldValue(step.field);
    if (const auto* missing = std::get_if<Missing>(&read)) {
        return missing->outcome;
    }
    m_echo << std::get<std::string>(read) << std::endl;
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::operator()(const step::Screenshot& step) {
    if (auto error = m_program.screenshot(step.file)) {
        return expected("screenshot " + step.file.string() + " saved", *error);
    }
    return std::nullopt;
}

// Pointers work in device pixels, so each kind of target ends up there. The mapping is fetched
// anew for each lookup, so a change of the screen's size between steps is taken into account.
ScriptRunner::Found<glm::vec2> ScriptRunner::pixelOf(const PointerTarget& target) {
    const ScreenMapping mapping = m_program.screenMapping();
    if (const auto* button = std::get_if<StandInButton>(&target)) {
        const auto rect =
            m_program.standIns().button(button->name, mapping.screen, mapping.fit.scale());
        if (!rect) {
            return Missing{
                expected("the stand-in button " + button->name + " on the screen", "none shown")};
        }
        // The button's rectangle is already in device pixels and needs no fitting: with x 100 and
        // width 40 the press lands at 120.
        return glm::vec2{rect->x + rect->width / 2.0f, rect->y + rect->height / 2.0f};
    }
    const Found<glm::vec2> point = canvasPointOf(target);
    if (const auto* missing = std::get_if<Missing>(&point)) {
        return *missing;
    }
    return mapping.fit.canvasToScreen(std::get<glm::vec2>(point));
}

ScriptRunner::Found<glm::vec2> ScriptRunner::canvasPointOf(const PointerTarget& target) {
    if (const auto* point = std::get_if<CanvasPoint>(&target)) {
        return glm::vec2{point->x, point->y};
    }
    const auto& path = std::get<ObjectPath>(target);
    const Found<engine::Object*> found = findObject(path);
    if (const auto* missing = std::get_if<Missing>(&found)) {
        return *missing;
    }
    const engine::Object& object = *std::get<engine::Object*>(found);
    // Objects without a rectangle exist in a scene too, but they have no centre to press.
    if (object.rectTransform() == nullptr) {
        return Missing{expected("a UI element at " + path.path, "an object without a rectangle")};
    }
    const engine::RectF rect = object.rectTransform()->rect();
    // The rectangle is in the object's own coordinates, so its centre need not be the object's
    // origin: x 0 and width 100 give 50. The fourth value of 1 makes the matrix apply its
    // translation as well as its rotation and scale.
    const glm::vec4 centre{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f, 0.0f, 1.0f};
    return glm::vec2(object.transform().localToWorld() * centre);
}

ScriptRunner::Found<engine::Object*> ScriptRunner::findObject(const ObjectPath& path) {
    engine::Object* found = nullptr;
    m_program.engine().scenes().forEachLoadedScene([&](const engine::Scene& scene) {
        // The first scene that has the path wins; without this test a later scene would overwrite
        // the result, even with null.
        if (found == nullptr) {
            found = scene.findObject(path.path);
        }
    });
    if (found == nullptr) {
        return Missing{expected("an object at " + path.path, "none")};
    }
    return found;
}

ScriptRunner::Found<std::string> ScriptRunner::textAt(const ObjectPath& path) {
    const Found<engine::Object*> found = findObject(path);
    if (const auto* missing = std::get_if<Missing>(&found)) {
        return *missing;
    }
    const auto* text = std::get<engine::Object*>(found)->getComponent<engine::TextElement>();
    if (text == nullptr) {
        return Missing{expected("a text element at " + path.path, "an object without one")};
    }
    return text->text;
}

// Fetched from the engine's run state at each use, so the runner holds no reference of its own.
engine::FieldRegistry& ScriptRunner::registry() {
    return m_program.engine().runState<engine::FieldRegistry>();
}

// The component is looked up again for each step, since frames in between may have destroyed it or
// made another. The reason for a failure becomes the "got" part of the message.
ScriptRunner::Found<engine::Component*> ScriptRunner::liveComponent(const std::string& type) {
    auto found = theLiveComponent(m_program.engine(), registry(), type);
    if (const auto* why = std::get_if<std::string>(&found)) {
        return Missing{expected("one live " + type, *why)};
    }
    return std::get<engine::Component*>(found);
}

// Plain values are passed on as they are, while a reference is resolved to a live object or
// component at the time of the call.
ScriptRunner::Found<engine::OperationArgument> ScriptRunner::operationArgument(
    const std::optional<CallArgument>& argument) {
    if (!argument) {
        // A call without an argument still passes one, the default-constructed argument.
        return engine::OperationArgument{};
    }
    if (const auto* number = std::get_if<std::int32_t>(&*argument)) {
        return engine::OperationArgument{*number};
    }
    if (const auto* text = std::get_if<std::string>(&*argument)) {
        return engine::OperationArgument{*text};
    }
    if (const auto* flag = std::get_if<bool>(&*argument)) {
        return engine::OperationArgument{*flag};
    }
    const auto& reference = std::get<SceneReference>(*argument);
    const Found<engine::Object*> object = findObject({reference.objectPath});
    if (const auto* missing = std::get_if<Missing>(&object)) {
        return *missing;
    }
    engine::Object* found = std::get<engine::Object*>(object);
    // `/Canvas/Game/Ammo` passes the object itself, `/Canvas/Game/Ammo#Text` the component of that
    // type on it.
    if (reference.componentType.empty()) {
        return engine::OperationArgument{found};
    }
    const engine::ComponentType* type = registry().find(reference.componentType);
    // A type name the registry does not know and a type the object lacks both end as null, and so
    // in the same message.
    engine::Component* component =
        type != nullptr ? componentOn(*found, *type, registry()) : nullptr;
    if (component == nullptr) {
        return Missing{
            expected("a " + reference.componentType + " on " + reference.objectPath, "none")};
    }
    return engine::OperationArgument{component};
}

// Shared by `expect field` and `echo field`, so a script can echo a field to learn the text that a
// check will compare.
ScriptRunner::Found<std::string> ScriptRunner::fieldValue(const FieldEntry& entry) {
    const Found<engine::Component*> component = liveComponent(entry.field.type);
    if (const auto* missing = std::get_if<Missing>(&component)) {
        return *missing;
    }
    auto read = registry().readField(*std::get<engine::Component*>(component), entry.field.member,
                                     indexOf(entry));
    if (!read) {
        return Missing{expected("a field " + fieldName(entry), read.error())};
    }
    return *read;
}

// Unlike fieldValue(), which reads the field's own value, this follows the field to the text
// element it refers to and returns the text there.
ScriptRunner::Found<std::string> ScriptRunner::fieldText(const ComponentMember& member) {
    const Found<engine::Component*> component = liveComponent(member.type);
    if (const auto* missing = std::get_if<Missing>(&component)) {
        return *missing;
    }
    auto read = registry().readText(*std::get<engine::Component*>(component), member.member);
    if (!read) {
        return Missing{expected("the text " + memberName(member) + " refers to", read.error())};
    }
    return *read;
}

}  // namespace zarvolt::program
