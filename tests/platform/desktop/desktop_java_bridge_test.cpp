/*
 * Checks the desktop Java bridge: class and object handles, the preference plugin's getVar, and
 * the errors for whatever the desktop does not provide. A caller finds a class by name, gets a
 * handle and passes it with a method name and arguments; the bridge looks the method up and checks
 * the result against the type asked for. Each handle lives until it is released, and a released
 * one is refused. Classes added to the bridge take part in the same way as the built-in ones.
 */
#include "platform/desktop/desktop_java_bridge.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/fake/fake_preference_store.h"

namespace zarvolt::platform {
namespace {

constexpr std::string_view plugin = "com.tulmo.mylibrary.Clazz";

// The store is declared before the bridge because the bridge is built from it.
class DesktopJavaBridgeTest : public ::testing::Test {
protected:
    // What the app's preference bridge does when it opens.
    JavaValue currentActivity() {
        return java.getStaticField(java.findClass(JavaBridge::playerClassName), "currentActivity",
                                   JavaType::Object);
    }
    // Looks the class up anew on each call, so each call also takes a class handle that nobody
    // releases; tests that count handles have to allow for it.
    JavaValue getVar(const JavaBridge::Arguments& arguments) {
        return java.callStatic(java.findClass(plugin), "getVar", JavaType::String, arguments);
    }

    FakePreferenceStore preferences;
    DesktopJavaBridge java{preferences};
};

TEST_F(DesktopJavaBridgeTest, GetVarReadsStringsFromThePreferenceStore) {
    preferences.preset("name", std::string("Ann"));
    preferences.preset("blank", std::string());
    preferences.preset("coin", 5);
    const JavaValue activity = currentActivity();
    ASSERT_NE(activity.get<JavaObjectHandle>(), nullptr);

    EXPECT_EQ(getVar({activity, "name"}), JavaValue("Ann"));
    // An empty string that is stored is a value and stays distinct from null, which stands for a
    // missing key.
    EXPECT_EQ(getVar({activity, "blank"}), JavaValue(""));
    EXPECT_TRUE(getVar({activity, "absent"}).isNull());
    // The stored type counts: 5 is neither turned into "5" nor reported as an error.
    EXPECT_TRUE(getVar({activity, "coin"}).isNull()) << "an int is no string";
}

TEST_F(DesktopJavaBridgeTest, EachReadOfTheActivityIsItsOwnHandle) {
    const JavaObjectHandle first = *currentActivity().get<JavaObjectHandle>();
    const JavaObjectHandle second = *currentActivity().get<JavaObjectHandle>();
    EXPECT_NE(first, second);
    // Two handles, but the same object behind them; comparing addresses shows that no copy was
    // made.
    EXPECT_EQ(&java.objectOf(first), &java.objectOf(second));

    java.release(first);
    // Releasing one handle leaves the object alive for the other.
    EXPECT_TRUE(getVar({second, "absent"}).isNull());
    EXPECT_THROW(getVar({first, "absent"}), JavaException);
}

// The messages below contain handle numbers, so the order of the set-up calls matters. Classes and
// objects share one count: player is 1, clazz 2, currentActivity takes 3 for the class and 4 for
// the activity, and released is 5. The next handle is 6, because a released number is not used
// again.
TEST_F(DesktopJavaBridgeTest, WhatTheDesktopLacksThrowsAClearError) {
    const JavaClassHandle player = java.findClass(JavaBridge::playerClassName);
    const JavaClassHandle clazz = java.findClass(plugin);
    const JavaObjectHandle activity = *currentActivity().get<JavaObjectHandle>();
    const JavaClassHandle released = java.findClass(plugin);
    java.release(released);

    struct Case {
        std::function<void()> call;
        std::string message;
    };
    const Case cases[] = {
        {[&] { java.findClass("android.content.Intent"); },
         "java.lang.ClassNotFoundException: android.content.Intent (the desktop provides no such "
         "class)"},
        {[&] { java.getStaticField(player, "mainActivity", JavaType::Object); },
         "java.lang.NoSuchFieldError: com.zarvolt.engine.Player.mainActivity"},
        {[&] { java.getStaticField(player, "currentActivity", JavaType::String); },
         "java.lang.ClassCastException: com.zarvolt.engine.Player.currentActivity gave object#6, "
         "not String"},
        {[&] {
             // The class exists but has no such method, and the message names both.
             java.callStatic(clazz, "setVar", JavaType::Void, {activity, "k", "v"});
         },
         "java.lang.NoSuchMethodError: com.tulmo.mylibrary.Clazz.setVar"},
        {[&] {
             // Nothing is stored under "k", so getVar gives null, which cannot pass for an int.
             java.callStatic(clazz, "getVar", JavaType::Int, {activity, "k"});
         },
         "java.lang.ClassCastException: com.tulmo.mylibrary.Clazz.getVar gave null, not int"},
        {[&] { java.callStatic(clazz, "getVar", JavaType::String, {"k"}); },
         "java.lang.IllegalArgumentException: com.tulmo.mylibrary.Clazz.getVar takes (activity, "
         "key), got (\"k\")"},
        {[&] {
             // The count of arguments is right but the types are wrong: null for the activity and
             // a number for the key.
             java.callStatic(clazz, "getVar", JavaType::String, {JavaValue(), 7});
         },
         "java.lang.IllegalArgumentException: com.tulmo.mylibrary.Clazz.getVar takes (activity, "
         "key), got (null, 7)"},
        {[&] {
             // The handle is checked before the method is looked at, so the message speaks of the
             // handle alone.
             java.callStatic(released, "getVar", JavaType::String, {activity, "k"});
         },
         "invalid class handle #5 (released, or never handed out)"},
        {[&] { java.call(activity, "finish", JavaType::Void, {}); },
         "java.lang.NoSuchMethodError: android.app.Activity.finish"},
        {[&] { java.newObject("android.app.Activity", {}); },
         "java.lang.NoSuchMethodError: android.app.Activity.<init>"},
        {[&] { java.call(JavaObjectHandle{99}, "finish", JavaType::Void, {}); },
         "invalid object handle #99 (released, or never handed out)"},
    };
    // Counted after the set-up. The read of currentActivity as a String has already made object 6
    // when the type check fails, so the bridge must let go of it before it throws.
    const std::size_t handles = java.liveHandleCount();
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only if the call did not throw.
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const JavaException& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
    EXPECT_EQ(java.liveHandleCount(), handles) << "a failed call keeps no handle";
}

// A class with objects of its own, as later Android stand-ins add them.
class FileClass : public DesktopJavaClass {
public:
    struct File : DesktopJavaObject {
        // The parameter hides the member of the same name, so it is the parameter that is moved.
        // The base class gets the Java class name.
        explicit File(std::string path)
            : DesktopJavaObject("java.io.File"), path(std::move(path)) {}
        std::string path;
    };

    std::shared_ptr<DesktopJavaObject> construct(const Arguments& arguments,
                                                 DesktopJavaBridge&) override {
        // Needs a string as the first argument: at throws if there is none, and the pointer from
        // get is not tested.
        return std::make_shared<File>(*arguments.at(0).get<std::string>());
    }
    std::optional<JavaValue> call(DesktopJavaObject& self, std::string_view method,
                                  const Arguments&, DesktopJavaBridge&) override {
        if (method != "getPath") {
            // An empty answer tells the bridge that the class has no such method, which it turns
            // into a JavaException, as the call of "delete" below shows.
            return std::nullopt;
        }
        // The cast relies on self having been made by construct above.
        return JavaValue(static_cast<File&>(self).path);
    }
};

TEST_F(DesktopJavaBridgeTest, AddedClassesMakeObjectsAndAnswerCalls) {
    java.addClass("java.io.File", std::make_unique<FileClass>());
    // Counted after the class is added, so only the new object can change it.
    const std::size_t before = java.liveHandleCount();

    const JavaObjectHandle file = java.newObject("java.io.File", {"/data/shot.png"});
    EXPECT_EQ(java.call(file, "getPath", JavaType::String, {}), JavaValue("/data/shot.png"));
    EXPECT_THROW(java.call(file, "delete", JavaType::Bool, {}), JavaException);

    java.release(file);
    EXPECT_EQ(java.liveHandleCount(), before);
    // Releasing a handle a second time is an error, not a quiet no-op.
    EXPECT_THROW(java.release(file), JavaException);
}

}  // namespace
}  // namespace zarvolt::platform
