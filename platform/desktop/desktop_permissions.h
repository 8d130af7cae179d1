#pragma once

#include <string_view>

#include "platform/desktop/message_box.h"
#include "platform/permissions.h"

namespace zarvolt::platform {

class DesktopAppHost;
class Log;

// The camera permission as the program's --camera-permission sets it. Granted: it is held from
// the start. Denied: a request is refused at once, as by a user who always says no (the focus goes
// and comes back with nothing granted). Ask: a request shows a real message box; its answer comes
// to the app through a focus loss and gain, and an Allow holds for the rest of the run. When no box
// can be shown, the request is refused without a dialog: one log line, no focus change. Other
// permissions are never held.
class DesktopPermissions : public Permissions {
public:
    enum class CameraMode { Granted, Denied, Ask };

    static constexpr std::string_view camera = "android.permission.CAMERA";

    DesktopPermissions(CameraMode mode, DesktopAppHost& host, Log& log,
                       MessageBoxPresenter presenter);

    bool isGranted(std::string_view permission) const override;
    void request(std::string_view permission) override;

private:
    void askTheUser();
    void answerThroughFocus(bool grant);

    CameraMode m_mode;
    DesktopAppHost& m_host;
    Log& m_log;
    MessageBoxPresenter m_presenter;
    bool m_cameraGranted;
};

}  // namespace zarvolt::platform
