#include "engine/core/ref.h"

#include <gtest/gtest.h>

#include "tests/support/engine_harness.h"

namespace zarvolt::engine {
namespace {

using test::EngineHarness;

struct Counter : Component {
    int count = 0;
};

TEST(Ref, EveryReferenceIntoADestroyedHierarchyTurnsDead) {
    EngineHarness h;
    auto& counter = h.add<Counter>("Root");
    Object& child = counter.object().createChild("Child");
    auto& childCounter = child.addComponent<Counter>();
    Ref<Object> root(counter.object());
    Ref<Counter> counterRef(counter);
    Ref<Component> asBase = counterRef;
    Ref<Object> childRef(child);
    Ref<Counter> childCounterRef(childCounter);
    Ref<Counter> copy = childCounterRef;

    // Only the root is named here, yet the references to its components, its child and the child's
    // component die with it.
    h.engine().destroy(counter.object());
    EXPECT_TRUE(root.alive()) << "destruction waits for the end of the frame";
    h.frames(1);
    for (bool alive : {root.alive(), counterRef.alive(), asBase.alive(), childRef.alive(),
                       childCounterRef.alive(), copy.alive()}) {
        EXPECT_FALSE(alive);
    }
    EXPECT_EQ(counterRef.get(), nullptr);
    EXPECT_TRUE(counterRef == nullptr);
}

TEST(Ref, DereferencingADeadReferenceIsABrokenContractWithAStandIn) {
    EngineHarness h;
    Ref<Counter> ref(h.add<Counter>("Ammo"));
    h.engine().destroy(ref->object());
    h.frames(1);
#ifdef NDEBUG
    ref->count = 5;  // lands on the stand-in, which belongs to no scene
    EXPECT_TRUE(h.log().contains(
        "contract broken: Ref: 'Ammo' was destroyed and is used after its destruction"));
    // The search includes inactive objects, so finding nothing proves that the write above did not
    // bring a counter back into a scene.
    EXPECT_EQ(h.engine().findComponent<Counter>(true), nullptr);
    Ref<Object> empty;
    EXPECT_FALSE(empty->activeInHierarchy());
    EXPECT_TRUE(h.log().contains("contract broken: Ref: an empty reference was dereferenced"));
#else
    EXPECT_DEATH(ref->count = 5, "'Ammo' was destroyed");
    EXPECT_DEATH(Ref<Object>()->name(), "an empty reference");
#endif
}

}  // namespace
}  // namespace zarvolt::engine
