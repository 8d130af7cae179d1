/*
 * Runs the sharing and saving operations against a fake Java side and checks the exact calls, the
 * handles left alive, the files written, the toasts and the log. A ShareRun sets up the fakes,
 * clears the call record and notes how many handles are alive, so that what follows belongs to the
 * operation alone. Its run() starts one operation and then gives it frames, since the picture is
 * captured at the end of a frame and the routine goes on after that. Expected handle numbers
 * depend on the order in which objects are created, so a changed order of calls changes them too.
 */
#include "app/android/share.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "app/android/android_extras.h"
#include "engine/render/png.h"
#include "tests/support/android_classes.h"
#include "tests/support/engine_harness.h"
#include "tests/support/share_classes.h"
#include "tests/support/temp_dir.h"

namespace zarvolt::app {
namespace {

using platform::FakeLog;
using platform::FakeToasts;
using platform::JavaValue;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A Share component beside its toasts on the fake Android side, writing into a folder of its own.
// Each read of the current activity hands out a new handle, as the bridge does on a device.
struct ShareRun {
    explicit ShareRun(bool javaBridge = true) : h(test::HarnessOptions{.javaBridge = javaBridge}) {
        // The fakes are filled in even for a run without a bridge; the option passed to the
        // harness decides whether the component gets to see one.
        h.host().setPersistentDataPath(data.path().string());
        h.host().setScreenSize({48, 32});
        test::defineAndroidClasses(h.java(), h.preferences());
        h.java()
            .defineClass(platform::JavaBridge::playerClassName)
            .staticField("currentActivity", std::function<JavaValue()>([this] {
                             return JavaValue(h.java().makeObject("android.app.Activity"));
                         }));
        test::defineShareClasses(h.java(), classes);
        engine::Object& object = h.object("Canvas");
        share = &object.addComponent<Share>();
        object.addComponent<AndroidExtras>();
        // Set-up makes calls and handles of its own. Clearing the record and taking the count
        // here, as the last steps, keeps them out of the results.
        h.java().clearCalls();
        liveBefore = h.java().liveHandleCount();
    }

    // Runs `operation` and the frames its capture and routine wait for.
    void run(const std::function<void(Share&)>& operation) {
        operation(*share);
        h.frames(3);
    }

    std::vector<std::string> errors() {
        std::vector<std::string> lines;
        for (const FakeLog::Line& line : h.log().lines()) {
            if (line.level == FakeLog::Level::Error) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }
    // Handles the operation still holds, the activity it cached for the run excluded.
    std::size_t handlesLeft(std::size_t cached = 0) {
        // The subtraction is unsigned: fewer live handles than expected wrap round to a huge
        // number, so a comparison with zero fails for a handle released too often as well as for
        // one left over.
        return h.java().liveHandleCount() - liveBefore - cached;
    }

    // Declared before the harness, so the folder exists first and is removed only after the engine
    // has been torn down.
    test::TempDir data;
    test::EngineHarness h;
    test::ShareClasses classes;
    Share* share = nullptr;
    std::size_t liveBefore = 0;
};

// The name comes without an extension here, and the operation adds ".png"; the name given for
// saving below already has it.
const std::function<void(Share&)> shareImage = [](Share& share) {
    share.OnShareTextWithImage("Look!", "img_123");
};
const std::function<void(Share&)> saveImage = [](Share& share) {
    share.OnSaveImage("/Zarvolt/", "img_2024-05-01 13_45_07.png");
};
const std::function<void(Share&)> shareText = [](Share& share) { share.OnShareSimpleText("Hi"); };
const std::function<void(Share&)> shareAudio = [](Share& share) {
    // A path with no file behind it, which leads the operation down its branch for a missing file.
    share.OnShareTextWithAudio("Listen", "/nonexistent/voice.ogg");
};

TEST(ShareTest, SharingWritesThePictureIntoTheDataFolderAndOffersItThroughTheChooser) {
    ShareRun r;
    r.run(shareImage);
    const std::string file = (r.data / "img_123.png").string();
    // Handles are numbered as they are made: Intent class 2, intent 3, Uri class 4, file 5,
    // address 6, Player class 7, activity 8, chooser 9. The Player class is released as soon as
    // its field has been read, the others at the end in reverse order. Sharing releases the
    // activity too, unlike saving, which keeps it.
    EXPECT_THAT(
        r.h.java().calls().list(),
        ElementsAre(
            "findClass(\"android.content.Intent\")", "newObject(\"android.content.Intent\", [])",
            "getStaticField(android.content.Intent, \"ACTION_SEND\")",
            "call(object#3, \"setAction\", [\"android.intent.action.SEND\"])",
            "call(object#3, \"setType\", [\"image/*\"])",
            "getStaticField(android.content.Intent, \"EXTRA_TEXT\")",
            "call(object#3, \"putExtra\", [\"android.intent.extra.TEXT\", \"Look!\"])",
            "findClass(\"android.net.Uri\")", "newObject(\"java.io.File\", [\"" + file + "\"])",
            "callStatic(android.net.Uri, \"fromFile\", [object#5])",
            "call(object#5, \"exists\", [])",
            "getStaticField(android.content.Intent, \"EXTRA_STREAM\")",
            "call(object#3, \"putExtra\", [\"android.intent.extra.STREAM\", object#6])",
            "findClass(\"com.zarvolt.engine.Player\")",
            "getStaticField(com.zarvolt.engine.Player, \"currentActivity\")", "release(class#7)",
            "callStatic(android.content.Intent, \"createChooser\", [object#3, \"Share\"])",
            "call(object#8, \"startActivity\", [object#9])", "release(object#9)",
            "release(object#8)", "release(object#6)", "release(object#5)", "release(class#4)",
            "release(object#3)", "release(class#2)"));
    EXPECT_THAT(r.h.log().lines(),
                ElementsAre(FakeLog::Line{FakeLog::Level::Info, "File exist : True"}));
    auto picture = engine::readPngFile(file);
    ASSERT_TRUE(picture) << picture.error();
    EXPECT_EQ(picture->width, 48) << "the screen's size at the end of the frame of the call";
    EXPECT_EQ(picture->height, 32);
    EXPECT_EQ(r.handlesLeft(), 0u);
}

TEST(ShareTest, SharingAgainWithTheSameNameReplacesTheFile) {
    ShareRun r;
    { std::ofstream(r.data / "img_123.png") << "an older picture"; }
    // The file already there is plain text under the same name, so reading a PNG back below proves
    // that it was replaced.
    r.run(shareImage);
    // A new screen size tells the second picture from the first: a width of 20 instead of 48 means
    // the later capture is on disk.
    r.h.host().setScreenSize({20, 10});
    r.run(shareImage);
    auto picture = engine::readPngFile(r.data / "img_123.png");
    ASSERT_TRUE(picture) << picture.error();
    EXPECT_EQ(picture->width, 20);
    EXPECT_EQ(r.h.log().count("File exist : True"), 2);
}

TEST(ShareTest, SavingPutsThePictureIntoTheGalleryAndSaysWhetherItWentIn) {
    // A gallery that answers with nothing has refused the picture. That changes the toast and adds
    // an error line, but the Java calls and releases are the same in both cases.
    const struct {
        std::optional<std::string> galleryAnswer;
        const char* toast;
        std::vector<std::string> errors;
    } cases[] = {
        {"content://media/external/images/media/1", "Saved", {}},
        {std::nullopt,
         "Could not save the picture",
         {"Share: the gallery did not take the picture \"img_2024-05-01 13_45_07.png\""}},
    };
    for (const auto& c : cases) {
        ShareRun r;
        r.classes.galleryAnswer = c.galleryAnswer;
        r.run(saveImage);
        // The byte count is taken from what the fake decoder received, as the length of the PNG is
        // not fixed. Object 4, the activity, is missing from the releases because it stays cached
        // for later saves.
        EXPECT_THAT(r.h.java().calls().list(),
                    ElementsAre("findClass(\"android.provider.MediaStore$Images$Media\")",
                                "findClass(\"com.zarvolt.engine.Player\")",
                                "getStaticField(com.zarvolt.engine.Player, \"currentActivity\")",
                                "release(class#3)", "call(object#4, \"getContentResolver\", [])",
                                "findClass(\"android.graphics.BitmapFactory\")",
                                "callStatic(android.graphics.BitmapFactory, \"decodeByteArray\", "
                                "[bytes[" +
                                    std::to_string(r.classes.decodedBytes.size()) + "], 0, " +
                                    std::to_string(r.classes.decodedBytes.size()) + "])",
                                "release(class#6)",
                                "callStatic(android.provider.MediaStore$Images$Media, "
                                "\"insertImage\", [object#5, object#7, \"img_2024-05-01 "
                                "13_45_07.png\", \"/Zarvolt/\"])",
                                "release(object#7)", "release(object#5)", "release(class#2)"));
        // Decodes the bytes handed to Java, which shows that they are a whole PNG of the screen
        // and not only the right number of bytes.
        auto bitmap = engine::decodePng(r.classes.decodedBytes);
        ASSERT_TRUE(bitmap) << bitmap.error();
        EXPECT_EQ(bitmap->width, 48);
        EXPECT_THAT(r.h.toasts().toasts(), ElementsAre(FakeToasts::Toast{c.toast, 1}));
        EXPECT_EQ(r.errors(), c.errors);
        EXPECT_EQ(r.handlesLeft(1), 0u) << "only the cached activity stays";
    }
}

TEST(ShareTest, TheActivityIsReadOnceForTheRun) {
    ShareRun r;
    r.run(saveImage);
    r.run(saveImage);
    // The second save takes the cached activity. Its handle is still 4, the number it got in the
    // first save, although a new read would have made a new handle.
    EXPECT_EQ(
        r.h.java().calls().count("getStaticField(com.zarvolt.engine.Player, \"currentActivity\")"),
        1);
    EXPECT_EQ(Share::Activity(r.h.engine()), (platform::JavaObjectHandle{4}));
}

TEST(ShareTest, TextAloneAndTextWithAMissingAudioFileStartTheIntentWithoutAChooserOrAStream) {
    // Plain text goes out under the image type as well; only the audio operation asks for the
    // audio type and logs whether its file exists.
    const struct {
        std::function<void(Share&)> operation;
        const char* type;
        std::vector<FakeLog::Line> log;
    } cases[] = {
        {shareText, "image/*", {}},
        {shareAudio, "audio/*", {{FakeLog::Level::Info, "File exist : False"}}},
    };
    for (const auto& c : cases) {
        ShareRun r;
        r.run(c.operation);
        const platform::CallLog& calls = r.h.java().calls();
        EXPECT_EQ(calls.count("call(object#3, \"setType\", [\"" + std::string(c.type) + "\"])"), 1);
        EXPECT_EQ(calls.count("getStaticField(android.content.Intent, \"EXTRA_STREAM\")"), 0);
        EXPECT_EQ(calls.count("callStatic(android.content.Intent, \"createChooser\", [object#3, "
                              "\"Share\"])"),
                  0);
        // The four calls are setAction, setType, putExtra with the text, and startActivity. Asking
        // whether the audio file exists makes five, and a missing file adds no stream.
        EXPECT_EQ(r.h.java().calls().countOf("call"), 4 + (c.log.empty() ? 0 : 1));
        EXPECT_EQ(r.h.log().lines(), c.log);
        EXPECT_EQ(r.handlesLeft(), 0u);
    }
}

TEST(ShareTest, WithoutAJavaBridgeOnlyTheLogLinesAreWritten) {
    ShareRun r(false);
    // All four operations share one run, yet three lines come out, because sharing plain text logs
    // nothing without a bridge.
    for (const auto* operation : {&shareImage, &saveImage, &shareText, &shareAudio}) {
        r.run(*operation);
    }
    EXPECT_THAT(r.h.log().lines(),
                ElementsAre(FakeLog::Line{FakeLog::Level::Info, "Share with image"},
                            FakeLog::Line{FakeLog::Level::Info, "Save image"},
                            FakeLog::Line{FakeLog::Level::Info, "Share with audio"}));
    // The picture is not written either: without a bridge the operation ends before it touches the
    // data folder.
    EXPECT_TRUE(std::filesystem::is_empty(r.data.path()));
    EXPECT_THAT(r.h.toasts().toasts(), IsEmpty());
}

// Each call of each operation refused in turn: the operation ends there with one error line,
// shows nothing, releases what it took, and the app goes on (the next frames run).
TEST(ShareTest, ACallTheBridgeRefusesEndsTheOperationWithOneErrorLine) {
    for (const auto* operation : {&shareImage, &saveImage, &shareText, &shareAudio}) {
        int calls = 0;
        {
            // An undisturbed run first counts the calls of the operation, which gives the number
            // of places where it can be refused. The inner block ends this run before the failing
            // ones begin.
            ShareRun clean;
            clean.run(*operation);
            calls = clean.h.java().callCount();
        }
        // Keeps the loop below from passing without having tested anything, should an operation
        // stop making calls.
        ASSERT_GT(calls, 4);
        for (int failing = 0; failing < calls; ++failing) {
            ShareRun r;
            // Lets this many calls through and refuses the next: 0 refuses the very first, and
            // calls - 1 the last.
            r.h.java().failCallAfter(failing);
            r.run(*operation);
            const std::vector<std::string> errors = r.errors();
            ASSERT_EQ(errors.size(), 1u) << "call " << failing;
            EXPECT_THAT(errors[0], ::testing::StartsWith("Share: ")) << "call " << failing;
            EXPECT_THAT(errors[0], ::testing::HasSubstr("failed as scripted")) << errors[0];
            EXPECT_THAT(r.h.toasts().toasts(), IsEmpty()) << errors[0];
            // One handle above the baseline is allowed, since a save refused after it has read the
            // activity leaves that handle cached.
            EXPECT_LE(r.h.java().liveHandleCount(), r.liveBefore + 1) << errors[0];
            r.h.frames(2);
        }
    }
}

}  // namespace
}  // namespace zarvolt::app
