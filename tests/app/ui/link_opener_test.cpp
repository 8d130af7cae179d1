/*
 * Checks that a tap on a link inside rich text opens the link's id as a URL, and that a tap on
 * anything else opens nothing. The fixture lays out one unwrapped line, pointOver sweeps it for a
 * canvas point on the wanted link, and tap feeds a press and a release there through the engine's
 * input.
 */
#include "app/ui/link_opener.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rich_text.h"
#include "tests/support/engine_harness.h"
#include "tests/support/ui_scene.h"

namespace zarvolt::app {
namespace {

using test::uiElement;

struct LinkOpenerTest : ::testing::Test {
    LinkOpenerTest() {
        canvas.addComponent<engine::Canvas>();
        text.text = "Read <link=https://zarvolt.app/privacy-policy>the policy</link> now";
        text.fontSize = 30;
        text.wrap = false;
        body.addComponent<LinkOpener>();
        h.frames(1);
    }

    void tap(glm::vec2 at) {
        h.engine().input().feedPointer({engine::PointerEvent::Kind::Press, at, 0});
        // Press and release each get a frame of their own, so the engine sees them one after the
        // other.
        h.frames(1);
        h.engine().input().feedPointer({engine::PointerEvent::Kind::Release, at, 0});
        h.frames(1);
    }

    // A canvas point over the n-th link, or over plain text for -1, found by sweeping the line.
    glm::vec2 pointOver(int link) {
        // The body covers x from 100 to 1100 and y from 100 to 140, so y = 120 is its middle
        // height.
        for (float x = 101; x < 1100; x += 2) {
            if (text.findLinkAt({x, 120}) == link) {
                return {x, 120};
            }
        }
        // ADD_FAILURE does not leave the function, so a point must still be returned; (0, 0) lies
        // outside the body.
        ADD_FAILURE() << "no point over " << link;
        return {0, 0};
    }

    test::EngineHarness h;
    engine::Object& canvas = h.object("Canvas");
    engine::Object& body = uiElement(canvas, "Body", {100, 100, 1000, 40});
    engine::RichText& text = body.addComponent<engine::RichText>();
};

TEST_F(LinkOpenerTest, AClickOnALinkOpensExactlyItsId) {
    tap(pointOver(0));
    EXPECT_EQ(h.urls().opened(), std::vector<std::string>{"https://zarvolt.app/privacy-policy"});
}

TEST_F(LinkOpenerTest, AClickOnPlainTextOpensNothing) {
    tap(pointOver(-1));
    tap({1090, 120});
    EXPECT_TRUE(h.urls().opened().empty());
}

}  // namespace
}  // namespace zarvolt::app
