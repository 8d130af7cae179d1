#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/java_bridge.h"

namespace zarvolt::platform {

class DesktopJavaBridge;

// An object of the desktop's Java side. A class whose objects keep state derives its own. A member
// that answers `this` (a setter of a builder) hands out a new handle on the same object.
class DesktopJavaObject : public std::enable_shared_from_this<DesktopJavaObject> {
public:
    explicit DesktopJavaObject(std::string className) : m_className(std::move(className)) {}
    virtual ~DesktopJavaObject() = default;

    const std::string& className() const { return m_className; }

private:
    std::string m_className;
};

// One Java class as the desktop stands in for it. A member the class lacks answers nullopt (or a
// null object for a constructor), and the bridge raises Java's error for it, so this base alone is
// a class without members. A member may throw JavaException itself. The bridge has checked that
// every object handle among the arguments is live, and checks the result's type afterwards.
class DesktopJavaClass {
public:
    using Arguments = JavaBridge::Arguments;

    virtual ~DesktopJavaClass() = default;

    virtual std::optional<JavaValue> getStaticField(std::string_view /*field*/,
                                                    DesktopJavaBridge& /*bridge*/) {
        return std::nullopt;
    }
    virtual std::optional<JavaValue> callStatic(std::string_view /*method*/,
                                                const Arguments& /*arguments*/,
                                                DesktopJavaBridge& /*bridge*/) {
        return std::nullopt;
    }
    virtual std::shared_ptr<DesktopJavaObject> construct(const Arguments& /*arguments*/,
                                                         DesktopJavaBridge& /*bridge*/) {
        return nullptr;
    }
    virtual std::optional<JavaValue> call(DesktopJavaObject& /*self*/, std::string_view /*method*/,
                                          const Arguments& /*arguments*/,
                                          DesktopJavaBridge& /*bridge*/) {
        return std::nullopt;
    }
};

}  // namespace zarvolt::platform
