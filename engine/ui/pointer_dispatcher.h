#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/input.h"
#include "engine/core/ref.h"

namespace zarvolt::engine {

class Object;
class UiTree;

// Turns pointer presses and releases into the press, release and click of pointer_handlers.h.
// The element hit is the topmost one under the pointer that takes it: a raycast target under
// panels that block the pointer, whose rectangle holds the point and whose hit-test filters accept
// it. The event goes to the nearest object with a handler, from that element up; under a panel
// that is not interactable nothing hears it, and nothing beneath does either.
//
// An element holding a press always hears its release, so nothing stays held: a second press by
// the same pointer (a release the platform lost) first lets go of the element the first one
// holds, and so does the loss of the window's focus for every pointer, each without a click.
// Pointers are told apart by id: a finger holding one element never lets go of another's.
class PointerDispatcher {
public:
    void dispatch(const PointerEvent& event, const UiTree& tree);
    // Every held element hears its release, no click; for a window that lost its focus.
    void letGoOfAll();

    // The object a press at a canvas point would go to; null when none would hear it.
    static Object* targetAt(glm::vec2 point, const UiTree& tree);

private:
    struct Press {
        int pointerId = 0;
        glm::vec2 position{0.0f};
        Ref<Object> target;
    };

    void press(const PointerEvent& event, const UiTree& tree);
    void release(const PointerEvent& event, const UiTree& tree);
    static void letGo(const Press& press, glm::vec2 position);

    std::vector<Press> m_presses;
};

}  // namespace zarvolt::engine
