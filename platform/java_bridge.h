#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/java_value.h"

namespace zarvolt::platform {

// An error raised on the Java side (a missing class or member, an exception inside a call, a
// result of another type than declared). It ends the operation that called the bridge; whoever
// runs that operation (a component callback, a routine) catches it and logs `what()`.
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bridge to Java classes and objects of the host OS. Every operation either succeeds or
// throws JavaException. Handles stay valid until released; a handle that is never released lives
// until the bridge does. Main thread only, each call synchronous.
class JavaBridge {
public:
    using Arguments = std::vector<JavaValue>;

    // The engine's own Java class; its static field "currentActivity" holds the running activity.
    static constexpr std::string_view playerClassName = "com.zarvolt.engine.Player";

    virtual ~JavaBridge() = default;

    // className in Java's dotted form, nested classes with '$':
    // "android.provider.MediaStore$Images$Media".
    virtual JavaClassHandle findClass(std::string_view className) = 0;
    virtual JavaValue getStaticField(JavaClassHandle javaClass, std::string_view field,
                                     JavaType type) = 0;
    virtual JavaValue callStatic(JavaClassHandle javaClass, std::string_view method,
                                 JavaType result, const Arguments& arguments) = 0;

    virtual JavaObjectHandle newObject(std::string_view className, const Arguments& arguments) = 0;
    virtual JavaValue call(JavaObjectHandle object, std::string_view method, JavaType result,
                           const Arguments& arguments) = 0;

    virtual void release(JavaClassHandle javaClass) = 0;
    virtual void release(JavaObjectHandle object) = 0;
};

}  // namespace zarvolt::platform
