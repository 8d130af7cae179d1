/*
 * Ties the fake plugin class to the preference store: getVar reads the store at each call, so
 * values written after the setup are seen too.
 */
#include "tests/support/android_classes.h"

#include <string>
#include <variant>

namespace zarvolt::test {

platform::JavaObjectHandle defineAndroidClasses(platform::FakeJavaBridge& java,
                                                const platform::FakePreferenceStore& store) {
    const platform::JavaObjectHandle activity = java.makeObject("android.app.Activity");
    java.defineClass(platform::JavaBridge::playerClassName)
        .staticField("currentActivity", platform::JavaValue(activity));
    java.defineClass(pluginClassName)
        .staticMethod("getVar", [&store](const platform::JavaBridge::Arguments& arguments) {
            // A wrong argument count or a key that is not a string leaves this null and leads to
            // the exception.
            const std::string* key =
                arguments.size() == 2 ? arguments[1].get<std::string>() : nullptr;
            if (!key) {
                throw platform::JavaException(
                    "java.lang.IllegalArgumentException: getVar takes (activity, key)");
            }
            const auto value = store.stored(*key);
            // A value stored as another type, such as an int, also reads as Java null.
            const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
            return text ? platform::JavaValue(*text) : platform::JavaValue();
        });
    return activity;
}

}  // namespace zarvolt::test
