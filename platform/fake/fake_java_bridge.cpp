/*
 * Answers a call on a handle by finding its class name, then that class's script, then the named
 * member in it, and running the stored function. Calls other than releases are logged and then
 * counted before the script is searched, so a scripted failure can quote the log's last entry and
 * a missing class or member still shows up as a call. Classes and objects take their ids from one
 * counter, so no id stands for both. The handle tables store class names and not scripts, so a
 * member added later is found through an older handle.
 */
#include "platform/fake/fake_java_bridge.h"

namespace zarvolt::platform {

namespace {

// The kind is the Java error's name: a missing field F of a.B throws "java.lang.NoSuchFieldError:
// a.B.F". The result is a reference into the map and lives only as long as that entry.
template <typename Map>
const typename Map::mapped_type& memberOf(const Map& members, std::string_view className,
                                          std::string_view name, std::string_view kind) {
    const auto found = members.find(name);
    if (found == members.end()) {
        throw JavaException("java.lang." + std::string(kind) + ": " + std::string(className) + "." +
                            std::string(name));
    }
    return found->second;
}

}  // namespace

FakeJavaBridge::ClassScript& FakeJavaBridge::ClassScript::staticField(std::string name,
                                                                      JavaValue value) {
    // A constant is wrapped in a function so that both sorts of field are read the same way.
    // Setting a name again replaces the earlier field.
    m_staticFields.insert_or_assign(std::move(name), [value = std::move(value)] { return value; });
    return *this;
}

FakeJavaBridge::ClassScript& FakeJavaBridge::ClassScript::staticField(
    std::string name, std::function<JavaValue()> read) {
    m_staticFields.insert_or_assign(std::move(name), std::move(read));
    return *this;
}

FakeJavaBridge::ClassScript& FakeJavaBridge::ClassScript::staticMethod(std::string name,
                                                                       StaticMethod method) {
    m_staticMethods.insert_or_assign(std::move(name), std::move(method));
    return *this;
}

FakeJavaBridge::ClassScript& FakeJavaBridge::ClassScript::method(std::string name, Method method) {
    m_methods.insert_or_assign(std::move(name), std::move(method));
    return *this;
}

FakeJavaBridge::ClassScript& FakeJavaBridge::ClassScript::constructor(Constructor constructor) {
    m_constructor = std::move(constructor);
    return *this;
}

FakeJavaBridge::ClassScript& FakeJavaBridge::defineClass(std::string_view className) {
    // Entries of a std::map do not move, so the returned reference stays good while other classes
    // are defined.
    return m_classes.try_emplace(std::string(className)).first->second;
}

void FakeJavaBridge::removeClass(std::string_view className) {
    if (const auto found = m_classes.find(className); found != m_classes.end()) {
        m_classes.erase(found);
    }
}

JavaObjectHandle FakeJavaBridge::makeObject(std::string_view className) {
    return addObject(className, {});
}

JavaClassHandle FakeJavaBridge::findClass(std::string_view className) {
    m_calls.add("findClass", className);
    countCall();
    // Called only for its throw: an undefined class gets no handle.
    scriptOf(className);
    m_classHandles.emplace(++m_lastId, std::string(className));
    return JavaClassHandle{m_lastId};
}

JavaValue FakeJavaBridge::getStaticField(JavaClassHandle javaClass, std::string_view field,
                                         JavaType type) {
    // An invalid handle throws here, before the call is logged or counted.
    const std::string& className = classNameOf(javaClass);
    m_calls.add("getStaticField", CallLog::Verbatim{className}, field);
    countCall();
    const auto& read =
        memberOf(scriptOf(className).m_staticFields, className, field, "NoSuchFieldError");
    return checked(read(), type, field);
}

JavaValue FakeJavaBridge::callStatic(JavaClassHandle javaClass, std::string_view method,
                                     JavaType result, const Arguments& arguments) {
    const std::string& className = classNameOf(javaClass);
    m_calls.add("callStatic", CallLog::Verbatim{className}, method, arguments);
    countCall();
    const StaticMethod& body =
        memberOf(scriptOf(className).m_staticMethods, className, method, "NoSuchMethodError");
    return checked(body(arguments), result, method);
}

JavaObjectHandle FakeJavaBridge::newObject(std::string_view className, const Arguments& arguments) {
    m_calls.add("newObject", className, arguments);
    countCall();
    // A copy, so the function stays alive if it redefines or removes its own class while it runs.
    // An undefined class throws here, before any object exists.
    const Constructor constructor = scriptOf(className).m_constructor;
    // The object has to be live before the constructor runs, because the constructor receives its
    // handle and may make calls on it.
    const JavaObjectHandle object = addObject(className, arguments);
    if (constructor) {
        try {
            constructor(object, arguments);
        } catch (...) {
            // A failed construction leaves no live object behind, since newObject returns no
            // handle that its caller could release.
            m_objects.erase(object.id);
            throw;
        }
    }
    return object;
}

JavaValue FakeJavaBridge::call(JavaObjectHandle object, std::string_view method, JavaType result,
                               const Arguments& arguments) {
    const std::string className = objectOf(object).className;
    m_calls.add("call", JavaValue(object), method, arguments);
    countCall();
    const Method& body =
        memberOf(scriptOf(className).m_methods, className, method, "NoSuchMethodError");
    return checked(body(object, arguments), result, method);
}

// Logged before the handle is checked, so releasing a stale one shows in the log and then throws.
// Nothing is counted, so a release does not bring a failure set by failCallAfter any closer.
void FakeJavaBridge::release(JavaClassHandle javaClass) {
    m_calls.add("release", CallLog::Verbatim{"class#" + std::to_string(javaClass.id)});
    classNameOf(javaClass);
    m_classHandles.erase(javaClass.id);
}

void FakeJavaBridge::release(JavaObjectHandle object) {
    m_calls.add("release", JavaValue(object));
    objectOf(object);
    m_objects.erase(object.id);
}

std::string FakeJavaBridge::classOf(JavaObjectHandle object) const {
    const auto found = m_objects.find(object.id);
    return found == m_objects.end() ? std::string() : found->second.className;
}

const JavaBridge::Arguments& FakeJavaBridge::constructorArguments(JavaObjectHandle object) const {
    return objectOf(object).constructorArguments;
}

const FakeJavaBridge::ClassScript& FakeJavaBridge::scriptOf(std::string_view className) const {
    const auto found = m_classes.find(className);
    if (found == m_classes.end()) {
        throw JavaException("java.lang.ClassNotFoundException: " + std::string(className));
    }
    return found->second;
}

const std::string& FakeJavaBridge::classNameOf(JavaClassHandle javaClass) const {
    const auto found = m_classHandles.find(javaClass.id);
    if (found == m_classHandles.end()) {
        throw JavaException("invalid class handle #" + std::to_string(javaClass.id));
    }
    return found->second;
}

const FakeJavaBridge::Object& FakeJavaBridge::objectOf(JavaObjectHandle object) const {
    const auto found = m_objects.find(object.id);
    if (found == m_objects.end()) {
        throw JavaException("invalid object handle #" + std::to_string(object.id));
    }
    return found->second;
}

JavaObjectHandle FakeJavaBridge::addObject(std::string_view className,
                                           Arguments constructorArguments) {
    m_objects.emplace(++m_lastId, Object{std::string(className), std::move(constructorArguments)});
    return JavaObjectHandle{m_lastId};
}

void FakeJavaBridge::countCall() {
    ++m_callCount;
    // After failCallAfter(2) the value goes 2, 1, 0: two calls pass and the third throws. The
    // decrement happens on that throw too and leaves -1, which means no failure is pending, so
    // later calls pass again.
    if (m_callsBeforeFailure >= 0 && m_callsBeforeFailure-- == 0) {
        throw JavaException("java.lang.RuntimeException: call " + m_calls.list().back() +
                            " failed as scripted");
    }
}

JavaValue FakeJavaBridge::checked(JavaValue value, JavaType type, std::string_view member) {
    // The check comes after the scripted function has run, so the function's side effects remain
    // even when this throws.
    if (!value.fits(type)) {
        throw JavaException("java.lang.ClassCastException: " + std::string(member) + " gave " +
                            value.describe());
    }
    return value;
}

}  // namespace zarvolt::platform
