#include "app/android/java_scope.h"

namespace zarvolt::app {

JavaScope::~JavaScope() {
    for (auto held = m_held.rbegin(); held != m_held.rend(); ++held) {
        // A handle this scope was given is live, so a release cannot fail unless the bridge itself
        // is broken, and a destructor has nowhere to send that.
        try {
            if (!held->javaClass.empty()) {
                m_java.release(held->javaClass);
            } else {
                m_java.release(held->object);
            }
        } catch (const platform::JavaException&) {
        }
    }
}

platform::JavaClassHandle JavaScope::keep(platform::JavaClassHandle javaClass) {
    if (!javaClass.empty()) {
        m_held.push_back({.javaClass = javaClass, .object = {}});
    }
    return javaClass;
}

platform::JavaObjectHandle JavaScope::keep(platform::JavaObjectHandle object) {
    if (!object.empty()) {
        m_held.push_back({.javaClass = {}, .object = object});
    }
    return object;
}

platform::JavaObjectHandle JavaScope::keep(const platform::JavaValue& value) {
    const platform::JavaObjectHandle* object = value.get<platform::JavaObjectHandle>();
    return keep(object != nullptr ? *object : platform::JavaObjectHandle{});
}

}  // namespace zarvolt::app
