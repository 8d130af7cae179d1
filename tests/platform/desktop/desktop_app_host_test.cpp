/*
 * Checks the state a desktop program hands to the app through its host: data path, screen size,
 * quit and wake requests, and focus with its handlers.
 */
#include "platform/desktop/desktop_app_host.h"

#include <gtest/gtest.h>

#include <vector>

namespace zarvolt::platform {
namespace {

TEST(DesktopAppHost, KeepsWhatTheProgramGivesIt) {
    // Both trailing slashes are dropped from the path.
    DesktopAppHost host("/home/user/.local/share/zarvolt//", {1280, 720});
    EXPECT_EQ(host.persistentDataPath(), "/home/user/.local/share/zarvolt");
    EXPECT_EQ(host.screenSize(), glm::ivec2(1280, 720));
    host.setScreenSize({800, 600});
    EXPECT_EQ(host.screenSize(), glm::ivec2(800, 600));

    EXPECT_FALSE(host.quitRequested());
    host.quit();
    EXPECT_TRUE(host.quitRequested());

    host.keepScreenAwake();
    EXPECT_TRUE(host.screenKeptAwake());
}

TEST(DesktopAppHost, RaisesOnlyRealFocusChanges) {
    DesktopAppHost host("/data", {1280, 720});
    std::vector<bool> seen;
    const HandlerId id = host.addFocusHandler([&](bool hasFocus) { seen.push_back(hasFocus); });

    // A new host already has focus, so this call changes nothing and raises nothing; the same goes
    // for the second false below.
    host.setFocus(true);
    host.setFocus(false);
    host.setFocus(false);
    host.setFocus(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    host.removeFocusHandler(id);
    host.setFocus(false);
    // The handler is gone, yet the host's own focus state still follows the call.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FALSE(host.hasFocus());
}

}  // namespace
}  // namespace zarvolt::platform
