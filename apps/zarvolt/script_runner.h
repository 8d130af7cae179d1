#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include <glm/vec2.hpp>

#include "apps/zarvolt/script.h"
#include "engine/data/operation.h"

namespace zarvolt::engine {
class Component;
class FieldRegistry;
class Object;
}  // namespace zarvolt::engine

namespace zarvolt::program {

class Program;

// Runs a script's steps on a running program, in order, until one does not hold.
//
// Time: `advance` runs whole frames until that much game time has passed in a headless run (a
// frame that ends the time exactly counts) and until that much real time has passed in a window.
// Steps that act on the app run frames of their own: `press`, `release` and each `touch` one (the
// event is dispatched in it), `tap` two (press, then release), `key back` two (down in one, up in
// the next), `screenshot` one (saved at its end). `call`, `expect` and `echo` run between frames.
// Pointer steps go through the same path as the mouse and the fingers, stand-ins first; `press`
// and `release` are the mouse's, each `touch` finger a pointer of its own. `key back` goes through
// the same path as the keyboard's back key. `expect log` looks for
// the line among those logged after the line the previous `expect log` found, so a repeated line
// is expected once for each time.
class ScriptRunner {
public:
    ScriptRunner(Program& program, std::ostream& echo);

    // "FILE:LINE: expected ..., got ..." for the first step that did not hold; none when all did.
    std::optional<std::string> run(const Script& script);

    // Each step's outcome: nothing when it held, else "expected ..., got ...".
    using Outcome = std::optional<std::string>;

    Outcome operator()(const step::Advance& step);
    Outcome operator()(const step::Frames& step);
    Outcome operator()(const step::Tap& step);
    Outcome operator()(const step::Press& step);
    Outcome operator()(const step::Release& step);
    Outcome operator()(const step::KeyBack& step);
    Outcome operator()(const step::TouchDown& step);
    Outcome operator()(const step::TouchMove& step);
    Outcome operator()(const step::TouchUp& step);
    Outcome operator()(const step::Call& step);
    Outcome operator()(const step::ExpectText& step);
    Outcome operator()(const step::ExpectActive& step);
    Outcome operator()(const step::ExpectPref& step);
    Outcome operator()(const step::ExpectPrefAbsent& step);
    Outcome operator()(const step::ExpectLog& step);
    Outcome operator()(const step::ExpectToast& step);
    Outcome operator()(const step::ExpectFile& step);
    Outcome operator()(const step::ExpectVibration& step);
    Outcome operator()(const step::ExpectAds& step);
    Outcome operator()(const step::ExpectScene& step);
    Outcome operator()(const step::ExpectField& step);
    Outcome operator()(const step::EchoPref& step);
    Outcome operator()(const step::EchoText& step);
    Outcome operator()(const step::EchoField& step);
    Outcome operator()(const step::Screenshot& step);

private:
    enum class PointerAction { Press, Release };

    // What a step looked for, or the "expected ..., got ..." of not finding it.
    struct Missing {
        std::string outcome;
    };
    template <class T>
    using Found = std::variant<T, Missing>;

    void runFrames(int count);
    Outcome pointerStep(const PointerTarget& target, PointerAction action);
    // The pointer event at a device pixel, and the frame that dispatches it.
    void pointerAt(glm::vec2 pixel, PointerAction action);
    engine::FieldRegistry& registry();
    Found<engine::Component*> liveComponent(const std::string& type);
    Found<engine::OperationArgument> operationArgument(const std::optional<CallArgument>& argument);
    // A registered field read back as text, and the text of the element a field refers to.
    Found<std::string> fieldValue(const FieldEntry& entry);
    Found<std::string> fieldText(const ComponentMember& member);
    // Where a pointer step presses, in device pixels.
    Found<glm::vec2> pixelOf(const PointerTarget& target);
    Found<glm::vec2> canvasPointOf(const PointerTarget& target);
    Found<engine::Object*> findObject(const ObjectPath& path);
    Found<std::string> textAt(const ObjectPath& path);

    Program& m_program;
    std::ostream& m_echo;
    std::size_t m_logSearchFrom = 0;
    std::map<int, glm::vec2> m_fingersDown;  // where each finger on the screen is, in pixels
};

}  // namespace zarvolt::program
