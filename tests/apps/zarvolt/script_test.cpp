/*
 * Checks how script text becomes a list of typed steps, and how bad text becomes one error
 * message. Both tables feed text to the parser under the name "t.script"; one compares whole
 * steps, line number included, and the other whole messages. Parsing runs nothing and needs no
 * program or scene, so the paths and component types in the rows need not exist. The last tests go
 * through the file loader, which adds failures of its own for files that are missing, too large or
 * not regular files.
 */
#include "apps/zarvolt/script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace zarvolt::program {
namespace {

using namespace step;

// Reports a parse error as a failure that does not end the test and returns no steps, so a table
// loop goes on to its next row.
std::vector<Step> stepsOf(std::string_view text) {
    ParsedScript parsed = parseScript(text, "t.script");
    // get_if gives null when the result holds a script, which makes the get below valid.
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
        ADD_FAILURE() << error->message;
        return {};
    }
    return std::get<Script>(parsed).steps;
}

// Text that parses gives "(parsed)" instead of a message, so a line accepted by mistake shows up
// as a plain mismatch.
std::string errorOf(std::string_view text) {
    ParsedScript parsed = parseScript(text, "t.script");
    auto* error = std::get_if<ScriptError>(&parsed);
    return error ? error->message : "(parsed)";
}

TEST(Script, ParsesEachStepKind) {
    const struct {
        // A script of one line, so its step has line number 1. Among the rows are edges of what is
        // accepted: "advance 86400" is the longest time allowed, "1e2" is a coordinate of 100, a
        // screenshot's ending may be in capitals, and "a/../MENU.PNG" may use .. because it does
        // not climb above where it started.
        std::string_view line;
        // The first value is the line number; in touch steps the second is the finger. A field is
        // its type and name plus an optional index, where {} means none was given. The type ends
        // at the last dot: "Weapon.Type.name" is the field name of Weapon.Type. The same digits
        // give different types by step: a call argument or an int pref holds 32 bits and a field
        // value 64, and 0.25 in a pref is a float while 0.15 in a field is a double.
        Step step;
    } cases[] = {
        {"advance 0.5", Advance{1, 0.5}},
        {"advance 2", Advance{1, 2.0}},
        {"advance 86400", Advance{1, 86400.0}},
        {"frames 3", Frames{1, 3}},
        {"tap 640 360.5", Tap{1, CanvasPoint{640, 360.5f}}},
        {"press -1.25 1e2", Press{1, CanvasPoint{-1.25f, 100}}},
        {"release 0 0", Release{1, CanvasPoint{0, 0}}},
        {"tap /Canvas/Game/Fire", Tap{1, ObjectPath{"/Canvas/Game/Fire"}}},
        {"press /Canvas/Game/Fire", Press{1, ObjectPath{"/Canvas/Game/Fire"}}},
        {"release \"/Canvas/Main Menu/Play\"", Release{1, ObjectPath{"/Canvas/Main Menu/Play"}}},
        {"tap ad:close", Tap{1, StandInButton{"ad:close"}}},
        {"press ad:skip", Press{1, StandInButton{"ad:skip"}}},
        {"key back", KeyBack{1}},
        {"touch down 1 /Canvas/Game/Fire", TouchDown{1, 1, ObjectPath{"/Canvas/Game/Fire"}}},
        {"touch move 2 640 360", TouchMove{1, 2, CanvasPoint{640, 360}}},
        {"touch up 10", TouchUp{1, 10}},
        {"expect ads nofill", ExpectAds{1, "nofill"}},
        {"call UI.btnShowAds", Call{1, {"UI", "btnShowAds"}, std::nullopt}},
        {"call UI.btnChoose 3", Call{1, {"UI", "btnChoose"}, CallArgument{std::int32_t{3}}}},
        {"call Game.btnSet -7", Call{1, {"Game", "btnSet"}, CallArgument{std::int32_t{-7}}}},
        {"call Share.btnShare \"a \\\"b\\\" \\\\ c\"",
         Call{1, {"Share", "btnShare"}, CallArgument{std::string("a \"b\" \\ c")}}},
        {"call Preferences.btnSound false",
         Call{1, {"Preferences", "btnSound"}, CallArgument{false}}},
        {"call Popup.btnOpen \"true\"",
         Call{1, {"Popup", "btnOpen"}, CallArgument{std::string("true")}}},
        {"call Link.btnOpen /Canvas/Policy/Text#RichText",
         Call{1,
              {"Link", "btnOpen"},
              CallArgument{SceneReference{"/Canvas/Policy/Text", "RichText"}}}},
        {"call Link.btnOpen /Canvas/Policy",
         Call{1, {"Link", "btnOpen"}, CallArgument{SceneReference{"/Canvas/Policy", ""}}}},
        {"expect text /Canvas/Game/Ammo \"7\"",
         ExpectText{1, ObjectPath{"/Canvas/Game/Ammo"}, "7"}},
        {"expect text FireController.ammoText \"\"",
         ExpectText{1, ComponentMember{"FireController", "ammoText"}, ""}},
        {"expect text /Canvas/Menu/Title \"Оружие 武器 무기\"",
         ExpectText{1, ObjectPath{"/Canvas/Menu/Title"}, "Оружие 武器 무기"}},
        {"expect active /Canvas/Game true", ExpectActive{1, {"/Canvas/Game"}, true}},
        {"expect active /Canvas/Menu false", ExpectActive{1, {"/Canvas/Menu"}, false}},
        {"expect pref int coin -12", ExpectPref{1, "coin", PrefValue{std::int32_t{-12}}}},
        {"expect pref float soundvolume 0.25", ExpectPref{1, "soundvolume", PrefValue{0.25f}}},
        {"expect pref string lang \"zh-CN\"",
         ExpectPref{1, "lang", PrefValue{std::string("zh-CN")}}},
        {"expect pref string lang ru", ExpectPref{1, "lang", PrefValue{std::string("ru")}}},
        {"expect pref string empty \"\"", ExpectPref{1, "empty", PrefValue{std::string()}}},
        {"expect pref absent item3", ExpectPrefAbsent{1, "item3"}},
        {"expect log \"Камера не найдена\"", ExpectLog{1, "Камера не найдена"}},
        {"expect toast \"Saved # 1\"", ExpectToast{1, "Saved # 1"}},
        {"expect file \"gallery:img 1.png\"", ExpectFile{1, "gallery:img 1.png"}},
        {"expect vibration 75", ExpectVibration{1, 75}},
        {"expect scene Main", ExpectScene{1, "Main"}},
        {"expect field Game.coin 12",
         ExpectField{1, {{"Game", "coin"}, {}}, FieldValue{std::int64_t{12}}}},
        {"expect field Weapon.timeShot 0.15",
         ExpectField{1, {{"Weapon", "timeShot"}, {}}, FieldValue{0.15}}},
        {"expect field Game.openItemList[2] true",
         ExpectField{1, {{"Game", "openItemList"}, 2}, FieldValue{true}}},
        {"expect field Weapon.Type.name \"Pistol\"",
         ExpectField{1, {{"Weapon.Type", "name"}, {}}, FieldValue{std::string("Pistol")}}},
        {"expect field Weapon.fireMode Auto",
         ExpectField{1, {{"Weapon", "fireMode"}, {}}, FieldValue{std::string("Auto")}}},
        {"echo pref coin", EchoPref{1, "coin"}},
        {"echo text /Canvas/Game/Coins", EchoText{1, {"/Canvas/Game/Coins"}}},
        {"echo field Game.coin", EchoField{1, {{"Game", "coin"}, {}}}},
        {"echo field Game.castList[0]", EchoField{1, {{"Game", "castList"}, 0}}},
        {"screenshot shots/menu.png", Screenshot{1, "shots/menu.png"}},
        {"screenshot \"my shot.png\"", Screenshot{1, "my shot.png"}},
        {"screenshot a/../MENU.PNG", Screenshot{1, "a/../MENU.PNG"}},
        {"screenshot /tmp/menu.png", Screenshot{1, "/tmp/menu.png"}},
    };
    for (const auto& c : cases) {
        // Comparing with a list of one also catches a line that yields extra steps.
        EXPECT_EQ(stepsOf(c.line), std::vector<Step>{c.step}) << c.line;
    }
}

// Lines that hold no step still count, so the numbers in later messages match what an editor
// shows.
TEST(Script, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    std::string_view text =
        "\xEF\xBB\xBF# a session on the menu\n"
        "\n"
        "   \t\n"
        "advance 1 # wait for the fade\r\n"
        "expect toast \"# not a comment\"\n"
        "call Link.btnOpen /Canvas/Text#RichText #a comment after a reference\n"
        "\tkey back";
    std::vector<Step> expected = {
        Advance{4, 1.0},
        ExpectToast{5, "# not a comment"},
        Call{6, {"Link", "btnOpen"}, CallArgument{SceneReference{"/Canvas/Text", "RichText"}}},
        KeyBack{7},
    };
    std::vector<Step> steps = stepsOf(text);
    EXPECT_EQ(steps, expected);
    // Guards the index on the next line.
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(lineOf(steps[2]), 6);
    // A script without steps is valid. A parse error would also give an empty list here, but the
    // helper has then already failed the test.
    EXPECT_TRUE(stepsOf("").empty());
    EXPECT_TRUE(stepsOf("# only\n\n").empty());
}

TEST(Script, NamesTheFileAndLineOfTheFirstBadStep) {
    const struct {
        // Several rows sit just past a limit. 86400.5 is over the longest advance, 2147483648 is
        // one more than a 32-bit whole number can hold, and "touch up 0" fails because finger
        // numbers start at 1, though "frames" accepts 0. "nan" is refused even though number
        // parsers commonly take it. "shots/../../menu.png" goes down one folder and up two, so it
        // ends outside, and ".png" has no name before its ending.
        std::string_view text;
        // The found word is shown as it was written: a bare one in single quotes, a quoted one in
        // its double quotes, so "advance \"1\"" reads as text where a number belongs. Lines that
        // cannot be split into words have messages without a usage text. The last rows are invalid
        // UTF-8 of different kinds: a missing continuation byte, an overlong form, a surrogate, a
        // value beyond U+10FFFF and a character cut short.
        std::string_view error;
    } cases[] = {
        {"advance 1\nfly 3\ntap",
         "t.script:2: unknown step 'fly'; the steps are advance, frames, tap, press, release, "
         "touch, "
         "key, call, expect, echo, screenshot"},
        {"touch 1 /Canvas/Game/Fire", "t.script:1: touch needs one of down, move, up, got '1'"},
        {"touch down 1", "t.script:1: touch down ID X Y | touch down ID PATH: X is missing"},
        {"touch up 0", "t.script:1: touch up ID: ID must be a whole number of 1 or more, got '0'"},
        {"touch up 1 /Canvas/Game/Fire",
         "t.script:1: touch up ID: unexpected '/Canvas/Game/Fire' after the step"},
        {"advance", "t.script:1: advance SECONDS: SECONDS is missing"},
        {"advance -1",
         "t.script:1: advance SECONDS: SECONDS must be a number from 0 to 86400, got '-1'"},
        {"advance soon",
         "t.script:1: advance SECONDS: SECONDS must be a number from 0 to 86400, got 'soon'"},
        {"advance nan",
         "t.script:1: advance SECONDS: SECONDS must be a number from 0 to 86400, got 'nan'"},
        {"advance \"1\"",
         "t.script:1: advance SECONDS: SECONDS must be a number from 0 to 86400, got \"1\""},
        // More than a day of game time was taken and then did nothing at all.
        {"advance 1e8",
         "t.script:1: advance SECONDS: SECONDS must be a number from 0 to 86400, got '1e8'"},
        {"advance 86400.5",
         "t.script:1: advance SECONDS: SECONDS must be a number from 0 to 86400, got '86400.5'"},
        {"advance 1 2", "t.script:1: advance SECONDS: unexpected '2' after the step"},
        {"frames 2.5", "t.script:1: frames N: N must be a whole number of 0 or more, got '2.5'"},
        {"\n\ntap 10", "t.script:3: tap X Y | tap PATH | tap BUTTON: Y is missing"},
        {"press x 10",
         "t.script:1: press X Y | press PATH | press BUTTON: X must be a number, got 'x'"},
        {"release /Canvas//Fire",
         "t.script:1: release X Y | release PATH | release BUTTON: PATH must be an object path "
         "such as "
         "/Canvas/Game/Fire, got '/Canvas//Fire'"},
        {"tap /Canvas/Fire#Button",
         "t.script:1: tap X Y | tap PATH | tap BUTTON: PATH must be an object path such as "
         "/Canvas/Game/Fire, "
         "got '/Canvas/Fire#Button'"},
        {"tap ad:open",
         "t.script:1: tap X Y | tap PATH | tap BUTTON: BUTTON must be one of ad:close, ad:skip, "
         "got 'ad:open'"},
        {"expect ads never",
         "t.script:1: expect ads finish|skip|fail|nofill: ANSWER must be finish, skip, fail or "
         "nofill, got 'never'"},
        {"key", "t.script:1: key needs one of back"},
        {"key home", "t.script:1: key needs one of back, got 'home'"},
        {"expect",
         "t.script:1: expect needs one of text, active, pref, log, toast, file, vibration, ads, "
         "scene, "
         "field"},
        {"echo log \"x\"", "t.script:1: echo needs one of pref, text, field, got 'log'"},
        {"call btnChoose 3",
         "t.script:1: call Type.operation [ARG]: Type.operation must be a component type and one "
         "of its names, such as Game.coin, got 'btnChoose'"},
        {"call UI.btnChoose 3.5",
         "t.script:1: call Type.operation [ARG]: ARG must be a whole number, a \"quoted string\", "
         "true, false or a reference such as /Canvas/Game/Ammo#Text, got '3.5'"},
        {"call UI.btnChoose 99999999999",
         "t.script:1: call Type.operation [ARG]: ARG must be a whole number, a \"quoted string\", "
         "true, false or a reference such as /Canvas/Game/Ammo#Text, got '99999999999'"},
        {"call UI.btnChoose /Canvas#",
         "t.script:1: call Type.operation [ARG]: ARG must be a whole number, a \"quoted string\", "
         "true, false or a reference such as /Canvas/Game/Ammo#Text, got '/Canvas#'"},
        {"call UI.btnChoose 1 2",
         "t.script:1: call Type.operation [ARG]: unexpected '2' after the step"},
        {"expect text /Canvas/Ammo 7",
         "t.script:1: expect text PATH|Type.field \"TEXT\": TEXT must be in quotes, got '7'"},
        {"expect text Ammo \"7\"",
         "t.script:1: expect text PATH|Type.field \"TEXT\": Type.field must be a component type "
         "and one of its names, such as Game.coin, got 'Ammo'"},
        {"expect active /Canvas yes",
         "t.script:1: expect active PATH true|false: the state must be true or false, got 'yes'"},
        {"expect pref bool coin 1",
         "t.script:1: expect pref int|float|string KEY VALUE | expect pref absent KEY: the kind "
         "must be int, float, string or absent, got 'bool'"},
        {"expect pref int coin 1.5",
         "t.script:1: expect pref int|float|string KEY VALUE | expect pref absent KEY: VALUE must "
         "be a whole number, got '1.5'"},
        {"expect pref int coin 2147483648",
         "t.script:1: expect pref int|float|string KEY VALUE | expect pref absent KEY: VALUE must "
         "be a whole number, got '2147483648'"},
        {"expect pref float soundvolume",
         "t.script:1: expect pref int|float|string KEY VALUE | expect pref absent KEY: VALUE is "
         "missing"},
        {"expect pref absent \"\"",
         "t.script:1: expect pref int|float|string KEY VALUE | expect pref absent KEY: KEY must be "
         "not empty, got \"\""},
        {"expect log Shot", "t.script:1: expect log \"LINE\": LINE must be in quotes, got 'Shot'"},
        {"expect vibration -75",
         "t.script:1: expect vibration MS: MS must be a whole number of 0 or more, got '-75'"},
        {"expect scene", "t.script:1: expect scene NAME: NAME is missing"},
        {"expect field Game.openItemList[-1] true",
         "t.script:1: expect field Type.field[INDEX] VALUE: Type.field must be a component type, a "
         "list field and an index, such as Game.openItemList[2], got 'Game.openItemList[-1]'"},
        {"expect field Game.openItemList[] true",
         "t.script:1: expect field Type.field[INDEX] VALUE: Type.field must be a component type, a "
         "list field and an index, such as Game.openItemList[2], got 'Game.openItemList[]'"},
        {"expect field Game.coin",
         "t.script:1: expect field Type.field[INDEX] VALUE: VALUE is missing"},
        {"echo text Canvas",
         "t.script:1: echo text PATH: PATH must be an object path such as /Canvas/Game/Fire, got "
         "'Canvas'"},
        {"screenshot", "t.script:1: screenshot FILE.png: FILE is missing"},
        {"screenshot menu.jpg",
         "t.script:1: screenshot FILE.png: FILE must be a file name ending in .png, got "
         "'menu.jpg'"},
        {"screenshot .png",
         "t.script:1: screenshot FILE.png: FILE must be a file name ending in .png, got '.png'"},
        {"screenshot shots/../../menu.png",
         "t.script:1: screenshot FILE.png: FILE must be inside the screenshot folder (no .. "
         "leading out of it), got 'shots/../../menu.png'"},
        {"expect toast \"open", "t.script:1: a quoted string is not closed"},
        {"expect toast \"ends in \\", "t.script:1: a quoted string is not closed"},
        {"expect toast \"a\\nb\"",
         "t.script:1: a quoted string accepts only the escapes \\\" and \\\\"},
        {"expect toast \"a\"b",
         "t.script:1: a quoted string must be a word of its own, apart from the words around it"},
        {"expect toast a\"b\"",
         "t.script:1: a quoted string must be a word of its own, apart from the words around it"},
        {"expect toast \"\xC3\x28\"", "t.script:1: the line is not valid UTF-8"},
        {"expect toast \"\xE0\x80\xAF\"", "t.script:1: the line is not valid UTF-8"},
        {"expect toast \"\xED\xA0\x80\"", "t.script:1: the line is not valid UTF-8"},
        {"expect toast \"\xF4\x90\x80\x80\"", "t.script:1: the line is not valid UTF-8"},
        {"expect toast \"\xE4\xB8\"", "t.script:1: the line is not valid UTF-8"},
    };
    for (const auto& c : cases) {
        // The full text is compared, usage included, so a new step or a reworded usage in the
        // parser means changing the rows here that quote it.
        EXPECT_EQ(errorOf(c.text), c.error);
    }
}

TEST(Script, LoadsAFileAndNamesOneThatCannotBeRead) {
    std::string path = ::testing::TempDir() + "zarvolt_script_test.script";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(path) << "frames 2\nexpect scene Main\n";
    ParsedScript loaded = loadScript(path);
    // Removed before the checks, so a failing one leaves no file behind, and the second load below
    // finds the path missing.
    std::remove(path.c_str());
    // The error's text is fetched just when the check fails; on a loaded script this get would
    // throw.
    ASSERT_TRUE(std::holds_alternative<Script>(loaded)) << std::get<ScriptError>(loaded).message;
    // A loaded script carries the path it was read from as its name, and its lines count from 1.
    EXPECT_EQ(std::get<Script>(loaded), (Script{path, {Frames{1, 2}, ExpectScene{2, "Main"}}}));

    // The message has a path but no line number, since no line was read. Its ending is the
    // system's own wording for a missing file.
    EXPECT_EQ(loadScript(path),
              ParsedScript(ScriptError{path + ": cannot be opened: No such file or directory"}));
}

// `--script /dev/zero` once read until memory ran out.
TEST(Script, RefusesWhatIsNotARegularFileOrIsTooLarge) {
    test::TempDir dir;
    const std::filesystem::path large = dir / "large.script";
    // Starts with a valid step, which leaves the size as the one reason to refuse the file.
    std::ofstream(large) << "frames 1\n";
    // Grows the file to one byte over the limit without writing the content out.
    std::filesystem::resize_file(large, kMaxScriptBytes + 1);
    // A device that supplies bytes without end, a folder, and a regular file that is too large.
    // Reading the first until its end would not finish, so its kind has to be checked and not just
    // its content.
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {"/dev/zero", ": is not a regular file"},
        {dir.path(), ": is not a regular file"},
        {large, ": is larger than 16 MiB; a script is a text file of steps"},
    };
    for (const auto& [path, problem] : cases) {
        EXPECT_EQ(loadScript(path), ParsedScript(ScriptError{path.string() + problem}));
    }
}

}  // namespace
}  // namespace zarvolt::program
