#pragma once

#include <string>
#include <string_view>

#include "platform/java_bridge.h"

namespace zarvolt::platform {

class DesktopJavaBridge;

// What the desktop's Java classes check of the arguments a member is called with. Each throws
// Java's IllegalArgumentException naming the member and what it got when the argument at `index`
// is missing or of another type.
std::string describeArguments(const JavaBridge::Arguments& arguments);
void expectArgumentCount(const JavaBridge::Arguments& arguments, std::size_t count,
                         std::string_view member);
const std::string& stringArgument(const JavaBridge::Arguments& arguments, std::size_t index,
                                  std::string_view member);
std::int32_t intArgument(const JavaBridge::Arguments& arguments, std::size_t index,
                         std::string_view member);
const JavaBytes& bytesArgument(const JavaBridge::Arguments& arguments, std::size_t index,
                               std::string_view member);
// The object behind an object argument, of the class T (a DesktopJavaObject).
template <typename T>
T& objectArgument(const JavaBridge::Arguments& arguments, std::size_t index,
                  std::string_view member, DesktopJavaBridge& bridge);

[[noreturn]] void throwIllegalArgument(const JavaBridge::Arguments& arguments,
                                       std::string_view member);

}  // namespace zarvolt::platform

#include "platform/desktop/desktop_java_bridge.h"

namespace zarvolt::platform {

template <typename T>
T& objectArgument(const JavaBridge::Arguments& arguments, std::size_t index,
                  std::string_view member, DesktopJavaBridge& bridge) {
    const JavaObjectHandle* handle =
        index < arguments.size() ? arguments[index].get<JavaObjectHandle>() : nullptr;
    T* object = handle != nullptr ? dynamic_cast<T*>(&bridge.objectOf(*handle)) : nullptr;
    if (object == nullptr) {
        throwIllegalArgument(arguments, member);
    }
    return *object;
}

}  // namespace zarvolt::platform
