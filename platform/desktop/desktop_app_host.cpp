#include "platform/desktop/desktop_app_host.h"

#include <SDL.h>

namespace zarvolt::platform {

namespace {

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

}  // namespace

DesktopAppHost::DesktopAppHost(std::string persistentDataPath, glm::ivec2 screenSize)
    : m_dataPath(withoutTrailingSlashes(std::move(persistentDataPath))), m_screenSize(screenSize) {}

void DesktopAppHost::keepScreenAwake() {
    m_screenKeptAwake = true;
    // SDL keeps the screen saver off for its windows by default; this holds even if a hint
    // turned that default around.
    SDL_DisableScreenSaver();
}

HandlerId DesktopAppHost::addFocusHandler(std::function<void(bool hasFocus)> handler) {
    return m_focusHandlers.add(std::move(handler));
}

void DesktopAppHost::removeFocusHandler(HandlerId id) {
    m_focusHandlers.remove(id);
}

void DesktopAppHost::setFocus(bool hasFocus) {
    if (hasFocus == m_hasFocus) {
        return;
    }
    m_hasFocus = hasFocus;
    m_focusHandlers.raise(hasFocus);
}

}  // namespace zarvolt::platform
