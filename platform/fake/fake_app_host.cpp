/*
 * Logs the app's host calls and keeps their outcome as flags, with quit() only noting the request
 * while the process runs on.
 */
#include "platform/fake/fake_app_host.h"

namespace zarvolt::platform {

void FakeAppHost::quit() {
    m_calls.add("quit");
    m_quitRequested = true;
}

void FakeAppHost::keepScreenAwake() {
    m_calls.add("keepScreenAwake");
    m_screenKeptAwake = true;
}

HandlerId FakeAppHost::addFocusHandler(std::function<void(bool hasFocus)> handler) {
    m_calls.add("addFocusHandler");
    return m_focusHandlers.add(std::move(handler));
}

void FakeAppHost::removeFocusHandler(HandlerId id) {
    m_calls.add("removeFocusHandler", id);
    m_focusHandlers.remove(id);
}

void FakeAppHost::setFocus(bool hasFocus) {
    // Stored first, so a handler that asks hasFocus() sees the new state.
    m_hasFocus = hasFocus;
    m_focusHandlers.raise(hasFocus);
}

}  // namespace zarvolt::platform
