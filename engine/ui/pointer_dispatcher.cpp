/*
 * Finds which object a pointer event belongs to and calls its press, release and click handlers. A
 * press is remembered in m_presses by pointer id together with its target, and the release goes to
 * that same target wherever the pointer is by then; a click follows only if the release lands on
 * it too. Handlers can run arbitrary code, so entries are copied out and removed before release
 * handlers are called.
 */
#include "engine/ui/pointer_dispatcher.h"

#include <algorithm>
#include <utility>

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/hit_test_filter.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_tree.h"

namespace zarvolt::engine {
namespace {

template <class Handler, class Visit>
void forEachHandler(const Object& object, const Visit& visit) {
    // Walked by index with the count read again each time, so a visit that adds components does
    // not break the loop. Whether a component is enabled is checked just before its visit, so one
    // disabled by an earlier handler is skipped.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& component = object.component(i);
        if (auto* handler = dynamic_cast<Handler*>(&component);
            handler != nullptr && component.isActiveAndEnabled()) {
            visit(*handler);
        }
    }
}

template <class Handler>
bool hasHandler(const Object& object) {
    bool found = false;
    forEachHandler<Handler>(object, [&](Handler&) { found = true; });
    return found;
}

// Any one of the three is enough to make an object the target, so an object with only a click
// handler still keeps the press from its parents.
bool hearsThePointer(const Object& object) {
    return hasHandler<PointerPressHandler>(object) || hasHandler<PointerReleaseHandler>(object) ||
           hasHandler<PointerClickHandler>(object);
}

bool filtersAccept(const Object& element, glm::vec2 point) {
    for (const Object* at = &element; at != nullptr; at = at->parent()) {
        bool accepted = true;
        forEachHandler<HitTestFilter>(*at, [&](HitTestFilter& filter) {
            // After one refusal the remaining filters on this object are not asked.
            accepted = accepted && filter.isRaycastLocationValid(point);
        });
        if (!accepted) {
            return false;
        }
    }
    return true;
}

bool takesThePointer(const UiElement& element, glm::vec2 point) {
    if (element.graphic == nullptr) {
        return false;
    }
    const Graphic& graphic = *element.graphic;
    // The filters come last because they may walk the parents and read texture pixels.
    return element.panels.blocksPointer && graphic.raycastTarget &&
           graphic.rectTransform().containsScreenPoint(point) &&
           filtersAccept(graphic.object(), point);
}

template <class Handler, class Call>
void deliver(Object* target, const Call& call) {
    if (target != nullptr) {
        forEachHandler<Handler>(*target, call);
    }
}

}  // namespace

Object* PointerDispatcher::targetAt(glm::vec2 point, const UiTree& tree) {
    const std::span<const UiElement> elements = tree.elements();
    // Searched from the back, so where elements overlap, the later one in the tree wins.
    const auto hit =
        std::find_if(elements.rbegin(), elements.rend(),
                     [&](const UiElement& element) { return takesThePointer(element, point); });
    // An element that is hit under a non-interactable panel swallows the pointer: nothing beneath
    // it is tried.
    if (hit == elements.rend() || !hit->panels.interactable) {
        return nullptr;
    }
    // The graphic hit need not listen itself: a press on a label inside a button climbs from the
    // label to the button.
    for (Object* at = &hit->graphic->object(); at != nullptr; at = at->parent()) {
        if (hearsThePointer(*at)) {
            return at;
        }
    }
    return nullptr;
}

void PointerDispatcher::dispatch(const PointerEvent& event, const UiTree& tree) {
    switch (event.kind) {
        case PointerEvent::Kind::Press:
            press(event, tree);
            break;
        case PointerEvent::Kind::Release:
            release(event, tree);
            break;
        case PointerEvent::Kind::Move:
            break;
    }
}

void PointerDispatcher::press(const PointerEvent& event, const UiTree& tree) {
    const auto held = std::find_if(m_presses.begin(), m_presses.end(), [&](const Press& press) {
        return press.pointerId == event.pointerId;
    });
    // A second press of a pointer still held ends the first one with a release and no click, so
    // its target does not stay pressed.
    if (held != m_presses.end()) {
        const Press first = *held;
        m_presses.erase(held);
        letGo(first, event.position);
    }
    Object* target = targetAt(event.position, tree);
    // Recorded before the handlers run, so one that lets go of everything finds this press as
    // well. A press on nothing is recorded with a null target.
    m_presses.push_back({event.pointerId, event.position, target});
    const PointerEventData data{event.pointerId, event.position, event.position};
    deliver<PointerPressHandler>(
        target, [&](PointerPressHandler& handler) { handler.onPointerPress(data); });
}

void PointerDispatcher::release(const PointerEvent& event, const UiTree& tree) {
    const auto found = std::find_if(m_presses.begin(), m_presses.end(), [&](const Press& press) {
        return press.pointerId == event.pointerId;
    });
    if (found == m_presses.end()) {
        return;
    }
    const Press press = *found;
    m_presses.erase(found);
    Object* target = press.target.get();
    // Decided before the release is heard: its handlers may deactivate what was under the pointer.
    const bool clicked = target != nullptr && target == targetAt(event.position, tree);
    letGo(press, event.position);
    // A release handler may have destroyed the target, which would leave the plain pointer
    // dangling.
    if (clicked && press.target.alive()) {
        const PointerEventData data{event.pointerId, event.position, press.position};
        deliver<PointerClickHandler>(
            target, [&](PointerClickHandler& handler) { handler.onPointerClick(data); });
    }
}

// Ends each press where it began, as no newer position is known, and never clicks.
void PointerDispatcher::letGoOfAll() {
    // Taken first: a release handler may press or release again.
    for (const Press& press : std::exchange(m_presses, {})) {
        letGo(press, press.position);
    }
}

// Only the release is delivered here; the click is left to release().
void PointerDispatcher::letGo(const Press& press, glm::vec2 position) {
    const PointerEventData data{press.pointerId, position, press.position};
    deliver<PointerReleaseHandler>(press.target.get(), [&](PointerReleaseHandler& handler) {
        handler.onPointerRelease(data);
    });
}

}  // namespace zarvolt::engine
