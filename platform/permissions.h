#pragma once

#include <string_view>

namespace zarvolt::platform {

// Runtime permissions such as "android.permission.CAMERA". A request returns at once and gives no
// answer: the system dialog takes the app's focus, and the answer is known when the focus comes
// back (AppHost's focus handlers), by asking isGranted again. A request the system refuses without
// a dialog leaves the focus alone.
class Permissions {
public:
    virtual ~Permissions() = default;
    virtual bool isGranted(std::string_view permission) const = 0;
    virtual void request(std::string_view permission) = 0;
};

}  // namespace zarvolt::platform
