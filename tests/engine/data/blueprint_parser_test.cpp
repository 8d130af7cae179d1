/*
 * Feeds broken scene text to the loader and compares the reported error with the exact line
 * expected. Three tables drive it: faults of structure, values of the wrong kind, and references
 * to things that do not exist. Each table has its own fixture class and its own way of wrapping a
 * row into a full scene, so a row makes sense only with the test that reads it. The last tests
 * cover errors that arise inside template files, which are written to the asset folder before the
 * scene that uses them is loaded.
 */
#include "engine/data/blueprint_parser.h"

#include <gtest/gtest.h>

#include "tests/engine/data/scene_data_fixture.h"

namespace zarvolt::test {
namespace {

// One row of a table. In kErrorCases, scene is the whole file and line the whole message. In the
// other two tables, scene is just the value of a component's "fields" key, and line is the part of
// the message after the file and object path, which the test puts in front.
struct ErrorCase {
    const char* scene;
    // {assets} stands for the asset folder of the test.
    const char* line;
};

// Wraps a fields object into a scene with one object that has one component. The pieces are joined
// as they are, without escaping, so name and type must be plain text and fields must itself be
// JSON. With "G", "Gauge" and {"count": 1.5} it gives an object /G whose Gauge is asked to take
// 1.5 as its count.
std::string object(const std::string& name, const std::string& type, const std::string& fields) {
    return R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": ")" + type +
           R"(", "fields": )" + fields + "}]}]}";
}

// Every kind of error a scene file can hold, each with the one line that reports it.
const ErrorCase kErrorCases[] = {
    {R"({"objects": [)",
     "scenes/test.json: not JSON: parse error at line 1, column 14: syntax error while parsing "
     "value - unexpected end of input; expected '[', '{', or a literal"},
    // Not a syntax error to the JSON reader, which threw something else for it.
    {R"({"objects": [1e999]})", "scenes/test.json: not JSON: number overflow parsing '1e999'"},
    {"[]", R"(scenes/test.json: expected {"objects": [...]}, got an array)"},
    {R"({"objects": [3]})", "scenes/test.json: /[0]: expected an object, got 3"},
    {R"({"objects": [{"active": true}]})",
     "scenes/test.json: /[0]: name: missing (every object has a name)"},
    {R"({"objects": [{"name": "A/B"}]})",
     R"(scenes/test.json: /[0]: name: "A/B" cannot name an object: it must not be empty or hold / or #)"},
    {R"({"objects": [{"name": "A", "compnents": []}]})",
     R"(scenes/test.json: /A: unknown key "compnents" (an object has name, active, transform, rect, components and children))"},
    {R"({"objects": [{"name": "A", "active": 1}]})",
     "scenes/test.json: /A: active: expected true or false, got 1"},
    {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Txt"}]}]}]})",
     R"(scenes/test.json: /A/B: components[0]: unknown component type "Txt")"},
    {R"({"objects": [{"name": "A", "components": [{"type": "Label", "feilds": {}}]}]})",
     R"(scenes/test.json: /A: Label: unknown key "feilds" (a component has type, enabled and fields))"},
    {R"({"objects": [{"name": "A", "components": [{"type": "Label", "fields": []}]}]})",
     "scenes/test.json: /A: Label.fields: expected an object, got an array"},
    {R"({"objects": [{"name": "Canvas", "children": [{"name": "Game", "children": [{"name": "Ammo",
        "components": [{"type": "Label", "fields": {"text": 3}}]}]}]}]})",
     "scenes/test.json: /Canvas/Game/Ammo: Label.text: expected a string, got 3"},
    {R"({"objects": [{"name": "A", "components": [{"type": "Label", "fields": {"txt": "hi"}}]}]})",
     "scenes/test.json: /A: Label.txt: unknown field (Label has text)"},
    {R"({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})",
     "scenes/test.json: /A: Transform.position: expected [x, y, z], got an array"},
    {R"({"objects": [{"name": "A", "rect": {"pivot": "middle"}}]})",
     R"(scenes/test.json: /A: RectTransform.pivot: expected [x, y], got "middle")"},
    {R"({"objects": [{"name": "A", "transform": {"skew": 1}}]})",
     "scenes/test.json: /A: Transform.skew: unknown field (Transform has position, rotation, "
     "scale)"},
};

// A fixture class of its own ties the test below to its table; adding a second TEST_P to this
// class would run that test over the same rows too.
class SceneErrors : public SceneDataTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SceneErrors, AreOneLineNamingFileObjectComponentAndField) {
    EXPECT_FALSE(load(GetParam().scene));
    // The count is checked as well as the text, because lastError alone would not show a second
    // message logged before it. One fault must give one line.
    EXPECT_EQ(errorCount(), 1u);
    EXPECT_EQ(lastError(), GetParam().line);
}

// Without this the test above would have no rows to run on. Google Test numbers the rows from 0 in
// the test names, so a row put in the middle shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Structure, SceneErrors, ::testing::ValuesIn(kErrorCases));

// Values of the wrong kind, each in a field of its own kind.
const ErrorCase kValueCases[] = {
    {R"({"flags": [true, 0]})", "Gauge.flags[1]: expected true or false, got 0"},
    {R"({"mode": "warp"})", R"(Gauge.mode: expected one of "idle", "fast", "slow", got "warp")"},
    {R"({"count": 2147483648})", "Gauge.count: expected a 32-bit integer, got 2147483648"},
    {R"({"count": 1.5})", "Gauge.count: expected a 32-bit integer, got 1.5"},
    {R"({"speed": "fast"})", R"(Gauge.speed: expected a number, got "fast")"},
    {R"({"tint": "red"})",
     R"(Gauge.tint: expected a colour "#rrggbb", "#rrggbbaa" or [r, g, b, a], got "red")"},
    {R"({"tint": [1, 0, 0]})",
     R"(Gauge.tint: expected a colour "#rrggbb", "#rrggbbaa" or [r, g, b, a], got an array)"},
    {R"({"pair": [1, 2, 3]})", "Gauge.pair: expected a list of 2, got an array"},
    {R"({"numbers": {"a": 1}})", "Gauge.numbers: expected a list, got an object"},
    {R"({"coins": true})", "Gauge.coins: expected a 32-bit integer, got true"},
    {R"({"label": "a very long text that goes on and on and on and on"})", ""},
};

// Kept apart from SceneErrors because its rows hold a fields object for a Gauge and not a whole
// scene.
class ValueErrors : public SceneDataTest, public ::testing::WithParamInterface<ErrorCase> {};

// Each row is placed on the Gauge of an object G. The count 2147483648, for example, is one above
// the largest 32-bit integer, so it must be refused and shown in full, not wrapped round to a
// negative number.
TEST_P(ValueErrors, NameTheFieldAndTheValue) {
    const bool loaded = load(object("G", "Gauge", GetParam().scene));
    // A row with no expected line stands for a value that has to load. It returns early, since the
    // checks below are for refused values.
    if (*GetParam().line == '\0') {
        EXPECT_TRUE(loaded) << lastError();
        return;
    }
    EXPECT_FALSE(loaded);
    // The table leaves out the start of the message, which is the same for each row because
    // object() was given the name G.
    EXPECT_EQ(lastError(), std::string("scenes/test.json: /G: ") + GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ValueErrors, ::testing::ValuesIn(kValueCases));

// References, templates, resources and bindings that name what is not there.
const ErrorCase kReferenceCases[] = {
    {R"({"target": "/Nowhere"})", "Wiring.target: no object at /Nowhere"},
    {R"({"target": "W"})",
     R"(Wiring.target: expected a path from the scene root such as "/Canvas/Game", got "W")"},
    {R"({"label": "/W"})", "Wiring.label: no Label on /W"},
    {R"({"label": "/W#Counter"})", "Wiring.label: /W#Counter names Counter, not Label"},
    {R"({"label": "/W#Lbl"})", R"(Wiring.label: unknown component type "Lbl" in /W#Lbl)"},
    {R"({"labels": [null, "/W/Missing#Label"]})", "Wiring.labels[1]: no object at /W/Missing"},
    {R"({"prefab": "casing"})",
     R"(Wiring.prefab: no template "casing" ({assets}/templates/casing.json cannot be read))"},
    {R"({"sprite": "ui/none"})",
     R"(Wiring.sprite: no sprite "ui/none" (looked for {assets}/resources/ui/none.png or {assets}/resources/ui/none.sprite.json))"},
    {R"({"document": "Localization"})",
     R"(Wiring.document: no text asset "Localization" (looked for {assets}/resources/Localization.xml or {assets}/resources/Localization.txt))"},
    {R"({"clip": "sound/none"})",
     R"(Wiring.clip: no audio clip "sound/none" (looked for {assets}/resources/sound/none.wav))"},
    {R"({"material": "../secret"})",
     R"(Wiring.material: bad material path "../secret" (a path under resources/ without extension, such as "sound/shot1"))"},
    {R"({"onClick": [{"target": "/W#Counter", "call": "btnNope"}]})",
     R"(Wiring.onClick[0]: call: Counter has no operation "btnNope")"},
    {R"({"onClick": [{"target": "/W", "call": "btnReset"}]})",
     R"(Wiring.onClick[0]: target: expected a component such as "/Canvas#UI", got "/W")"},
    {R"({"onClick": [{"target": "/W#Counter", "call": "btnAdd"}]})",
     "Wiring.onClick[0]: Counter.btnAdd: btnAdd needs an argument: an int"},
    {R"({"onClick": [{"target": "/W#Counter", "call": "btnAdd", "arg": "x"}]})",
     R"(Wiring.onClick[0]: Counter.btnAdd: arg: expected a 32-bit integer, got "x")"},
    {R"({"onClick": [{"target": "/W#Counter", "call": "btnReset", "arg": 1}]})",
     "Wiring.onClick[0]: Counter.btnReset: btnReset takes no argument"},
    {R"({"onClick": [{"target": "/W#Counter", "call": "btnShow", "arg": "/Gone"}]})",
     "Wiring.onClick[0]: Counter.btnShow: arg: no object at /Gone"},
    {R"({"onClick": [{"target": "/W#Counter", "call": "btnReset", "when": 1}]})",
     R"(Wiring.onClick[0]: unknown key "when" (a binding has target, call and arg))"},
};

// Its rows hold the fields of a Wiring component, placed in a scene that has little else to refer
// to.
class ReferenceErrors : public SceneDataTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ReferenceErrors, NameWhatIsMissing) {
    // W carries a Counter next to the Wiring and has no Label. A row can therefore name a
    // component that exists (/W#Counter), ask for one that is absent (a Label on /W), or bind an
    // operation of the Counter, without any other object in the scene.
    const std::string scene =
        std::string(R"({"objects": [{"name": "W", "components": [{"type": "Counter"},
        {"type": "Wiring", "fields": )") +
        GetParam().scene + "}]}]}";
    EXPECT_FALSE(load(scene));
    std::string expected = std::string("scenes/test.json: /W: ") + GetParam().line;
    // Puts the test's real asset folder in place of each mark; the sprite and text asset rows have
    // two of them, so one replacement would not do. 8 is the length of "{assets}". The search
    // starts from the front again after each replacement, so the loop ends only if the folder's
    // path does not contain the mark itself.
    for (std::size_t at; (at = expected.find("{assets}")) != std::string::npos;) {
        expected.replace(at, 8, assets.path().string());
    }
    EXPECT_EQ(lastError(), expected);
    // One missing thing must be reported once, even where the loader looked in two places for it.
    EXPECT_EQ(errorCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Missing, ReferenceErrors, ::testing::ValuesIn(kReferenceCases));

// The scene asks for a, a has a child made from b, and b has a child made from a again. The error
// belongs to b.json, as that is where the chain returns to a template still being read.
TEST_F(SceneDataTest, ACycleOfTemplatesIsReportedWhereItCloses) {
    writeAsset("templates/a.json", R"({"name": "A", "children": [{"template": "b"}]})");
    writeAsset("templates/b.json",
               R"({"name": "B", "children": [{"template": "a", "name": "Inner"}]})");
    EXPECT_FALSE(load(R"({"objects": [{"template": "a"}]})"));
    // The object path starts at the root of the template file and uses the name the child was
    // given there, hence /B/Inner and not a path through A. Template files are named by their full
    // path, while the scene is named as scenes/test.json.
    EXPECT_EQ(lastError(), (assets / "templates/b.json").string() +
                               ": /B/Inner: template: template cycle: a -> b -> a");
    EXPECT_EQ(errorCount(), 1u);
}

TEST_F(SceneDataTest, AnErrorInATemplateIsReportedInTheTemplateFile) {
    writeAsset(
        "templates/casing.json",
        R"({"name": "Casing", "components": [{"type": "Gauge", "fields": {"count": "many"}}]})");
    EXPECT_FALSE(load(R"({"objects": [{"name": "Gun", "children": [{"template": "casing"}]}]})"));
    // The path is /Casing, the root inside the template, and not /Gun/Casing: it points at the
    // place in the file that has to be edited, whichever scene object asked for the template.
    EXPECT_EQ(lastError(), (assets / "templates/casing.json").string() +
                               R"(: /Casing: Gauge.count: expected a 32-bit integer, got "many")");
}

}  // namespace
}  // namespace zarvolt::test
