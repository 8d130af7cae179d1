/*
 * Requests a permission on the fake and watches the app's focus, which a dialog takes away and its
 * answer gives back. The fixture writes each focus change and the grant state at that moment into
 * one string, so the order of events can be compared at once.
 */
#include "platform/fake/fake_permissions.h"

#include <gtest/gtest.h>

#include <string>

namespace zarvolt::platform {
namespace {

constexpr std::string_view camera = "android.permission.CAMERA";

struct Fixture {
    Fixture() {
        host.addFocusHandler([this](bool hasFocus) {
            focus += hasFocus ? "+" : "-";
            focus += permissions.isGranted(camera) ? "g" : "r";
        });
    }
    // The host comes first because permissions is built from it.
    FakeAppHost host;
    FakePermissions permissions{host};
    std::string focus;
};

// Each focus event is followed by the grant state seen from inside the handler: the grant must be
// in place by the time the focus comes back.
TEST(FakePermissions, ScriptedAnswersArriveThroughFocusLossAndGain) {
    struct Case {
        FakePermissions::Answer answer;
        std::string focus;
        bool granted;
    };
    // For Grant, the loss is seen while still refused, "-r", and the return once granted, "+g".
    // RefuseWithoutDialog never touches the focus, and Hold loses it without a return.
    const Case cases[] = {
        {FakePermissions::Answer::Grant, "-r+g", true},
        {FakePermissions::Answer::Refuse, "-r+r", false},
        {FakePermissions::Answer::RefuseWithoutDialog, "", false},
        {FakePermissions::Answer::Hold, "-r", false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.permissions.scriptAnswer(camera, c.answer);
        f.permissions.request(camera);
        EXPECT_EQ(f.focus, c.focus) << static_cast<int>(c.answer);
        EXPECT_EQ(f.permissions.isGranted(camera), c.granted);
    }
}

TEST(FakePermissions, AHeldDialogIsAnsweredByTheTest) {
    Fixture f;
    // No answer is scripted, so the dialog stays up until answer() is called.
    f.permissions.request(camera);
    EXPECT_EQ(f.permissions.dialogShown(), std::string(camera));
    EXPECT_FALSE(f.host.hasFocus());

    f.permissions.answer(true);

    EXPECT_EQ(f.focus, "-r+g");
    EXPECT_FALSE(f.permissions.dialogShown());
    EXPECT_TRUE(f.host.hasFocus());
}

}  // namespace
}  // namespace zarvolt::platform
