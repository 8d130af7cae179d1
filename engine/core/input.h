#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace zarvolt::engine {

// A pointer event in screen pixels (origin lower-left, y up), for the UI's dispatch.
struct PointerEvent {
    enum class Kind { Press, Release, Move };
    Kind kind = Kind::Press;
    glm::vec2 position{0};
    int pointerId = 0;
    bool operator==(const PointerEvent&) const = default;
};

// Input as the frame sees it. The backend (or a test) feeds events at any time between frames, or
// in the frame's polling pass; the frame's platform-events pass turns what was fed into this
// frame's state: key edges, the pointer events to dispatch, and the focus changes.
class Input {
public:
    void feedBackKey(bool down);
    void feedPointer(const PointerEvent& event);
    void feedFocus(bool hasFocus);

    // The back key went down / up in this frame.
    bool backDown() const { return m_backDown; }
    bool backUp() const { return m_backUp; }
    bool backHeld() const { return m_backHeld; }
    std::span<const PointerEvent> pointerEvents() const { return m_pointerEvents; }
    bool hasFocus() const { return m_hasFocus; }
    // The focus went away in this frame, even if it came back within it.
    bool focusLost() const { return m_focusLost; }

    // The focus changes of this frame, in order; each differs from the state before it.
    std::vector<bool> beginFrame();

private:
    enum class KeyEdge { Down, Up };

    std::vector<KeyEdge> m_fedBackKey;
    std::vector<PointerEvent> m_fedPointer;
    std::vector<bool> m_fedFocus;

    bool m_backDown = false;
    bool m_backUp = false;
    bool m_backHeld = false;
    std::vector<PointerEvent> m_pointerEvents;
    bool m_hasFocus = true;
    bool m_focusLost = false;
};

}  // namespace zarvolt::engine
