/*
 * Drives DesktopPermissions through its modes and checks three things: what isGranted says, which
 * boxes are asked for, and which focus changes the app would notice. A test builds the object with
 * make, whose box function records each request in asked and replies from the queue in answers,
 * then calls watchFocus so that each focus change on the shared host is noted together with the
 * camera state at that moment. Answers have to be queued before the request that uses them,
 * because the box function replies during request itself. One test passes the SDL box function
 * instead of the scripted one.
 */
#include "platform/desktop/desktop_permissions.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/desktop_app_host.h"
#include "platform/desktop/sdl_message_box.h"
#include "platform/fake/fake_log.h"
#include "tests/platform/desktop/no_display.h"

namespace zarvolt::platform {
namespace {

using Mode = DesktopPermissions::CameraMode;
constexpr std::string_view camera = DesktopPermissions::camera;

// What the app would see at each focus change: the new focus and whether the camera is held then.
struct FocusSeen {
    // Both values are sampled inside the focus handler, so a permission that changed only after
    // focus returned would show up as {true, false}.
    bool hasFocus;
    bool cameraGranted;
    bool operator==(const FocusSeen&) const = default;
};

class DesktopPermissionsTest : public ::testing::Test {
protected:
    // The box function captures the fixture, not the permissions object, so it stays valid when
    // the object is handed to the test. Modes that ask nobody can leave answers empty.
    DesktopPermissions make(Mode mode) {
        DesktopPermissions permissions(mode, host, log, [this](const MessageBoxRequest& request) {
            asked.push_back(request);
            // An unexpected box fails the test but still gets a reply, since calling front on an
            // empty deque is undefined behaviour. The reply has no button, which is the form of a
            // box that could not be shown.
            if (answers.empty()) {
                ADD_FAILURE() << "a box was shown that the test did not expect";
                return MessageBoxAnswer{std::nullopt, "unexpected"};
            }
            MessageBoxAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        });
        return permissions;
    }

    // The handler keeps a reference to permissions while host belongs to the fixture. Pass the
    // object the test holds on to, not a temporary, and cause no focus change after it is gone.
    void watchFocus(const DesktopPermissions& permissions) {
        host.addFocusHandler([this, &permissions](bool hasFocus) {
            seen.push_back({hasFocus, permissions.isGranted(camera)});
        });
    }

    DesktopAppHost host{"/data", {1280, 720}};
    FakeLog log;
    // Replies are used front first, one for each box; the number is the index into the request's
    // buttons, here 0 for Allow and 1 for Deny.
    std::deque<MessageBoxAnswer> answers;
    std::vector<MessageBoxRequest> asked;
    std::vector<FocusSeen> seen;
};

TEST_F(DesktopPermissionsTest, GrantedIsHeldFromTheStart) {
    DesktopPermissions permissions = make(Mode::Granted);
    watchFocus(permissions);
    EXPECT_TRUE(permissions.isGranted(camera));
    permissions.request(camera);
    // A request for a permission already held causes no focus change, so an app must not wait for
    // one.
    EXPECT_TRUE(seen.empty());
}

TEST_F(DesktopPermissionsTest, DeniedRefusesEachRequestAsADialogWould) {
    DesktopPermissions permissions = make(Mode::Denied);
    watchFocus(permissions);
    permissions.request(camera);
    permissions.request(camera);
    // Each refused request gives a pair, focus lost and then regained, so two requests give four
    // entries. The camera is not held in any of them, and no box is really asked for.
    EXPECT_EQ(seen, (std::vector<FocusSeen>{
                        {false, false}, {true, false}, {false, false}, {true, false}}));
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DesktopPermissionsTest, AllowIsKnownWhenTheFocusComesBack) {
    DesktopPermissions permissions = make(Mode::Ask);
    watchFocus(permissions);
    EXPECT_FALSE(permissions.isGranted(camera));

    answers.push_back({0, {}});
    permissions.request(camera);
    // The grant is already in place when focus returns: {false, false} as the box opens, {true,
    // true} as it closes. An app that checks the permission in its focus handler depends on this
    // order.
    EXPECT_EQ(seen, (std::vector<FocusSeen>{{false, false}, {true, true}}));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].buttons, (std::vector<std::string>{"Allow", "Deny"}));

    // Once allowed, the permission holds and nobody is asked again.
    permissions.request(camera);
    // The answer queue is empty by now, so a second box would also fail inside the box function.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(DesktopPermissionsTest, DenyIsAskedAgainNextTime) {
    DesktopPermissions permissions = make(Mode::Ask);
    watchFocus(permissions);
    // The first request takes button 1, a denial, and the second takes button 0, which allows. A
    // denial that was remembered would leave the second answer unused and asked at one entry.
    answers = {{1, {}}, {0, {}}};

    permissions.request(camera);
    EXPECT_EQ(seen, (std::vector<FocusSeen>{{false, false}, {true, false}}));
    permissions.request(camera);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(permissions.isGranted(camera));
}

TEST_F(DesktopPermissionsTest, WithoutADisplayTheRequestIsRefusedSilently) {
    DesktopPermissions permissions = make(Mode::Ask);
    watchFocus(permissions);
    // No button plus an error text is how the box function reports that nothing could be shown.
    // The text ends up in the parentheses of the log line.
    answers.push_back({std::nullopt, "No message system available"});

    permissions.request(camera);
    // No dialog appeared, so no focus pair is raised either; this differs from Denied mode, which
    // imitates a dialog.
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(permissions.isGranted(camera));
    EXPECT_EQ(log.lines(),
              (std::vector<FakeLog::Line>{{FakeLog::Level::Info,
                                           "Permissions: no dialog can be shown (No message system "
                                           "available); android.permission.CAMERA refused"}}));
}

TEST_F(DesktopPermissionsTest, UnknownPermissionsAreNeverHeld) {
    // Granted mode makes the check strict: even the mode that holds the camera from the start must
    // not extend to another permission name.
    DesktopPermissions permissions = make(Mode::Granted);
    watchFocus(permissions);
    EXPECT_FALSE(permissions.isGranted("android.permission.RECORD_AUDIO"));
    permissions.request("android.permission.RECORD_AUDIO");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(log.lines(), (std::vector<FakeLog::Line>{
                               {FakeLog::Level::Info,
                                "Permissions: android.permission.RECORD_AUDIO does not exist on "
                                "the desktop; refused without a dialog"}}));
}

TEST_F(DesktopPermissionsTest, SdlBoxWithoutADisplayRefusesWithOneLine) {
    // Declared before the permissions object and kept to the end of the test, so that it covers
    // the request below.
    const NoDisplay noDisplay;
    DesktopPermissions permissions(Mode::Ask, host, log, showSdlMessageBox);
    watchFocus(permissions);

    permissions.request(camera);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(permissions.isGranted(camera));
    ASSERT_EQ(log.lines().size(), 1u);
    // Only the start is compared, because the reason in the parentheses comes from the SDL box
    // function and its wording is left open.
    EXPECT_TRUE(log.lines()[0].text.starts_with("Permissions: no dialog can be shown ("))
        << log.lines()[0].text;
}

}  // namespace
}  // namespace zarvolt::platform
