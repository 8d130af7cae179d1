#pragma once

#include <string>

#include "platform/app_host.h"
#include "platform/fake/call_log.h"

namespace zarvolt::platform {

// A host whose screen size and data folder a test sets, and whose focus it moves with setFocus.
class FakeAppHost : public AppHost {
public:
    void quit() override;
    glm::ivec2 screenSize() const override { return m_screenSize; }
    std::string persistentDataPath() const override { return m_dataPath; }
    void keepScreenAwake() override;
    HandlerId addFocusHandler(std::function<void(bool hasFocus)> handler) override;
    void removeFocusHandler(HandlerId id) override;

    void setScreenSize(glm::ivec2 size) { m_screenSize = size; }
    void setPersistentDataPath(std::string path) { m_dataPath = std::move(path); }
    // Raises the focus event with `hasFocus`; the fake does not skip a repeat of the current state.
    void setFocus(bool hasFocus);

    bool quitRequested() const { return m_quitRequested; }
    bool screenKeptAwake() const { return m_screenKeptAwake; }
    bool hasFocus() const { return m_hasFocus; }
    std::size_t focusHandlerCount() const { return m_focusHandlers.size(); }
    const CallLog& calls() const { return m_calls; }

private:
    glm::ivec2 m_screenSize{1280, 720};
    std::string m_dataPath = "/fake/data";
    bool m_quitRequested = false;
    bool m_screenKeptAwake = false;
    bool m_hasFocus = true;
    HandlerList<bool> m_focusHandlers;
    CallLog m_calls;
};

}  // namespace zarvolt::platform
