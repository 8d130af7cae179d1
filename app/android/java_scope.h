#pragma once

#include <vector>

#include "platform/java_bridge.h"

namespace zarvolt::app {

// Releases the handles an operation takes on the Java side when the operation ends, in the
// reverse order of taking them, whether it ends by finishing or by an error of the bridge.
class JavaScope {
public:
    explicit JavaScope(platform::JavaBridge& java) : m_java(java) {}
    ~JavaScope();
    JavaScope(const JavaScope&) = delete;
    JavaScope& operator=(const JavaScope&) = delete;

    platform::JavaClassHandle keep(platform::JavaClassHandle javaClass);
    platform::JavaObjectHandle keep(platform::JavaObjectHandle object);
    // An object result of a call: empty for Java's null, which needs no release.
    platform::JavaObjectHandle keep(const platform::JavaValue& value);

private:
    struct Held {
        platform::JavaClassHandle javaClass;
        platform::JavaObjectHandle object;
    };

    platform::JavaBridge& m_java;
    std::vector<Held> m_held;
};

}  // namespace zarvolt::app
