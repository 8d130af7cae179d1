/*
 * Collects fed events in queues until beginFrame turns them into one frame's state. Each queue is
 * emptied as it is read, so an event counts in one frame only.
 */
#include "engine/core/input.h"

#include <utility>

namespace zarvolt::engine {

void Input::feedBackKey(bool down) {
    m_fedBackKey.push_back(down ? KeyEdge::Down : KeyEdge::Up);
}

void Input::feedPointer(const PointerEvent& event) {
    m_fedPointer.push_back(event);
}

void Input::feedFocus(bool hasFocus) {
    m_fedFocus.push_back(hasFocus);
}

std::vector<bool> Input::beginFrame() {
    m_backDown = false;
    m_backUp = false;
    for (KeyEdge edge : std::exchange(m_fedBackKey, {})) {
        const bool down = edge == KeyEdge::Down;
        // Repeats of the held state are skipped. Down then up within one frame sets both edges and
        // leaves m_backHeld false, so a quick tap isn't lost.
        if (down == m_backHeld) {
            continue;
        }
        (down ? m_backDown : m_backUp) = true;
        m_backHeld = down;
    }
    m_pointerEvents = std::exchange(m_fedPointer, {});

    m_focusLost = false;
    std::vector<bool> focusChanges;
    for (bool hasFocus : std::exchange(m_fedFocus, {})) {
        if (hasFocus != m_hasFocus) {
            m_hasFocus = hasFocus;
            m_focusLost = m_focusLost || !hasFocus;
            focusChanges.push_back(hasFocus);
        }
    }
    return focusChanges;
}

}  // namespace zarvolt::engine
