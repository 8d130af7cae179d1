/*
 * Scripts Java classes on the fake bridge and calls them as an app would: find the class, then
 * read a field or call a method by name. The fixture sets up a player class that holds an activity
 * and a plugin class whose getVar answers from a lambda. The tests cover scripted answers, the
 * life of objects and the exceptions raised when something is not defined.
 */
#include "platform/fake/fake_java_bridge.h"

#include <gtest/gtest.h>

namespace zarvolt::platform {
namespace {

class FakeJavaBridgeTest : public ::testing::Test {
protected:
    FakeJavaBridgeTest() {
        // This is the first object made, hence the object#1 in the recorded call. Its own class is
        // never defined, which is why calling "finish" on it throws.
        activity = java.makeObject("com.example.Activity");
        java.defineClass("com.example.Player").staticField("currentActivity", activity);
        java.defineClass("com.tulmo.mylibrary.Clazz")
            .staticMethod("getVar", [this](const JavaBridge::Arguments& arguments) -> JavaValue {
                // The lambda checks that the activity read from the static field comes through
                // unchanged as the first argument.
                EXPECT_EQ(arguments.at(0), JavaValue(activity));
                const std::string key = *arguments.at(1).get<std::string>();
                // An empty JavaValue stands for Java null, so an unknown key gives null and no
                // exception.
                return key == "known" ? JavaValue("value") : JavaValue();
            });
    }

    FakeJavaBridge java;
    JavaObjectHandle activity;
};

TEST_F(FakeJavaBridgeTest, StaticFieldsAndMethodsAnswerAsScripted) {
    const JavaClassHandle player = java.findClass("com.example.Player");
    const JavaValue current = java.getStaticField(player, "currentActivity", JavaType::Object);
    const JavaClassHandle clazz = java.findClass("com.tulmo.mylibrary.Clazz");

    const JavaValue known = java.callStatic(clazz, "getVar", JavaType::String, {current, "known"});
    const JavaValue absent = java.callStatic(clazz, "getVar", JavaType::String, {current, "other"});

    EXPECT_EQ(known, JavaValue("value"));
    EXPECT_TRUE(absent.isNull());
    // Index 3 is the first callStatic, since findClass, getStaticField and the second findClass
    // come before it.
    EXPECT_EQ(java.calls().list()[3],
              "callStatic(com.tulmo.mylibrary.Clazz, \"getVar\", [object#1, \"known\"])");
}

TEST_F(FakeJavaBridgeTest, ObjectsKeepTheirClassAndArgumentsAndDieOnRelease) {
    java.defineClass("java.io.File")
        .method("exists", [this](JavaObjectHandle self, const JavaBridge::Arguments&) {
            // The answer depends on the path given to newObject, so two objects of one class give
            // different results from the same lambda.
            return JavaValue(*java.constructorArguments(self).at(0).get<std::string>() ==
                             "/data/img.png");
        });

    const JavaObjectHandle present = java.newObject("java.io.File", {"/data/img.png"});
    const JavaObjectHandle missing = java.newObject("java.io.File", {"/nowhere"});

    EXPECT_EQ(java.call(present, "exists", JavaType::Bool, {}), JavaValue(true));
    EXPECT_EQ(java.call(missing, "exists", JavaType::Bool, {}), JavaValue(false));
    EXPECT_EQ(java.classOf(present), "java.io.File");

    java.release(present);
    EXPECT_FALSE(java.isLive(present));
    // The method is still defined and worked a moment ago, so only the released handle can make
    // this throw.
    EXPECT_THROW(java.call(present, "exists", JavaType::Bool, {}), JavaException);
}

TEST_F(FakeJavaBridgeTest, EverythingUndefinedThrowsAsJavaWould) {
    const JavaClassHandle player = java.findClass("com.example.Player");
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    // The player class is found beforehand, so its cases fail on the member or the result type and
    // not on the class lookup.
    const Case cases[] = {
        {"missing class", [&] { java.findClass("com.example.Missing"); }},
        {"missing static field", [&] { java.getStaticField(player, "nothing", JavaType::Object); }},
        {"missing static method", [&] { java.callStatic(player, "nothing", JavaType::Void, {}); }},
        {"missing method", [&] { java.call(activity, "finish", JavaType::Void, {}); }},
        {"result of another type",
         [&] { java.getStaticField(player, "currentActivity", JavaType::String); }},
        {"object of a missing class", [&] { java.newObject("com.example.Missing", {}); }},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(c.call(), JavaException) << c.what;
    }
}

TEST_F(FakeJavaBridgeTest, ARemovedClassIsMissingAndAThrowingLambdaPassesItsError) {
    java.defineClass("com.example.Failing")
        .staticMethod("boom", [](const JavaBridge::Arguments&) -> JavaValue {
            throw JavaException("java.lang.IllegalStateException: boom");
        });
    // Finding the class works here; the exception comes from the lambda when the method is called.
    const JavaClassHandle failing = java.findClass("com.example.Failing");
    EXPECT_THROW(java.callStatic(failing, "boom", JavaType::Void, {}), JavaException);

    java.removeClass("com.tulmo.mylibrary.Clazz");
    EXPECT_THROW(java.findClass("com.tulmo.mylibrary.Clazz"), JavaException);
}

}  // namespace
}  // namespace zarvolt::platform
