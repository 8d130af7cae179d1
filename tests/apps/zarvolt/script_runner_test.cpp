/*
 * Runs script steps against a headless program and checks both their effects and the exact wording
 * of their failures. The fixture sets up a canvas in the program's scene, and its helpers add
 * buttons that record clicks and text elements that steps find by path. Script text goes through
 * the program's run, which returns nothing on success or the first failure with its line. Time
 * passes in fixed frames that the steps themselves run, so the tests can count frames exactly. The
 * program keeps its state between runs, and several tests split one session over more than one
 * run.
 */
#include "apps/zarvolt/script_runner.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/png.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/log.h"
#include "tests/apps/zarvolt/headless_program.h"
#include "tests/support/ui_scene.h"

namespace zarvolt::program {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Optional;

// The back key's edges as the frames saw them: "down@3", "up@4".
class BackKeyJournal : public engine::Component {
public:
    // The journal borrows the list, so the test's vector has to outlive the frames that update
    // this component.
    explicit BackKeyJournal(std::vector<std::string>& lines) : m_lines(lines) {}

protected:
    // Down and up are tested separately, so a frame that saw both edges would log two lines.
    void onUpdate() override {
        const auto& input = engine().input();
        const std::string frame = "@" + std::to_string(engine().time().frameCount());
        if (input.backDown()) {
            m_lines.push_back("down" + frame);
        }
        if (input.backUp()) {
            m_lines.push_back("up" + frame);
        }
    }

private:
    std::vector<std::string>& m_lines;
};

// The scene is built in code instead of loaded, so no scene is active until a test loads one.
// Steps reach the elements under "/Canvas" because that is the name the canvas object is created
// with.
class ScriptRunnerTest : public testing::Test {
protected:
    ScriptRunnerTest() { canvas.addComponent<engine::Canvas>(); }

    // A button at a canvas rectangle that writes "NAME:click" when clicked.
    engine::Button& button(const std::string& name, engine::RectF rect) {
        engine::Object& object = test::uiElement(canvas, name, rect);
        object.addComponent<engine::Image>();
        auto& control = object.addComponent<engine::Button>();
        // The name is copied into the listener, which runs long after this call has returned.
        // Clicks of different buttons land in one list, so their order can be checked too.
        control.onClick.addListener([this, name] { clicks.push_back(name + ":click"); });
        return control;
    }

    engine::Text& text(const std::string& name, std::string shown) {
        // Texts share one rectangle, which does no harm because the tests look them up by path and
        // do not tap them.
        auto& element = test::uiElement(canvas, name, {0, 0, 200, 50}).addComponent<engine::Text>();
        element.text = std::move(shown);
        return element;
    }

    std::int64_t frame() { return p.program().engine().time().frameCount(); }

    HeadlessProgram p;
    // Must stay below the program: members are initialised in the order they are declared, and
    // this one is created in the program's scene.
    engine::Object& canvas = p.scene().createObject("Canvas");
    std::vector<std::string> clicks;
};

TEST_F(ScriptRunnerTest, TapsReachTheButtonByPathAndByCanvasPoint) {
    button("Fire", {100, 100, 200, 100});
    // The button covers x 100 to 300 and y 100 to 200. The tap by path and the one at 120, 190 hit
    // it; the one at 50, 50 misses, so three taps give two clicks.
    EXPECT_EQ(p.run("tap /Canvas/Fire\ntap 120 190\ntap 50 50"), std::nullopt);
    EXPECT_THAT(clicks, ElementsAre("Fire:click", "Fire:click"));
}

TEST_F(ScriptRunnerTest, PressAndReleaseAreFramesApart) {
    button("Fire", {100, 100, 200, 100});
    // The button stays pressed over five frames and from one run to the next; the click comes with
    // the release.
    EXPECT_EQ(p.run("press /Canvas/Fire\nframes 5"), std::nullopt);
    EXPECT_THAT(clicks, IsEmpty());
    EXPECT_EQ(p.run("release /Canvas/Fire"), std::nullopt);
    EXPECT_THAT(clicks, ElementsAre("Fire:click"));
}

// A finger's press goes to the element under it and its lift to the one that took the press, as the
// mouse's do, whatever the other fingers and the mouse do meanwhile.
TEST_F(ScriptRunnerTest, FingersArePointersOfTheirOwnBesideTheMouse) {
    button("A", {0, 0, 200, 100});
    button("B", {300, 0, 200, 100});
    // The fingers lift in the opposite order to their presses, and the clicks follow the lifts: B
    // before A.
    EXPECT_EQ(p.run("touch down 1 /Canvas/A\ntouch down 2 /Canvas/B\ntouch up 2\ntouch up 1"),
              std::nullopt);
    EXPECT_THAT(clicks, ElementsAre("B:click", "A:click"));
    clicks.clear();
    // The mouse holds A while a finger presses and lifts on B, so B clicks first and A still gets
    // its click when the mouse lets go.
    EXPECT_EQ(p.run("press /Canvas/A\ntouch down 1 /Canvas/B\ntouch up 1\nrelease /Canvas/A"),
              std::nullopt);
    EXPECT_THAT(clicks, ElementsAre("B:click", "A:click"));
    clicks.clear();
    // Lifted where it moved to: off the element that took the press, so no click.
    EXPECT_EQ(p.run("touch down 1 /Canvas/A\ntouch move 1 /Canvas/B\ntouch up 1"), std::nullopt);
    EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(ScriptRunnerTest, TouchStepsNameAFingerThatIsNotWhereTheyNeedIt) {
    EXPECT_EQ(p.run("touch up 1"), "t.script:1: expected finger 1 down, got it off the screen");
    EXPECT_EQ(p.run("touch move 3 0 0"),
              "t.script:1: expected finger 3 down, got it off the screen");
    EXPECT_EQ(p.run("touch down 2 0 0\ntouch down 2 10 10"),
              "t.script:2: expected finger 2 off the screen before it touches down, got it down");
    EXPECT_EQ(p.run("touch up 2\ntouch down 4 /Canvas/Nope"),
              "t.script:2: expected an object at /Canvas/Nope, got none");
}

TEST_F(ScriptRunnerTest, PointerStepsNameWhatTheyCouldNotFind) {
    // Exists in the scene but is no UI element, so it has no rectangle to point at.
    p.scene().createObject("Plain");
    EXPECT_EQ(p.run("\n\ntap /Canvas/Nope"),
              "t.script:3: expected an object at /Canvas/Nope, got none");
    EXPECT_EQ(p.run("press /Plain"),
              "t.script:1: expected a UI element at /Plain, got an object without a rectangle");
}

TEST_F(ScriptRunnerTest, HeadlessTimeIsWholeFixedFrames) {
    // At 60 frames a second, 0.5 seconds is 30 frames. The next run adds 3 for 0.05 seconds, 2 by
    // count and none for "advance 0", which makes 35.
    EXPECT_EQ(p.run("advance 0.5"), std::nullopt);
    EXPECT_EQ(frame(), 30);
    EXPECT_EQ(p.run("advance 0.05\nframes 2\nadvance 0"), std::nullopt);
    EXPECT_EQ(frame(), 35);
    EXPECT_DOUBLE_EQ(p.program().engine().time().gameTime(), 35.0 / 60.0);
}

TEST_F(ScriptRunnerTest, StepsThatActRunTheirOwnFrames) {
    std::vector<std::string> keys;
    p.scene().createObject("Keys").addComponent<BackKeyJournal>(keys);
    button("Fire", {100, 100, 200, 100});
    // One frame passes first, so the back key goes down in frame 2 and up in frame 3. The tap,
    // press and release take the other four of the seven frames.
    EXPECT_EQ(p.run("frames 1\nkey back\ntap /Canvas/Fire\npress 0 0\nrelease 0 0"), std::nullopt);
    EXPECT_THAT(keys, ElementsAre("down@2", "up@3"));
    EXPECT_EQ(frame(), 7);
}

TEST_F(ScriptRunnerTest, TextsAreExpectedAndEchoed) {
    text("Ammo", "7");
    p.scene().createObject("Plain");
    // An echo writes the bare text and a newline, while a failure shows the text in quotes.
    EXPECT_EQ(p.run("expect text /Canvas/Ammo \"7\"\necho text /Canvas/Ammo"), std::nullopt);
    EXPECT_EQ(p.echoed(), "7\n");
    EXPECT_EQ(p.run("expect text /Canvas/Ammo \"8\""),
              "t.script:1: expected text \"8\" at /Canvas/Ammo, got \"7\"");
    EXPECT_EQ(p.run("echo text /Plain"),
              "t.script:1: expected a text element at /Plain, got an object without one");
}

TEST_F(ScriptRunnerTest, ActiveMeansShownInTheHierarchy) {
    engine::Object& child = text("Ammo", "7").object();
    EXPECT_EQ(p.run("expect active /Canvas/Ammo true"), std::nullopt);
    // Hiding the parent leaves the child's own flag set, so a step that read the flag alone would
    // still say true.
    canvas.setActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(p.run("expect active /Canvas/Ammo true"),
              "t.script:1: expected /Canvas/Ammo active true, got false");
    EXPECT_EQ(p.run("expect active /Canvas/Ammo false"), std::nullopt);
}

TEST_F(ScriptRunnerTest, PrefsAreReadFromTheRealStoreWithTheirType) {
    // The program's own preference store, so the steps read what the app would.
    auto& store = p.program().backend().preferences();
    store.setInt("coin", 5);
    store.setFloat("soundvolume", 0.25f);
    store.setString("name", "a b");
    struct Case {
        const char* step;
        // Empty where the step should pass.
        std::optional<std::string> failure;
    };
    // The stored type has to match as well as the value: soundvolume is a float, so asking for an
    // int fails and reports the float instead of converting it.
    const Case cases[] = {
        {"expect pref int coin 5", std::nullopt},
        {"expect pref float soundvolume 0.25", std::nullopt},
        {"expect pref string name \"a b\"", std::nullopt},
        {"expect pref absent item3", std::nullopt},
        {"expect pref int coin 6", "t.script:1: expected pref coin int 6, got int 5"},
        {"expect pref int soundvolume 0",
         "t.script:1: expected pref soundvolume int 0, got float 0.25"},
        {"expect pref string coin \"5\"", "t.script:1: expected pref coin string \"5\", got int 5"},
        {"expect pref int item3 1", "t.script:1: expected pref item3 int 1, got absent"},
        {"expect pref absent name", "t.script:1: expected pref name absent, got string \"a b\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.run(c.step), c.failure) << c.step;
    }
    // Echoing a missing key is no failure; it prints "(absent)".
    EXPECT_EQ(p.run("echo pref coin\necho pref soundvolume\necho pref name\necho pref item3"),
              std::nullopt);
    EXPECT_EQ(p.echoed(), "5\n0.25\na b\n(absent)\n");
}

TEST_F(ScriptRunnerTest, EachLogLineIsExpectedOnceInOrder) {
    platform::Log& log = p.program().engine().log();
    log.info("shot");
    log.error("reload");
    log.info("shot");
    // The first expectation takes the first "shot" and the second takes the last one, passing over
    // "reload". That leaves no new lines, so a third "shot" fails, and so does "reload", although
    // it was logged.
    EXPECT_EQ(p.run("expect log \"shot\"\nexpect log \"shot\""), std::nullopt);
    EXPECT_EQ(p.run("expect log \"shot\""),
              "t.script:1: expected log \"shot\", got no such line among 0 new lines (no line)");
    EXPECT_EQ(p.run("expect log \"reload\""),
              "t.script:1: expected log \"reload\", got no such line among 0 new lines (no line)");
}

TEST_F(ScriptRunnerTest, ToastsAreTheOneOnScreen) {
    p.program().backend().toasts().showToast("Saved", platform::Toasts::lengthLong);
    // After 3.4 seconds, or 204 frames, the toast is still up. The next run's 0.1 seconds brings
    // it to 3.5, and it is gone.
    EXPECT_EQ(p.run("expect toast \"Saved\"\nadvance 3.4\nexpect toast \"Saved\""), std::nullopt);
    EXPECT_EQ(p.run("advance 0.1\nexpect toast \"Saved\""),
              "t.script:2: expected toast \"Saved\", got no toast");
}

TEST_F(ScriptRunnerTest, VibrationIsTheLastRequest) {
    // Has to run before the first request, while there is still none to report.
    EXPECT_EQ(p.run("expect vibration 75"), "t.script:1: expected vibration 75 ms, got none");
    p.program().backend().haptics().vibrate(50);
    // Replaces the request for 50 as the one a step compares with.
    p.program().backend().haptics().vibrate(75);
    EXPECT_EQ(p.run("expect vibration 75"), std::nullopt);
    EXPECT_EQ(p.run("expect vibration 50"), "t.script:1: expected vibration 50 ms, got 75 ms");
}

TEST_F(ScriptRunnerTest, TheSceneIsTheActiveOne) {
    // With no scene loaded yet, the active scene's name is empty.
    EXPECT_EQ(p.run("expect scene main"), "t.script:1: expected scene \"main\", got \"\"");
    auto& scenes = p.program().engine().scenes();
    // The loader builds nothing; returning true is enough for the load to count and the scene to
    // become the active one.
    scenes.loadSceneNow(scenes.addScene("main", [](engine::Scene&) { return true; }));
    EXPECT_EQ(p.run("expect scene main"), std::nullopt);
}

TEST_F(ScriptRunnerTest, ScreenshotsSaveTheFrameAsPng) {
    // The path is quoted in the step because a folder name may contain spaces.
    const auto file = p.dataFolder() / "shot.png";
    EXPECT_EQ(p.run("screenshot \"" + file.string() + "\""), std::nullopt);
    auto picture = engine::readPngFile(file);
    ASSERT_TRUE(picture.ok()) << picture.error();
    EXPECT_EQ(picture->width, 320);
    EXPECT_EQ(picture->height, 180);
    // The parent folders do not exist, and the step reports that instead of creating them.
    const auto nowhere = p.dataFolder() / "no" / "such" / "folder.png";
    EXPECT_EQ(p.run("screenshot \"" + nowhere.string() + "\""),
              "t.script:1: expected screenshot " + nowhere.string() + " saved, got cannot write " +
                  nowhere.string());
}

TEST_F(ScriptRunnerTest, AScreenshotReplacesOnlyAnEarlierPicture) {
    const auto shot = p.dataFolder() / "shot.png";
    // The second screenshot finds a PNG picture from the first and may replace it.
    EXPECT_EQ(p.run("screenshot \"" + shot.string() + "\"\nscreenshot \"" + shot.string() + "\""),
              std::nullopt);
    const auto notes = p.dataFolder() / "notes.png";
    // The name ends in .png but the content is plain text, so the refusal has to come from looking
    // into the file and not at its name.
    test::writeFile(notes, "my notes");
    const auto folder = p.dataFolder() / "folder.png";
    std::filesystem::create_directory(folder);
    EXPECT_EQ(p.run("screenshot \"" + notes.string() + "\""),
              "t.script:1: expected screenshot " + notes.string() +
                  " saved, got will not replace " + notes.string() + ": it is not a PNG picture");
    // The refusal must also leave the file's content as it was.
    EXPECT_EQ(test::readFile(notes), "my notes");
    EXPECT_EQ(p.run("screenshot \"" + folder.string() + "\""),
              "t.script:1: expected screenshot " + folder.string() +
                  " saved, got will not replace " + folder.string() + ": it is not a regular file");
}

TEST_F(ScriptRunnerTest, StepsAfterTheAppQuitDoNotRun) {
    EXPECT_EQ(p.run("frames 1"), std::nullopt);
    // Quitting happens between the runs. The next run fails at its first step, before that step
    // acts, so the frame count stays at 1.
    p.program().backend().host().quit();
    EXPECT_EQ(p.run("frames 1\nexpect pref absent coin"),
              "t.script:1: expected the program running, got it quit");
    EXPECT_EQ(frame(), 1);
}

TEST_F(ScriptRunnerTest, AStepThatFailsStopsTheScript) {
    EXPECT_EQ(p.run("frames 1\nexpect vibration 1\nframes 5"),
              "t.script:2: expected vibration 1 ms, got none");
    EXPECT_EQ(frame(), 1);
}

}  // namespace
}  // namespace zarvolt::program
