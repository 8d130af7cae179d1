/*
 * Pins down when a component receives its moments as it is added, switched on and off, and
 * destroyed. Each recorder appends a "name:moment" line to the journal the fixture shares, and a
 * test runs frames through the harness and compares the journal line by line, so a missing, extra
 * or misplaced moment fails it. Create and enable run at once on an active object, while start,
 * update and destruction wait for a frame. Where a test clears the journal midway, the expected
 * list leaves out the setup moments before that point.
 */
#include "engine/core/component.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/moment_recorder.h"

namespace zarvolt::engine {
namespace {

using test::MomentRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ComponentTest = test::MomentTest;

TEST_F(ComponentTest, AddedToAnActiveObjectIsCreatedAndEnabledAtOnceAndStartsBeforeItsFirstUpdate) {
    h.add<MomentRecorder>("A", journal, "a");
    EXPECT_THAT(journal.lines, ElementsAre("a:create", "a:enable"));

    h.frames(2);
    EXPECT_THAT(journal.lines,
                ElementsAre("a:create", "a:enable", "a:start", "a:update", "a:update"));
}

TEST_F(ComponentTest, OnAnInactiveObjectWaitsForActivationAndIsCreatedOnlyOnce) {
    Object& object = h.object("A");
    object.setActive(false);
    // The object is inactive before the component arrives. On an active one, create and enable
    // would run inside this call.
    object.addComponent<MomentRecorder>(journal, "a");
    h.frames(1);
    EXPECT_THAT(journal.lines, IsEmpty());

    // The first activation brings create and enable, the later switches only disable and enable.
    // No frame runs in between, so no start or update appears.
    object.setActive(true);
    object.setActive(false);
    object.setActive(true);
    EXPECT_THAT(journal.lines, ElementsAre("a:create", "a:enable", "a:disable", "a:enable"));
}

TEST_F(ComponentTest, ADisabledComponentIsCreatedButNeitherEnabledNorStartedNorUpdated) {
    Object& object = h.object("A");
    object.setActive(false);
    auto& recorder = object.addComponent<MomentRecorder>(journal, "a");
    // Switched off while the object is still inactive, so the activation below finds it disabled.
    // Doing this after the activation would leave an enable and a disable in the journal.
    recorder.setEnabled(false);
    object.setActive(true);
    h.frames(1);
    EXPECT_THAT(journal.lines, ElementsAre("a:create"));

    recorder.setEnabled(true);
    h.frames(1);
    EXPECT_THAT(journal.lines, ElementsAre("a:create", "a:enable", "a:start", "a:update"));
}

TEST_F(ComponentTest, EnabledDuringAnUpdateStartsInTheNextFrameAndStartsOnlyOnce) {
    auto& trigger = h.add<MomentRecorder>("Trigger", journal, "trigger");
    auto& late = h.add<MomentRecorder>("Late", journal, "late");
    // No frame has run yet, so this component is created and switched off again without having
    // started.
    late.setEnabled(false);
    trigger.react = [&](const std::string& moment) {
        // The frame test makes this happen once. Frame 1 has already done its start work when
        // updates run, so the late component gets its enable at once but its start and first
        // update in frame 2.
        if (moment == "update" && h.engine().time().frameCount() == 1) {
            late.setEnabled(true);
        }
    };
    journal.clear();
    h.frames(2);
    // Switching off and on again between frames is recorded at once, yet frame 3 brings only an
    // update, because a component starts once in its life.
    late.setEnabled(false);
    late.setEnabled(true);
    h.frames(1);
    EXPECT_THAT(journal.lines,
                ElementsAre("trigger:start", "trigger:update", "late:enable",  // frame 1
                            "late:start", "trigger:update", "late:update",     // frame 2
                            "late:disable", "late:enable",                     // between frames
                            "trigger:update", "late:update"));                 // frame 3
}

TEST_F(ComponentTest, FocusChangesReachEnabledComponentsInTheNextFrame) {
    h.add<MomentRecorder>("On", journal, "on");
    h.add<MomentRecorder>("Off", journal, "off").setEnabled(false);
    journal.clear();

    // Changes are queued one by one rather than reduced to the final state: losing and regaining
    // focus yields both blur and focus. They arrive even before the component's own start, and the
    // disabled one hears nothing.
    h.engine().input().feedFocus(false);
    h.engine().input().feedFocus(false);  // no change, no delivery
    h.engine().input().feedFocus(true);
    EXPECT_THAT(journal.lines, IsEmpty());
    h.frames(1);
    EXPECT_THAT(journal.lines, ElementsAre("on:blur", "on:focus", "on:start", "on:update"));
}

TEST_F(ComponentTest, DestroyTakesEffectAtTheEndOfTheFrameWithDisableBeforeDestroy) {
    auto& doomed = h.add<MomentRecorder>("Doomed", journal, "doomed");
    Object& child = doomed.object().createChild("Child");
    child.addComponent<MomentRecorder>(journal, "child");
    Ref<Object> objectRef(doomed.object());
    Ref<Component> childRef(child.component(0));
    // The request comes from the component's own update, yet the child still gets its update in
    // the same frame, and the object is still alive when the timers run after it.
    doomed.react = [&](const std::string& moment) {
        if (moment == "update") {
            h.engine().destroy(doomed.object());
        }
    };
    bool aliveInTimerPass = false;
    h.engine().scheduler().after(0, [&] { aliveInTimerPass = objectRef.alive(); });
    journal.clear();

    h.frames(1);
    EXPECT_TRUE(aliveInTimerPass);
    EXPECT_FALSE(objectRef.alive());
    EXPECT_FALSE(childRef.alive());
    EXPECT_EQ(h.scene().rootCount(), 0u);
    // Disable goes through the whole hierarchy before the first destroy, so an object being
    // destroyed can still reach its children.
    EXPECT_THAT(journal.lines,
                ElementsAre("doomed:start", "child:start", "doomed:update", "child:update",
                            "doomed:disable", "child:disable", "doomed:destroy", "child:destroy"));
}

TEST_F(ComponentTest, DestroyAfterADelayWaitsForTheGameTime) {
    auto& doomed = h.add<MomentRecorder>("Doomed", journal, "doomed");
    Ref<MomentRecorder> ref(doomed);
    h.engine().destroy(doomed.object(), 0.1);
    // Game time stands at about 0.05 here, short of the 0.1 delay; the next advance takes it to
    // about 0.2, past the due time.
    h.advance(0.05);
    EXPECT_TRUE(ref.alive());
    h.advance(0.15);
    EXPECT_FALSE(ref.alive());
}

TEST_F(ComponentTest, DestroyingOneComponentLeavesItsObject) {
    Object& object = h.object("A");
    Ref<Component> first(object.addComponent<MomentRecorder>(journal, "first"));
    object.addComponent<MomentRecorder>(journal, "second");
    // Passing the component instead of its object removes just that one. It still starts and
    // updates in the frame, since the removal comes at the end.
    h.engine().destroy(*first);
    journal.clear();
    h.frames(1);
    EXPECT_FALSE(first.alive());
    EXPECT_EQ(object.componentCount(), 1u);
    EXPECT_THAT(journal.lines, ElementsAre("first:start", "second:start", "first:update",
                                           "second:update", "first:disable", "first:destroy"));
}

TEST_F(ComponentTest, AComponentThatWasNeverCreatedGetsNoDestroyMoment) {
    Object& object = h.object("Never");
    // The object is never active, so the component never gets create, and therefore neither
    // disable nor destroy.
    object.setActive(false);
    object.addComponent<MomentRecorder>(journal, "never");
    h.engine().destroy(object);
    h.frames(1);
    EXPECT_THAT(journal.lines, IsEmpty());
}

TEST_F(ComponentTest, WhenDestroyedActionsRunAfterOnDestroy) {
    auto& recorder = h.add<MomentRecorder>("A", journal, "a");
    // The action writes to the same journal as the recorder, which is what makes their order
    // visible: the component's own destroy moment comes first.
    recorder.whenDestroyed([&] { journal.lines.push_back("tied:end"); });
    journal.clear();
    h.engine().destroy(recorder.object());
    h.frames(1);
    EXPECT_THAT(journal.lines,
                ElementsAre("a:start", "a:update", "a:disable", "a:destroy", "tied:end"));
}

}  // namespace
}  // namespace zarvolt::engine
