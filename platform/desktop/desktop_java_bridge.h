#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/desktop/desktop_java_class.h"
#include "platform/java_bridge.h"

namespace zarvolt::platform {

class PreferenceStore;

// The Java side of the desktop: a table of the few classes the app reaches, each a small class
// object (DesktopJavaClass). It starts with the engine's player class (JavaBridge::playerClassName,
// whose "currentActivity" is the app's activity, "android.app.Activity") and the maker's plugin
// "com.tulmo.mylibrary.Clazz" reading the preference store. Anything else throws JavaException
// naming the class and member, as a device would.
class DesktopJavaBridge : public JavaBridge {
public:
    explicit DesktopJavaBridge(PreferenceStore& preferences);

    // Adds a class to the table, or replaces the one of that name.
    void addClass(std::string className, std::unique_ptr<DesktopJavaClass> javaClass);
    // A new handle on an object; how a member hands an object back to the caller.
    JavaObjectHandle refer(std::shared_ptr<DesktopJavaObject> object);
    // The object behind a handle; throws JavaException for a released or unknown one.
    DesktopJavaObject& objectOf(JavaObjectHandle object) const;
    std::size_t liveHandleCount() const { return m_classHandles.size() + m_objects.size(); }

    JavaClassHandle findClass(std::string_view className) override;
    JavaValue getStaticField(JavaClassHandle javaClass, std::string_view field,
                             JavaType type) override;
    JavaValue callStatic(JavaClassHandle javaClass, std::string_view method, JavaType result,
                         const Arguments& arguments) override;
    JavaObjectHandle newObject(std::string_view className, const Arguments& arguments) override;
    JavaValue call(JavaObjectHandle object, std::string_view method, JavaType result,
                   const Arguments& arguments) override;
    void release(JavaClassHandle javaClass) override;
    void release(JavaObjectHandle object) override;

private:
    DesktopJavaClass& classNamed(std::string_view className) const;
    const std::string& classNameOf(JavaClassHandle javaClass) const;
    void checkHandles(const Arguments& arguments) const;
    JavaValue checked(JavaValue value, JavaType type, std::string_view member);

    std::map<std::string, std::unique_ptr<DesktopJavaClass>, std::less<>> m_classes;
    std::map<std::uint64_t, std::string> m_classHandles;
    std::map<std::uint64_t, std::shared_ptr<DesktopJavaObject>> m_objects;
    std::uint64_t m_lastId = 0;
};

}  // namespace zarvolt::platform
