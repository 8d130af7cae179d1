/*
 * Gives the fake Java bridge the Android classes that sharing a text or picture goes through. Most
 * methods answer null or a fresh object, while a few carry data between app and test:
 * decodeByteArray records its input in ShareClasses, insertImage takes its answer from there, and
 * File.exists asks the real disk.
 */
#include "tests/support/share_classes.h"

#include <filesystem>

namespace zarvolt::test {

using platform::JavaBridge;
using platform::JavaObjectHandle;
using platform::JavaValue;

void defineShareClasses(platform::FakeJavaBridge& java, ShareClasses& classes) {
    const auto answerNull = [](JavaObjectHandle, const JavaBridge::Arguments&) {
        return JavaValue();
    };
    // Builds a static method that answers with a new object of the class. The name is captured by
    // value because the parameter is gone by the time the method is called.
    const auto makes = [&java](std::string className) {
        return [&java, className](const JavaBridge::Arguments&) {
            return JavaValue(java.makeObject(className));
        };
    };
    java.defineClass("android.content.Intent")
        .staticField("ACTION_SEND", "android.intent.action.SEND")
        .staticField("EXTRA_TEXT", "android.intent.extra.TEXT")
        .staticField("EXTRA_STREAM", "android.intent.extra.STREAM")
        .method("setAction", answerNull)
        .method("setType", answerNull)
        .method("putExtra", answerNull)
        .staticMethod("createChooser", makes("android.content.Intent"));
    java.defineClass("android.net.Uri").staticMethod("fromFile", makes("android.net.Uri"));
    java.defineClass("java.io.File")
        .method("exists", [&java](JavaObjectHandle self, const JavaBridge::Arguments&) {
            // The path is whatever the File was constructed with. If that argument is not a
            // string, the pointer is null and the file counts as absent.
            const std::string* path = java.constructorArguments(self).at(0).get<std::string>();
            return JavaValue(path != nullptr && std::filesystem::exists(*path));
        });
    java.defineClass("android.app.Activity")
        .method("startActivity", answerNull)
        .method("getContentResolver", [&java](JavaObjectHandle, const JavaBridge::Arguments&) {
            return JavaValue(java.makeObject("android.content.ContentResolver"));
        });
    java.defineClass("android.graphics.BitmapFactory")
        .staticMethod("decodeByteArray", [&java, &classes](const JavaBridge::Arguments& arguments) {
            // Keeps a copy of the bytes, replacing those of an earlier call. The first argument
            // has to hold JavaBytes.
            classes.decodedBytes = *arguments.at(0).get<platform::JavaBytes>();
            return JavaValue(java.makeObject("android.graphics.Bitmap"));
        });
    java.defineClass("android.provider.MediaStore$Images$Media")
        .staticMethod("insertImage", [&classes](const JavaBridge::Arguments&) {
            // Looked up at each call, so a test can change galleryAnswer between two shares; an
            // empty optional becomes a Java null.
            return classes.galleryAnswer ? JavaValue(*classes.galleryAnswer) : JavaValue();
        });
}

}  // namespace zarvolt::test
