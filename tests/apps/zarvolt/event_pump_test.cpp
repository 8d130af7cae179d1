/*
 * Pushes hand-made SDL events into SDL's queue and lets a headless program's frames take them out,
 * then checks what reached the app. A button's click listener and a journal component write to one
 * shared list, so the tests can compare both what happened and in which order. An event has no
 * effect until frame() runs, which is why pushes and frames alternate.
 */
#include "apps/zarvolt/event_pump.h"

#include <SDL.h>

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/apps/zarvolt/headless_program.h"
#include "tests/support/ui_scene.h"

namespace zarvolt::program {
namespace {

using ::testing::ElementsAre;

// What the app saw: clicks on the button, back key edges and focus changes.
class InputJournal : public engine::Component {
public:
    explicit InputJournal(std::vector<std::string>& lines) : m_lines(lines) {}

protected:
    // The two checks are independent, so a frame that reports both edges logs the press before the
    // release.
    void onUpdate() override {
        if (engine().input().backDown()) {
            m_lines.push_back("back down");
        }
        if (engine().input().backUp()) {
            m_lines.push_back("back up");
        }
    }
    void onFocus(bool hasFocus) override { m_lines.push_back(hasFocus ? "focus" : "blur"); }

private:
    std::vector<std::string>& m_lines;
};

// SDL's events as the window would send them, into the real queue of a headless run (320 x 180,
// a quarter of the canvas: the button's canvas rectangle 0..640 x 0..360 is pixels 0..160 x
// 90..180).
class EventPumpTest : public testing::Test {
protected:
    EventPumpTest() {
        // SDL's queue belongs to the whole process. The program member is already built at this
        // point, so events from its start or from an earlier test are dropped before they can
        // reach this one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine::Object& canvas = p.scene().createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        canvas.addComponent<InputJournal>(lines);
        engine::Object& button = test::uiElement(canvas, "Button", {0, 0, 640, 360});
        button.addComponent<engine::Image>();
        button.addComponent<engine::Button>().onClick.addListener(
            [this] { lines.push_back("click"); });
    }

    // SDL_PushEvent copies the event into the queue, so passing the address of a parameter is
    // fine.
    void push(SDL_Event event) { SDL_PushEvent(&event); }
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        // The values follow the field order of SDL_MouseButtonEvent: after the button come the
        // state, 1 for a press and 0 for a release, a click count of 1, a padding byte and the
        // position in pixels.
        event.button = {
            type, 0, 0, which, SDL_BUTTON_LEFT, static_cast<Uint8>(type == SDL_MOUSEBUTTONDOWN),
            1,    0, x, y};
        push(event);
    }
    // SDL gives finger positions as fractions of the window: 0.1, 0.9 is pixel 32, 162 of 320 x
    // 180, which lies on the button.
    void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event event{};
        event.tfinger.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        push(event);
    }
    void key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event event{};
        event.key.type = type;
        event.key.repeat = repeat;
        event.key.keysym.sym = code;
        push(event);
    }
    void window(Uint8 what) {
        SDL_Event event{};
        event.window.type = SDL_WINDOWEVENT;
        event.window.event = what;
        push(event);
    }
    void frame() { p.program().runFrame(); }

    HeadlessProgram p;
    std::vector<std::string> lines;
};

TEST_F(EventPumpTest, TheLeftMouseButtonIsThePointer) {
    mouse(SDL_MOUSEBUTTONDOWN, 40, 150);
    frame();
    mouse(SDL_MOUSEBUTTONUP, 40, 150);
    // Row 20 is above the button, which starts at row 90, so this press and release add no click.
    mouse(SDL_MOUSEBUTTONDOWN, 40, 20);
    mouse(SDL_MOUSEBUTTONUP, 40, 20);
    frame();
    EXPECT_THAT(lines, ElementsAre("click"));
}

TEST_F(EventPumpTest, FingersArePointersAndTheMouseSdlMakesOfThemIsLeftOut) {
    finger(SDL_FINGERDOWN, 7, 0.1f, 0.9f);
    // SDL_TOUCH_MOUSEID marks a mouse event made from a touch. Taking it as a second pointer could
    // count one tap twice.
    mouse(SDL_MOUSEBUTTONDOWN, 40, 150, SDL_TOUCH_MOUSEID);
    frame();
    finger(SDL_FINGERUP, 7, 0.1f, 0.9f);
    mouse(SDL_MOUSEBUTTONUP, 40, 150, SDL_TOUCH_MOUSEID);
    frame();
    EXPECT_THAT(lines, ElementsAre("click"));
}

// Each finger is a pointer of its own: a second finger on the button does not take over the
// first one's press, and the same id on another touch device is another finger.
TEST_F(EventPumpTest, EachFingerOnEachTouchDeviceKeepsItsOwnPress) {
    finger(SDL_FINGERDOWN, 0, 0.1f, 0.9f, 1);
    frame();
    // Same finger id, other device: if the id alone were the key, this press would be mixed up
    // with the first finger's.
    finger(SDL_FINGERDOWN, 0, 0.2f, 0.8f, 2);
    frame();
    finger(SDL_FINGERUP, 0, 0.2f, 0.8f, 2);
    frame();
    EXPECT_THAT(lines, ElementsAre("click"));
    // The first finger has been held all along, so its own release still gives the second click.
    finger(SDL_FINGERUP, 0, 0.1f, 0.9f, 1);
    frame();
    EXPECT_THAT(lines, ElementsAre("click", "click"));
}

TEST_F(EventPumpTest, TouchesSdlMakesOfTheMouseAndFingersNeverSeenDownAreLeftOut) {
    mouse(SDL_MOUSEBUTTONDOWN, 40, 150);
    finger(SDL_FINGERDOWN, 0, 0.1f, 0.9f, SDL_MOUSE_TOUCHID);
    frame();
    mouse(SDL_MOUSEBUTTONUP, 40, 150);
    finger(SDL_FINGERUP, 0, 0.1f, 0.9f, SDL_MOUSE_TOUCHID);
    frame();
    EXPECT_THAT(lines, ElementsAre("click"));
    // Lifted over the button without having touched down in this window.
    finger(SDL_FINGERMOTION, 4, 0.1f, 0.9f);
    // No press came for finger 4, so its release has nothing to complete and the count stays at
    // one.
    finger(SDL_FINGERUP, 4, 0.1f, 0.9f);
    frame();
    EXPECT_THAT(lines, ElementsAre("click"));
}

TEST_F(EventPumpTest, EscapeAndTheAndroidBackKeyAreTheBackKeyWithoutRepeats) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_ESCAPE, 1);
    frame();
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_a);
    frame();
    key(SDL_KEYDOWN, SDLK_AC_BACK);
    frame();
    EXPECT_THAT(lines, ElementsAre("back down", "back up", "back down"));
}

TEST_F(EventPumpTest, WindowFocusIsTheAppsFocusAndClosingQuits) {
    // This frame must log nothing: the list below is exactly one blur and one focus.
    frame();
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    frame();
    EXPECT_THAT(lines, ElementsAre("blur", "focus"));
    EXPECT_FALSE(p.program().quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    frame();
    EXPECT_TRUE(p.program().quitRequested());
}

}  // namespace
}  // namespace zarvolt::program
