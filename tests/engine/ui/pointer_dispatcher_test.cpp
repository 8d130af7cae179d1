/*
 * Feeds pointer and focus events into the engine's input, runs frames and checks which objects
 * heard them and in what order. Most tests build images carrying a journal component above a
 * full-size element named "below"; each journal appends to one shared list, so that list shows
 * both the taker and the sequence across objects. Events wait in the input until a frame runs,
 * which lets a test spread them over frames or pack several into one. Buttons, triggers, panels,
 * hit filters and alpha thresholds are then added to change who takes the pointer.
 */
#include "engine/ui/pointer_dispatcher.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/pointer_trigger.h"
#include "tests/support/engine_harness.h"
#include "tests/support/pixel_probe.h"
#include "tests/support/ui_scene.h"

namespace zarvolt::engine {
namespace {

using test::uiElement;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes "name:press", "name:release", "name:click" as the pointer reaches its object.
class PointerJournal : public Component,
                       public PointerPressHandler,
                       public PointerReleaseHandler,
                       public PointerClickHandler {
public:
    // The list is held by reference, so journals on different objects write into the same one and
    // their relative order is kept.
    PointerJournal(std::vector<std::string>& lines, std::string name)
        : m_lines(lines), m_name(std::move(name)) {}
    void onPointerPress(const PointerEventData&) override { m_lines.push_back(m_name + ":press"); }
    void onPointerRelease(const PointerEventData&) override {
        m_lines.push_back(m_name + ":release");
    }
    void onPointerClick(const PointerEventData&) override { m_lines.push_back(m_name + ":click"); }

private:
    std::vector<std::string>& m_lines;
    std::string m_name;
};

class PointerDispatchTest : public testing::Test {
protected:
    // The element "below" spans the whole canvas, so whatever lets a pointer through shows up as
    // "below:" lines instead of as silence. An empty list therefore means that something took the
    // pointer without a handler hearing it.
    PointerDispatchTest() {
        canvas.addComponent<Canvas>();
        below.addComponent<Image>();
        below.addComponent<PointerJournal>(lines, "below");
    }

    // An image that writes to the journal, at a canvas rectangle under `parent`.
    Object& target(Object& parent, const std::string& name, RectF rect) {
        Object& object = uiElement(parent, name, rect);
        object.addComponent<Image>();
        object.addComponent<PointerJournal>(lines, name);
        return object;
    }

    // Uses pointer 0 and runs a frame for each event. Tests that need another pointer, or several
    // events within one frame, call feedPointer themselves.
    void feed(PointerEvent::Kind kind, glm::vec2 at) {
        h.engine().input().feedPointer({kind, at, 0});
        h.frames(1);
    }
    void tap(glm::vec2 at) {
        feed(PointerEvent::Kind::Press, at);
        feed(PointerEvent::Kind::Release, at);
    }

    // The order of these members matters: `canvas` is initialised from `h` and `below` from
    // `canvas`, so the harness has to come first.
    test::EngineHarness h;
    std::vector<std::string> lines;
    Object& canvas = h.object("Canvas");
    Object& below = uiElement(canvas, "below", {0, 0, 1280, 720});
};

TEST_F(PointerDispatchTest, TheTopmostElementTakesPressReleaseAndClick) {
    target(canvas, "back", {100, 100, 200, 200});
    target(canvas, "front", {150, 150, 200, 200});
    // (200, 200) lies in both rectangles and the later sibling wins. (120, 120) further down lies
    // only in "back", since "front" begins at 150.
    tap({200, 200});
    EXPECT_THAT(lines, ElementsAre("front:press", "front:release", "front:click"));

    lines.clear();
    tap({120, 120});
    EXPECT_THAT(lines, ElementsAre("back:press", "back:release", "back:click"));
}

TEST_F(PointerDispatchTest, AChildWithoutHandlersPassesTheEventToTheNearestParentThatHasOne) {
    Object& button = target(canvas, "button", {100, 100, 200, 200});
    // The icon's rectangle is relative to the button, so on the canvas it covers 150 to 170 both
    // ways and the tap at (160, 160) lands on it.
    Object& icon = uiElement(button, "icon", {50, 50, 20, 20});
    icon.addComponent<Image>();
    tap({160, 160});
    EXPECT_THAT(lines, ElementsAre("button:press", "button:release", "button:click"));
}

// The front element sits in a panel over `below`; each case changes one thing about it.
struct PanelCase {
    const char* what;
    // Applied once the panel and the front element are complete, just before the tap.
    std::function<void(Panel&, Object& front)> change;
    std::vector<std::string> expected;
};

TEST_F(PointerDispatchTest, PanelsAndGraphicsDecideWhoTakesThePointer) {
    const std::vector<std::string> front{"front:press", "front:release", "front:click"};
    const std::vector<std::string> beneath{"below:press", "below:release", "below:click"};
    // A panel that is not interactable still covers what lies under it, hence the empty
    // expectation: neither "front" nor "below" hears the tap. One that does not block lets the tap
    // fall through to "below". Alpha plays no part in this, as the invisible panel shows.
    const PanelCase cases[] = {
        {"as built", [](Panel&, Object&) {}, front},
        {"not interactable", [](Panel& p, Object&) { p.setInteractable(false); }, {}},
        {"not blocking", [](Panel& p, Object&) { p.setBlocksPointer(false); }, beneath},
        {"invisible but blocking", [](Panel& p, Object&) { p.setAlpha(0); }, front},
        {"disabled, so its flags count for nothing",
         [](Panel& p, Object&) {
             p.setInteractable(false);
             p.setEnabled(false);
         },
         front},
        {"front no raycast target",
         [](Panel&, Object& f) { f.getComponent<Image>()->raycastTarget = false; }, beneath},
        {"front inactive", [](Panel&, Object& f) { f.setActive(false); }, beneath},
        {"front's graphic disabled",
         [](Panel&, Object& f) { f.getComponent<Image>()->setEnabled(false); }, beneath},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.what);
        Object& group = uiElement(canvas, "group", {0, 0, 1280, 720});
        Panel& panel = group.addComponent<Panel>();
        Object& front = target(group, "front", {100, 100, 200, 200});
        c.change(panel, front);
        lines.clear();
        tap({150, 150});
        EXPECT_EQ(lines, c.expected);
        // Each case builds its own group; the old one has to be gone before the next, or it would
        // still lie over "below" and could take the tap.
        h.engine().destroy(group);
        h.frames(1);
    }
}

TEST_F(PointerDispatchTest, NestedPanelsAndTheirFlags) {
    Object& outer = uiElement(canvas, "outer", {0, 0, 1280, 720});
    Panel& outerPanel = outer.addComponent<Panel>();
    Object& inner = uiElement(outer, "inner", {0, 0, 1280, 720});
    inner.addComponent<Panel>().setAlpha(0.5f);
    target(inner, "front", {100, 100, 200, 200});
    outerPanel.setAlpha(0.5f);
    outerPanel.setBlocksPointer(false);
    // Alpha multiplies down the nesting, 0.5 * 0.5 = 0.25, while the outer panel's refusal to
    // block holds for the inner one too, although the inner panel's own flag was left as built.
    EXPECT_EQ(Panel::stateOf(*inner.findChild("front")), (PanelState{0.25f, true, false}));

    tap({150, 150});
    EXPECT_THAT(lines, ElementsAre("below:press", "below:release", "below:click"));
}

TEST_F(PointerDispatchTest, APressMovedOffBeforeReleaseIsNoClickButItsReleaseIsStillHeard) {
    target(canvas, "fire", {100, 100, 200, 200});
    feed(PointerEvent::Kind::Press, {150, 150});
    feed(PointerEvent::Kind::Move, {600, 600});
    // The release goes to the element that took the press, not to the one now under the pointer,
    // so "below" hears nothing although (600, 600) is inside it.
    feed(PointerEvent::Kind::Release, {600, 600});
    EXPECT_THAT(lines, ElementsAre("fire:press", "fire:release"));
}

TEST_F(PointerDispatchTest, AReleaseWithoutItsPressReachesNobody) {
    target(canvas, "fire", {100, 100, 200, 200});
    feed(PointerEvent::Kind::Release, {150, 150});
    EXPECT_THAT(lines, IsEmpty());
}

// A press on the fire control, then one elsewhere by the same pointer (its release lost) and that
// one's release, once left the rifle firing until the next tap on fire.
TEST_F(PointerDispatchTest, ASecondPressOfTheSamePointerLetsGoOfTheFirstElementWithoutAClick) {
    target(canvas, "fire", {100, 100, 200, 200});
    target(canvas, "other", {600, 100, 200, 200});
    // The second press makes "fire" hear its release before "other" hears its press, and no click
    // follows because the pointer was not released on it. Pressing "fire" twice in a row does the
    // same on a single element: press, release, press, and it ends the test still held.
    feed(PointerEvent::Kind::Press, {150, 150});
    feed(PointerEvent::Kind::Press, {650, 150});
    feed(PointerEvent::Kind::Release, {650, 150});
    feed(PointerEvent::Kind::Press, {150, 150});
    feed(PointerEvent::Kind::Press, {150, 150});
    EXPECT_THAT(lines, ElementsAre("fire:press", "fire:release", "other:press", "other:release",
                                   "other:click", "fire:press", "fire:release", "fire:press"));
}

TEST_F(PointerDispatchTest, AnotherPointersPressLeavesAHeldElementHeld) {
    target(canvas, "fire", {100, 100, 200, 200});
    target(canvas, "other", {600, 100, 200, 200});
    Input& input = h.engine().input();
    // Held elements are tracked by pointer: pointer 2 presses and clicks "other" while pointer 1
    // holds "fire", which must hear no release.
    input.feedPointer({PointerEvent::Kind::Press, {150, 150}, 1});
    input.feedPointer({PointerEvent::Kind::Press, {650, 150}, 2});
    input.feedPointer({PointerEvent::Kind::Release, {650, 150}, 2});
    h.frames(1);
    EXPECT_THAT(lines, ElementsAre("fire:press", "other:press", "other:release", "other:click"));
}

TEST_F(PointerDispatchTest, LosingTheFocusLetsGoOfEveryHeldElementWithoutAClick) {
    struct Case {
        const char* what;
        std::vector<bool> focus;
    };
    // Both cases expect the same lines. Focus that returns before the frame runs must not cancel
    // the loss, or a release missed in between would leave an element held.
    const Case cases[] = {
        {"lost", {false}},
        {"lost and back within a frame", {false, true}},
    };
    target(canvas, "fire", {100, 100, 200, 200});
    target(canvas, "aim", {600, 100, 200, 200});
    Input& input = h.engine().input();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        input.feedPointer({PointerEvent::Kind::Press, {150, 150}, 1});
        input.feedPointer({PointerEvent::Kind::Press, {650, 150}, 2});
        h.frames(1);
        for (bool focus : c.focus) {
            input.feedFocus(focus);
        }
        h.frames(1);
        EXPECT_THAT(lines, ElementsAre("fire:press", "aim:press", "fire:release", "aim:release"));

        // Focus comes back first, so it is not the missing focus that silences the late release:
        // nothing is held by pointer 1 any more. This also leaves the input focused for the next
        // case.
        input.feedFocus(true);
        input.feedPointer({PointerEvent::Kind::Release, {150, 150}, 1});
        h.frames(1);
        EXPECT_EQ(lines.size(), 4u) << "the late release reaches nobody";
    }
}

TEST_F(PointerDispatchTest, EventsFedForOneFrameAreDispatchedInOrder) {
    target(canvas, "a", {0, 0, 100, 100});
    target(canvas, "b", {200, 0, 100, 100});
    Input& input = h.engine().input();
    // The two pointers are interleaved on purpose. Handling all events of one pointer before the
    // other's would put "a:release" ahead of "b:press" and fail.
    input.feedPointer({PointerEvent::Kind::Press, {50, 50}, 0});
    input.feedPointer({PointerEvent::Kind::Press, {250, 50}, 1});
    input.feedPointer({PointerEvent::Kind::Release, {50, 50}, 0});
    input.feedPointer({PointerEvent::Kind::Release, {250, 50}, 1});
    h.frames(1);
    EXPECT_THAT(lines,
                ElementsAre("a:press", "b:press", "a:release", "a:click", "b:release", "b:click"));
}

TEST_F(PointerDispatchTest, AButtonClicksOnlyWhileInteractableAndTakesThePointerEitherWay) {
    Object& object = uiElement(canvas, "button", {100, 100, 200, 200});
    object.addComponent<Image>();
    Button& button = object.addComponent<Button>();
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    tap({150, 150});
    EXPECT_EQ(clicks, 1);

    // The button carries no journal and "below" does, so an empty list proves that a button which
    // no longer clicks still keeps the tap from what is beneath.
    button.interactable = false;
    tap({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(lines, IsEmpty()) << "the button still covers what lies beneath";
}

TEST_F(PointerDispatchTest, AButtonTintsItsGraphicByState) {
    Object& object = uiElement(canvas, "button", {100, 100, 200, 200});
    Image& image = object.addComponent<Image>();
    Button& button = object.addComponent<Button>();
    h.frames(1);
    EXPECT_EQ(image.stateTint(), button.normalColor);
    feed(PointerEvent::Kind::Press, {150, 150});
    EXPECT_EQ(image.stateTint(), button.pressedColor);
    feed(PointerEvent::Kind::Release, {150, 150});
    EXPECT_EQ(image.stateTint(), button.normalColor);
    // The button's own flag stays untouched here; a panel on the same object is enough to disable
    // it, and the tint follows in the next frame.
    object.addComponent<Panel>().setInteractable(false);
    h.frames(1);
    EXPECT_EQ(image.stateTint(), button.disabledColor);
}

TEST_F(PointerDispatchTest, TriggersHearPressAndReleaseForAControlHeldDown) {
    Object& object = uiElement(canvas, "fire", {100, 100, 200, 200});
    object.addComponent<Image>();
    PointerTrigger& trigger = object.addComponent<PointerTrigger>();
    std::vector<std::string> calls;
    trigger.onPress.addListener([&] { calls.push_back("btnDownShot"); });
    trigger.onRelease.addListener([&] { calls.push_back("btnUpShot"); });
    feed(PointerEvent::Kind::Press, {150, 150});
    // Holding for three more frames must not repeat onPress. The release at x = 900 is far outside
    // the control, which ends at 300, and has to reach it all the same.
    h.frames(3);
    feed(PointerEvent::Kind::Release, {900, 150});
    EXPECT_THAT(calls, ElementsAre("btnDownShot", "btnUpShot"));
}

// Lets the pointer through on the left half of its object's rectangle.
class RightHalfFilter : public Component, public HitTestFilter {
public:
    // The limit of 100 fits the 200 wide button it is used on. A tap at canvas x = 150 is 50 from
    // the button's left edge and is turned away; one at 250 is 150 from it and passes.
    bool isRaycastLocationValid(glm::vec2 sp) override {
        return object().rectTransform()->screenPointToLocalPoint(sp)->x >= 100;
    }
};

TEST_F(PointerDispatchTest, AFilterOnAParentNarrowsItsChildrenToo) {
    Object& button = target(canvas, "button", {100, 100, 200, 200});
    // With the button's own image out of the hit test, only the icon can be hit. The filter sits
    // on the button, so a tap stopped there shows that parents' filters count for a child; a tap
    // that passes climbs from the icon to the button's journal.
    button.getComponent<Image>()->raycastTarget = false;
    button.addComponent<RightHalfFilter>();
    uiElement(button, "icon", {0, 0, 200, 200}).addComponent<Image>();
    tap({150, 150});
    EXPECT_THAT(lines, ElementsAre("below:press", "below:release", "below:click"));
    lines.clear();
    tap({250, 150});
    EXPECT_THAT(lines, ElementsAre("button:press", "button:release", "button:click"));
}

// A 4 x 4 picture: opaque on its right half, alpha 1/255 in the top-left quarter, 0 in the
// bottom-left quarter.
platform::PixelImage shapedPicture() {
    platform::PixelImage picture = test::filledImage(4, 4, {255, 255, 255, 255});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 2; ++x) {
            // Four bytes a pixel, alpha last, rows from the top: the pixel at x = 1, y = 2 has its
            // alpha at (2 * 4 + 1) * 4 + 3 = 39 and gets 0.
            picture.rgba[(y * 4 + x) * 4 + 3] = y < 2 ? 1 : 0;
        }
    }
    return picture;
}

TEST_F(PointerDispatchTest, AnAlphaThresholdLetsThePointerThroughTransparentPixels) {
    Object& shaped = target(canvas, "shaped", {100, 100, 40, 40});
    Image& image = *shaped.getComponent<Image>();
    image.sprite = test::spriteOf(shapedPicture());
    // Exactly the alpha of the top-left quarter, so that quarter must count as hit: the threshold
    // itself is included. The element is 40 wide for 4 pixels, 10 units each, and canvas y grows
    // upwards, so (105, 135) falls in the top-left quarter and (105, 105) in the fully transparent
    // bottom-left one.
    image.alphaHitTestMinimumThreshold = 1.0f / 255.0f;
    struct Probe {
        glm::vec2 at;
        const char* taker;
    };
    for (const Probe& probe :
         {Probe{{130, 110}, "shaped"}, Probe{{105, 105}, "below"}, Probe{{105, 135}, "shaped"}}) {
        lines.clear();
        tap(probe.at);
        EXPECT_EQ(lines.front(), std::string(probe.taker) + ":press")
            << probe.at.x << ", " << probe.at.y;
    }

    // Now 1/255 is below the threshold, and the point that "shaped" took before goes to "below".
    image.alphaHitTestMinimumThreshold = 0.5f;
    lines.clear();
    tap({105, 135});
    EXPECT_EQ(lines.front(), "below:press");
}

TEST_F(PointerDispatchTest, AnUnreadableSpriteMakesTheWholeRectangleCountAndIsLoggedOnce) {
    Object& shaped = target(canvas, "shaped", {100, 100, 40, 40});
    Image& image = *shaped.getComponent<Image>();
    image.sprite = test::spriteOf(shapedPicture());
    image.sprite->texture->setReadable(false);
    image.alphaHitTestMinimumThreshold = 0.5f;
    // This point is fully transparent in the picture, so "shaped" can only take it if the alpha is
    // not consulted. The second tap is there to show that the log still holds a single line.
    tap({105, 105});
    tap({105, 105});
    EXPECT_THAT(lines, ElementsAre("shaped:press", "shaped:release", "shaped:click", "shaped:press",
                                   "shaped:release", "shaped:click"));
    EXPECT_EQ(h.log().lines().size(), 1u);
}

}  // namespace
}  // namespace zarvolt::engine
