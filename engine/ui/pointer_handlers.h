#pragma once

#include <glm/vec2.hpp>

namespace zarvolt::engine {

// A pointer event as the UI hands it to a handler. Positions are canvas points (origin at the
// canvas's lower-left corner, y up), the space hit tests and RectTransform::screenPointToLocalPoint
// use.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    // Where the press that this release or click ends was made.
    glm::vec2 pressPosition{0.0f};
};

// Interfaces a component implements to hear the pointer. The UI sends an event to the nearest
// object, from the topmost element under the pointer up through its parents, that has an enabled
// handler of any of the three kinds, and there to every such handler of the event's kind. A
// release goes to the object that took the press, wherever the pointer is then, so a held control
// always hears its release; a click follows it when the release lands on that same object.
class PointerPressHandler {
public:
    virtual void onPointerPress(const PointerEventData& eventData) = 0;

protected:
    ~PointerPressHandler() = default;
};

class PointerReleaseHandler {
public:
    virtual void onPointerRelease(const PointerEventData& eventData) = 0;

protected:
    ~PointerReleaseHandler() = default;
};

class PointerClickHandler {
public:
    virtual void onPointerClick(const PointerEventData& eventData) = 0;

protected:
    ~PointerClickHandler() = default;
};

}  // namespace zarvolt::engine
