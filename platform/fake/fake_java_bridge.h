#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/fake/call_log.h"
#include "platform/java_bridge.h"

namespace zarvolt::platform {

// A Java side made of what a test defines: classes with static fields, static methods, instance
// methods and an optional constructor, each method a lambda. Anything undefined (a class, a field,
// a method), a released or unknown handle, or a result of another type than the caller declared
// throws JavaException, as the real bridge would; a lambda may throw JavaException itself.
class FakeJavaBridge : public JavaBridge {
public:
    using StaticMethod = std::function<JavaValue(const Arguments& arguments)>;
    using Method = std::function<JavaValue(JavaObjectHandle self, const Arguments& arguments)>;
    using Constructor = std::function<void(JavaObjectHandle self, const Arguments& arguments)>;

    class ClassScript {
    public:
        ClassScript& staticField(std::string name, JavaValue value);
        // A field read afresh each time (an object field handing out a new handle per read).
        ClassScript& staticField(std::string name, std::function<JavaValue()> read);
        ClassScript& staticMethod(std::string name, StaticMethod method);
        ClassScript& method(std::string name, Method method);
        // Without one, construction takes any arguments.
        ClassScript& constructor(Constructor constructor);

    private:
        friend class FakeJavaBridge;
        std::map<std::string, std::function<JavaValue()>, std::less<>> m_staticFields;
        std::map<std::string, StaticMethod, std::less<>> m_staticMethods;
        std::map<std::string, Method, std::less<>> m_methods;
        Constructor m_constructor;
    };

    // Defines a class, or returns the existing definition to add members to.
    ClassScript& defineClass(std::string_view className);
    // The class is missing from now on; handles made earlier keep working.
    void removeClass(std::string_view className);
    // An object that exists on the Java side without the app making it (the current activity).
    JavaObjectHandle makeObject(std::string_view className);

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

    // The call `calls` calls from now (0: the next one; releases not counted) throws
    // JavaException, as a device's bridge may at any step.
    void failCallAfter(int calls) { m_callsBeforeFailure = calls; }
    // Calls other than releases made so far.
    int callCount() const { return m_callCount; }

    // The class an object was made of, or empty for an unknown handle.
    std::string classOf(JavaObjectHandle object) const;
    const Arguments& constructorArguments(JavaObjectHandle object) const;
    bool isLive(JavaObjectHandle object) const { return m_objects.contains(object.id); }
    bool isLive(JavaClassHandle javaClass) const { return m_classHandles.contains(javaClass.id); }
    std::size_t liveHandleCount() const { return m_objects.size() + m_classHandles.size(); }

    // Calls in order, e.g. findClass("a.B"), getStaticField(a.B, "F"), callStatic(a.B, "m",
    // [object#2, "k"]), newObject("a.B", []), call(object#3, "m", [7]), release(object#3),
    // release(class#1).
    const CallLog& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

private:
    struct Object {
        std::string className;
        Arguments constructorArguments;
    };

    const ClassScript& scriptOf(std::string_view className) const;
    const std::string& classNameOf(JavaClassHandle javaClass) const;
    const Object& objectOf(JavaObjectHandle object) const;
    JavaObjectHandle addObject(std::string_view className, Arguments constructorArguments);
    static JavaValue checked(JavaValue value, JavaType type, std::string_view member);
    // Counts a call, and throws when it is the one to fail.
    void countCall();

    std::map<std::string, ClassScript, std::less<>> m_classes;
    std::map<std::uint64_t, std::string> m_classHandles;
    std::map<std::uint64_t, Object> m_objects;
    std::uint64_t m_lastId = 0;
    CallLog m_calls;
    int m_callCount = 0;
    int m_callsBeforeFailure = -1;
};

}  // namespace zarvolt::platform
