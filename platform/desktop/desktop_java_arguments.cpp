/*
 * Checks and unpacks the arguments of a Java call. The typed getters share one template, and every
 * mismatch ends in throwIllegalArgument, whose message lists all the arguments received. Members
 * check the count first, then fetch by position.
 */
#include "platform/desktop/desktop_java_arguments.h"

namespace zarvolt::platform {

namespace {

template <typename T>
const T& argumentOf(const JavaBridge::Arguments& arguments, std::size_t index,
                    std::string_view member) {
    // The index is tested before the read, so a missing argument and one of another type both end
    // as null and raise the same error.
    const T* value = index < arguments.size() ? arguments[index].get<T>() : nullptr;
    if (value == nullptr) {
        throwIllegalArgument(arguments, member);
    }
    return *value;
}

}  // namespace

std::string describeArguments(const JavaBridge::Arguments& arguments) {
    std::string text = "(";
    for (const JavaValue& argument : arguments) {
        // Before the first argument the text is only "(", one character long, so no comma is added
        // then.
        text += (text.size() > 1 ? ", " : "") + argument.describe();
    }
    return text + ")";
}

void throwIllegalArgument(const JavaBridge::Arguments& arguments, std::string_view member) {
    throw JavaException("java.lang.IllegalArgumentException: " + std::string(member) + " got " +
                        describeArguments(arguments));
}

void expectArgumentCount(const JavaBridge::Arguments& arguments, std::size_t count,
                         std::string_view member) {
    if (arguments.size() != count) {
        throwIllegalArgument(arguments, member);
    }
}

const std::string& stringArgument(const JavaBridge::Arguments& arguments, std::size_t index,
                                  std::string_view member) {
    return argumentOf<std::string>(arguments, index, member);
}

std::int32_t intArgument(const JavaBridge::Arguments& arguments, std::size_t index,
                         std::string_view member) {
    return argumentOf<std::int32_t>(arguments, index, member);
}

const JavaBytes& bytesArgument(const JavaBridge::Arguments& arguments, std::size_t index,
                               std::string_view member) {
    return argumentOf<JavaBytes>(arguments, index, member);
}

}  // namespace zarvolt::platform
