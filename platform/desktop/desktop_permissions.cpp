#include "platform/desktop/desktop_permissions.h"

#include <string>

#include "platform/desktop/desktop_app_host.h"
#include "platform/log.h"

namespace zarvolt::platform {

namespace {

constexpr int allowButton = 0;

const MessageBoxRequest cameraQuestion{
    "Zarvolt", "Allow Zarvolt to take pictures and record video?", {"Allow", "Deny"}};

}  // namespace

DesktopPermissions::DesktopPermissions(CameraMode mode, DesktopAppHost& host, Log& log,
                                       MessageBoxPresenter presenter)
    : m_mode(mode),
      m_host(host),
      m_log(log),
      m_presenter(std::move(presenter)),
      m_cameraGranted(mode == CameraMode::Granted) {}

bool DesktopPermissions::isGranted(std::string_view permission) const {
    return permission == camera && m_cameraGranted;
}

void DesktopPermissions::request(std::string_view permission) {
    if (permission != camera) {
        m_log.info("Permissions: " + std::string(permission) +
                   " does not exist on the desktop; refused without a dialog");
        return;
    }
    if (m_cameraGranted) {
        return;
    }
    if (m_mode == CameraMode::Denied) {
        answerThroughFocus(false);
    } else if (m_mode == CameraMode::Ask) {
        askTheUser();
    }
}

// The box blocks the main thread while it is up, so the app sees the focus go and come back only
// once the answer is known, exactly as it would see a dialog it cannot draw under.
void DesktopPermissions::askTheUser() {
    const MessageBoxAnswer answer = m_presenter(cameraQuestion);
    if (!answer.button) {
        m_log.info("Permissions: no dialog can be shown (" + answer.whyNotShown + "); " +
                   std::string(camera) + " refused");
        return;
    }
    answerThroughFocus(*answer.button == allowButton);
}

void DesktopPermissions::answerThroughFocus(bool grant) {
    m_host.setFocus(false);
    m_cameraGranted = grant;
    m_host.setFocus(true);
}

}  // namespace zarvolt::platform
