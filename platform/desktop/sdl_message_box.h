#pragma once

#include "platform/desktop/message_box.h"

namespace zarvolt::platform {

// A real message box through SDL, blocking the main thread until a button is pressed. SDL needs
// no window or video subsystem for it, but a display: without one the answer says why not.
MessageBoxAnswer showSdlMessageBox(const MessageBoxRequest& request);

}  // namespace zarvolt::platform
