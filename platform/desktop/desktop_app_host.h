#pragma once

#include <string>

#include "platform/app_host.h"

namespace zarvolt::platform {

// The program's window as the app's host. The program feeds it what it learns from SDL (the
// drawable size, window focus) and reads back whether the app asked to quit; the permission
// dialog moves the focus too, as a system dialog does on a phone.
class DesktopAppHost : public AppHost {
public:
    DesktopAppHost(std::string persistentDataPath, glm::ivec2 screenSize);

    void quit() override { m_quitRequested = true; }
    glm::ivec2 screenSize() const override { return m_screenSize; }
    std::string persistentDataPath() const override { return m_dataPath; }
    void keepScreenAwake() override;
    HandlerId addFocusHandler(std::function<void(bool hasFocus)> handler) override;
    void removeFocusHandler(HandlerId id) override;

    void setScreenSize(glm::ivec2 size) { m_screenSize = size; }
    // Raises the focus event when the focus changes; a repeat of the current state raises nothing,
    // since window events and the permission dialog may both report the same change.
    void setFocus(bool hasFocus);

    bool quitRequested() const { return m_quitRequested; }
    bool screenKeptAwake() const { return m_screenKeptAwake; }
    bool hasFocus() const { return m_hasFocus; }

private:
    std::string m_dataPath;
    glm::ivec2 m_screenSize;
    bool m_quitRequested = false;
    bool m_screenKeptAwake = false;
    bool m_hasFocus = true;
    HandlerList<bool> m_focusHandlers;
};

}  // namespace zarvolt::platform
