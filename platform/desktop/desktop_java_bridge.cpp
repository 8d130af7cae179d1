/*
 * Plays the part of the Java runtime: it keeps the known classes by name and hands out numbered
 * handles for classes and objects. A call resolves its handle, checks the handles among its
 * arguments, lets the class object do the work, and then checks the result against the type the
 * caller expects. Failures surface as a JavaException worded like Java's own errors. Objects stay
 * alive in the table until their handle is released.
 */
#include "platform/desktop/desktop_java_bridge.h"

#include "platform/desktop/desktop_player_class.h"
#include "platform/desktop/desktop_plugin_class.h"

namespace zarvolt::platform {

namespace {

std::string memberName(std::string_view className, std::string_view member) {
    return std::string(className) + "." + std::string(member);
}

// Classes answer nothing for a member they do not have; this turns that into the Java error named
// by the caller, such as NoSuchMethodError.
JavaValue found(std::optional<JavaValue> value, std::string_view error, std::string_view member) {
    if (!value) {
        throw JavaException("java.lang." + std::string(error) + ": " + std::string(member));
    }
    return *std::move(value);
}

const char* typeName(JavaType type) {
    switch (type) {
        case JavaType::Void:
            return "void";
        case JavaType::Bool:
            return "boolean";
        case JavaType::Int:
            return "int";
        case JavaType::String:
            return "String";
        case JavaType::Bytes:
            return "byte[]";
        case JavaType::Object:
            return "Object";
    }
    return "?";
}

}  // namespace

DesktopJavaBridge::DesktopJavaBridge(PreferenceStore& preferences) {
    auto player = std::make_unique<DesktopPlayerClass>();
    addClass(std::string(DesktopPlayerClass::activityClassName),
             std::make_unique<DesktopJavaClass>());
    addClass(std::string(playerClassName), std::move(player));
    addClass(std::string(DesktopPluginClass::className),
             std::make_unique<DesktopPluginClass>(preferences));
}

void DesktopJavaBridge::addClass(std::string className,
                                 std::unique_ptr<DesktopJavaClass> javaClass) {
    // Adding a name again replaces the earlier class, which is destroyed, so references to it must
    // not be kept.
    m_classes.insert_or_assign(std::move(className), std::move(javaClass));
}

JavaObjectHandle DesktopJavaBridge::refer(std::shared_ptr<DesktopJavaObject> object) {
    // Class and object handles draw on one counter, so the same number is not given to both kinds.
    // An object referred to twice gets two entries, each sharing ownership.
    m_objects.emplace(++m_lastId, std::move(object));
    return JavaObjectHandle{m_lastId};
}

DesktopJavaObject& DesktopJavaBridge::objectOf(JavaObjectHandle object) const {
    const auto entry = m_objects.find(object.id);
    if (entry == m_objects.end()) {
        throw JavaException("invalid object handle #" + std::to_string(object.id) +
                            " (released, or never handed out)");
    }
    return *entry->second;
}

JavaClassHandle DesktopJavaBridge::findClass(std::string_view className) {
    // Called only for its exception: an unknown class fails here, before a handle is made.
    classNamed(className);
    // The handle stores the name, not the class object, so a class replaced through addClass is
    // also reached by handles made earlier.
    m_classHandles.emplace(++m_lastId, std::string(className));
    return JavaClassHandle{m_lastId};
}

JavaValue DesktopJavaBridge::getStaticField(JavaClassHandle javaClass, std::string_view field,
                                            JavaType type) {
    const std::string& className = classNameOf(javaClass);
    const std::string member = memberName(className, field);
    return checked(
        found(classNamed(className).getStaticField(field, *this), "NoSuchFieldError", member), type,
        member);
}

JavaValue DesktopJavaBridge::callStatic(JavaClassHandle javaClass, std::string_view method,
                                        JavaType result, const Arguments& arguments) {
    const std::string& className = classNameOf(javaClass);
    // Stale handles are caught before the member runs, so it cannot fail halfway through on one.
    checkHandles(arguments);
    const std::string member = memberName(className, method);
    return checked(found(classNamed(className).callStatic(method, arguments, *this),
                         "NoSuchMethodError", member),
                   result, member);
}

JavaObjectHandle DesktopJavaBridge::newObject(std::string_view className,
                                              const Arguments& arguments) {
    DesktopJavaClass& javaClass = classNamed(className);
    checkHandles(arguments);
    std::shared_ptr<DesktopJavaObject> object = javaClass.construct(arguments, *this);
    // A null object means that the class offers no constructor, which Java reports under the name
    // "<init>".
    if (!object) {
        throw JavaException("java.lang.NoSuchMethodError: " + memberName(className, "<init>"));
    }
    return refer(std::move(object));
}

JavaValue DesktopJavaBridge::call(JavaObjectHandle object, std::string_view method, JavaType result,
                                  const Arguments& arguments) {
    DesktopJavaObject& self = objectOf(object);
    checkHandles(arguments);
    const std::string member = memberName(self.className(), method);
    // The object's own class name selects the handler, which is what lets the handlers downcast
    // self without a check.
    return checked(found(classNamed(self.className()).call(self, method, arguments, *this),
                         "NoSuchMethodError", member),
                   result, member);
}

void DesktopJavaBridge::release(JavaClassHandle javaClass) {
    // The lookup is there to throw on an unknown handle, so a second release is an error rather
    // than a silent no-op.
    classNameOf(javaClass);
    m_classHandles.erase(javaClass.id);
}

void DesktopJavaBridge::release(JavaObjectHandle object) {
    objectOf(object);
    // Only this entry goes; the object lives on while another handle or object still shares it,
    // such as an intent inside a chooser.
    m_objects.erase(object.id);
}

DesktopJavaClass& DesktopJavaBridge::classNamed(std::string_view className) const {
    const auto entry = m_classes.find(className);
    if (entry == m_classes.end()) {
        throw JavaException("java.lang.ClassNotFoundException: " + std::string(className) +
                            " (the desktop provides no such class)");
    }
    return *entry->second;
}

const std::string& DesktopJavaBridge::classNameOf(JavaClassHandle javaClass) const {
    const auto entry = m_classHandles.find(javaClass.id);
    if (entry == m_classHandles.end()) {
        throw JavaException("invalid class handle #" + std::to_string(javaClass.id) +
                            " (released, or never handed out)");
    }
    return entry->second;
}

// A handle a member made for a result of the wrong type would reach no one, so it goes at once.
JavaValue DesktopJavaBridge::checked(JavaValue value, JavaType type, std::string_view member) {
    if (value.fits(type)) {
        return value;
    }
    // Erasing by this id drops one entry, so other handles to the same object remain valid. The
    // value still holds the number, which the message below can describe.
    if (const JavaObjectHandle* object = value.get<JavaObjectHandle>()) {
        m_objects.erase(object->id);
    }
    throw JavaException("java.lang.ClassCastException: " + std::string(member) + " gave " +
                        value.describe() + ", not " + typeName(type));
}

void DesktopJavaBridge::checkHandles(const Arguments& arguments) const {
    for (const JavaValue& argument : arguments) {
        if (const JavaObjectHandle* object = argument.get<JavaObjectHandle>()) {
            // The returned object is not needed; the call throws if the handle is unknown.
            // Arguments that are not objects are passed over.
            objectOf(*object);
        }
    }
}

}  // namespace zarvolt::platform
