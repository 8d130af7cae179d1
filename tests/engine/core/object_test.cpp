/*
 * Checks the object tree: how activity passes down it, how objects and components are found in it,
 * and what moving an object to another parent does. An object counts as active only if it and its
 * whole chain of parents are switched on, and that combined state decides which components are
 * enabled and which searches find them. Recorders show the moments that a change higher up causes
 * further down.
 */
#include "engine/core/object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/moment_recorder.h"

namespace zarvolt::engine {
namespace {

using test::MomentRecorder;
using ::testing::ElementsAre;

// Two empty types, so that a lookup can tell them apart by type alone.
struct Marker : Component {};
struct OtherMarker : Component {};

using ObjectTest = test::MomentTest;

TEST_F(ObjectTest, ActiveInHierarchyFollowsEveryParent) {
    Object& root = h.object("Root");
    Object& middle = root.createChild("Middle");
    Object& leaf = middle.createChild("Leaf");
    leaf.addComponent<MomentRecorder>(journal, "leaf");

    root.setActive(false);
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(leaf.activeInHierarchy());
    // The leaf is already inactive through the root, so this switch records nothing. That is why
    // the journal holds a single disable.
    middle.setActive(false);
    root.setActive(true);  // middle still holds the leaf back
    EXPECT_FALSE(leaf.activeInHierarchy());
    middle.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    EXPECT_THAT(journal.lines,
                ElementsAre("leaf:create", "leaf:enable", "leaf:disable", "leaf:enable"));
}

TEST_F(ObjectTest, FindsChildrenByPathAndComponentsInChildrenInactiveOnlyOnRequest) {
    Object& canvas = h.object("Canvas");
    Object& game = canvas.createChild("Game");
    Object& ammo = game.createChild("Ammo");
    ammo.addComponent<Marker>();
    // This makes the ammo object inactive through its parent while its own flag stays on. Path
    // lookups still find it; component searches skip it unless they are passed true.
    game.setActive(false);

    EXPECT_EQ(canvas.findChild("Game/Ammo"), &ammo);
    EXPECT_EQ(canvas.findChild("Game/Missing"), nullptr);
    EXPECT_EQ(h.scene().findObject("/Canvas/Game/Ammo"), &ammo);
    EXPECT_EQ(canvas.getComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(canvas.getComponentInChildren<Marker>(true), ammo.getComponent<Marker>());
    EXPECT_EQ(ammo.getComponent<OtherMarker>(), nullptr);
    EXPECT_EQ(h.engine().findComponent<Marker>(), nullptr);
    EXPECT_EQ(h.engine().findComponent<Marker>(true), ammo.getComponent<Marker>());
}

TEST_F(ObjectTest, FindComponentSearchesTheKeptSceneToo) {
    auto& kept = h.add<Marker>("Kept");
    // The object now belongs to the kept scene instead of the active one. The list with exactly
    // one entry also shows that it is not reported twice.
    h.engine().scenes().keepAcrossLoads(kept.object());
    EXPECT_EQ(h.engine().findComponent<Marker>(), &kept);
    EXPECT_THAT(h.engine().findComponents<Marker>(), ElementsAre(&kept));
}

TEST_F(ObjectTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    Object& hidden = h.object("Hidden");
    hidden.setActive(false);
    Object& mover = h.object("Mover");
    mover.addComponent<MomentRecorder>(journal, "mover");
    // Moving under an inactive parent acts like a deactivation, and moving back out like an
    // activation: disable and enable run at once, without a second create.
    mover.setParent(&hidden);
    mover.setParent(nullptr);
    EXPECT_EQ(mover.parent(), nullptr);
    EXPECT_EQ(h.scene().rootCount(), 2u);
    EXPECT_THAT(journal.lines,
                ElementsAre("mover:create", "mover:enable", "mover:disable", "mover:enable"));
}

TEST_F(ObjectTest, ReparentingKeepsTheWorldPlacementOrTheLocalOneOnRequest) {
    Object& parent = h.object("Parent");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    parent.transform().setLocalScale(glm::vec3(2));
    Object& mover = h.object("Mover");
    mover.transform().setLocalPosition({10, 2, 0});

    // By default the local values are recomputed to keep the world placement. The mover lies (0,
    // 2, 0) from the parent; undoing the 90 degree turn gives (2, 0, 0), and dividing by the scale
    // of 2 gives (1, 0, 0). The world scale of 1 becomes 0.5 in the same way.
    mover.setParent(&parent);
    const glm::vec3 world = mover.transform().position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    EXPECT_NEAR(mover.transform().localPosition().x, 1, 1e-5);  // 2 up = 1 along the parent's x
    EXPECT_NEAR(mover.transform().localScale().x, 0.5f, 1e-6);
    EXPECT_NEAR(mover.transform().right().x, 1, 1e-5);

    // With false the local position of (1, 0, 0) stays as it is, so without a parent the object
    // lands at world x = 1 instead of 10.
    mover.setParent(nullptr, false);
    EXPECT_NEAR(mover.transform().position().x, 1, 1e-5);
}

TEST_F(ObjectTest, AnObjectCannotBecomeItsOwnDescendant) {
    Object& parent = h.object("Parent");
    Object& child = parent.createChild("Child");
#ifdef NDEBUG
    // A release build logs the broken contract and leaves the tree unchanged, whereas a build with
    // assertions stops. A cycle would leave both objects without a root above them.
    parent.setParent(&child);
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_TRUE(h.log().contains("contract broken: Object::setParent: 'Parent' cannot move there"));
#else
    EXPECT_DEATH(parent.setParent(&child), "cannot move there");
#endif
}

}  // namespace
}  // namespace zarvolt::engine
