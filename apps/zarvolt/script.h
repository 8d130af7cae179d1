#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A script drives the program without a person: one step a line, checked and run in order.
//
//   advance 0.5                  # seconds of game time
//   tap /Canvas/Menu/Play        # the centre of that object's rectangle
//   touch down 1 /Canvas/Game/Fire
//   tap ad:close                 # a stand-in's button, wherever it is drawn
//   call Game.btnChoose 3
//   expect text /Canvas/Game/Ammo "7"
//
// Words are separated by spaces or tabs; a quoted string may hold spaces, UTF-8 and the escapes
// \" and \\. A `#` at the start of a word (outside quotes) starts a comment, so a reference such
// as /Canvas/Game/Ammo#Text stays one word. Blank lines are ignored.
namespace zarvolt::program {

// A point on the 1280 x 720 reference canvas.
struct CanvasPoint {
    float x = 0;
    float y = 0;
    bool operator==(const CanvasPoint&) const = default;
};

// An object by its path from the scene root: "/Canvas/Game/Fire".
struct ObjectPath {
    std::string path;
    bool operator==(const ObjectPath&) const = default;
};

// A button of the stand-ins drawn over the app (an ad's close or skip button), by its name:
// "ad:close". Tapped wherever it is drawn, so a script does not depend on the screen's size.
struct StandInButton {
    std::string name;
    bool operator==(const StandInButton&) const = default;
};

// An object, or with `#Type` the component of that type on it: "/Canvas/Game/Ammo#Text".
struct SceneReference {
    std::string objectPath;
    std::string componentType;  // empty: the object itself
    bool operator==(const SceneReference&) const = default;
};

// `Type.member`: a field or an operation of the one live component of that type.
struct ComponentMember {
    std::string type;
    std::string member;
    bool operator==(const ComponentMember&) const = default;
};

// A field, or with `[INDEX]` one entry of a list field.
struct FieldEntry {
    ComponentMember field;
    std::optional<int> index;
    bool operator==(const FieldEntry&) const = default;
};

using PointerTarget = std::variant<CanvasPoint, ObjectPath, StandInButton>;
using TextElement = std::variant<ObjectPath, ComponentMember>;  // an element, or a field naming one
using CallArgument = std::variant<std::int32_t, std::string, bool, SceneReference>;
using PrefValue = std::variant<std::int32_t, float, std::string>;
using FieldValue = std::variant<bool, std::int64_t, double, std::string>;

// Each step keeps the line it came from, so a failure can name the line.
namespace step {

struct Advance {
    int line = 0;
    double seconds = 0;
    bool operator==(const Advance&) const = default;
};
struct Frames {
    int line = 0;
    int count = 0;
    bool operator==(const Frames&) const = default;
};
struct Tap {
    int line = 0;
    PointerTarget target;
    bool operator==(const Tap&) const = default;
};
struct Press {
    int line = 0;
    PointerTarget target;
    bool operator==(const Press&) const = default;
};
struct Release {
    int line = 0;
    PointerTarget target;
    bool operator==(const Release&) const = default;
};
// A finger on a touch screen by its number, 1 or more (pointer 0 is the mouse's): it touches down
// at a point, moves, and is lifted where it last was.
struct TouchDown {
    int line = 0;
    int finger = 0;
    PointerTarget target;
    bool operator==(const TouchDown&) const = default;
};
struct TouchMove {
    int line = 0;
    int finger = 0;
    PointerTarget target;
    bool operator==(const TouchMove&) const = default;
};
struct TouchUp {
    int line = 0;
    int finger = 0;
    bool operator==(const TouchUp&) const = default;
};
struct KeyBack {
    int line = 0;
    bool operator==(const KeyBack&) const = default;
};
struct Call {
    int line = 0;
    ComponentMember operation;
    std::optional<CallArgument> argument;
    bool operator==(const Call&) const = default;
};
struct ExpectText {
    int line = 0;
    TextElement element;
    std::string text;
    bool operator==(const ExpectText&) const = default;
};
struct ExpectActive {
    int line = 0;
    ObjectPath object;
    bool active = false;
    bool operator==(const ExpectActive&) const = default;
};
struct ExpectPref {
    int line = 0;
    std::string key;
    PrefValue value;
    bool operator==(const ExpectPref&) const = default;
};
struct ExpectPrefAbsent {
    int line = 0;
    std::string key;
    bool operator==(const ExpectPrefAbsent&) const = default;
};
struct ExpectLog {
    int line = 0;
    std::string text;
    bool operator==(const ExpectLog&) const = default;
};
struct ExpectToast {
    int line = 0;
    std::string text;
    bool operator==(const ExpectToast&) const = default;
};
// A file the run wrote: a relative PATH lies in the data folder, "gallery:NAME" in the gallery.
struct ExpectFile {
    int line = 0;
    std::string path;
    bool operator==(const ExpectFile&) const = default;
};
struct ExpectVibration {
    int line = 0;
    int milliseconds = 0;
    bool operator==(const ExpectVibration&) const = default;
};
// `expect ads finish`: the stand-in ads answer as a run's --ads told them, for a script that holds
// only with one answer to say so at its start.
struct ExpectAds {
    int line = 0;
    std::string answer;
    bool operator==(const ExpectAds&) const = default;
};
struct ExpectScene {
    int line = 0;
    std::string name;
    bool operator==(const ExpectScene&) const = default;
};
struct ExpectField {
    int line = 0;
    FieldEntry field;
    FieldValue value;
    bool operator==(const ExpectField&) const = default;
};
struct EchoPref {
    int line = 0;
    std::string key;
    bool operator==(const EchoPref&) const = default;
};
struct EchoText {
    int line = 0;
    ObjectPath object;
    bool operator==(const EchoText&) const = default;
};
struct EchoField {
    int line = 0;
    FieldEntry field;
    bool operator==(const EchoField&) const = default;
};
struct Screenshot {
    int line = 0;
    std::filesystem::path file;
    bool operator==(const Screenshot&) const = default;
};

}  // namespace step

using Step =
    std::variant<step::Advance, step::Frames, step::Tap, step::Press, step::Release, step::KeyBack,
                 step::TouchDown, step::TouchMove, step::TouchUp, step::Call, step::ExpectText,
                 step::ExpectActive, step::ExpectPref, step::ExpectPrefAbsent, step::ExpectLog,
                 step::ExpectToast, step::ExpectFile, step::ExpectVibration, step::ExpectAds,
                 step::ExpectScene, step::ExpectField, step::EchoPref, step::EchoText,
                 step::EchoField, step::Screenshot>;

int lineOf(const Step& step);

struct Script {
    std::string file;  // as given, for the `FILE:LINE:` of failures
    std::vector<Step> steps;
    bool operator==(const Script&) const = default;
};

// "FILE:LINE: what is wrong", or "FILE: ..." when the file cannot be read.
struct ScriptError {
    std::string message;
    bool operator==(const ScriptError&) const = default;
};

using ParsedScript = std::variant<Script, ScriptError>;

// The whole script or the first line that does not parse; nothing runs from a script that does
// not parse.
ParsedScript parseScript(std::string_view text, std::string_view file);

// Far more than any session needs; a file past it is refused rather than read until memory ends.
inline constexpr std::uintmax_t kMaxScriptBytes = 16 * 1024 * 1024;

// A regular file of at most kMaxScriptBytes, parsed.
ParsedScript loadScript(const std::filesystem::path& file);

}  // namespace zarvolt::program
