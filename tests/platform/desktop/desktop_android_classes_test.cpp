#include "platform/desktop/desktop_android_classes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/desktop/desktop_gallery.h"
#include "platform/desktop/desktop_java_bridge.h"
#include "platform/desktop/desktop_share_sheet.h"
#include "platform/fake/fake_log.h"
#include "platform/fake/fake_preference_store.h"
#include "tests/support/temp_dir.h"

namespace zarvolt::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A codec that takes bytes starting with "pic" for a picture as wide as the bytes are many.
PngCodec fakeCodec() {
    return {.decode = [](std::span<const std::uint8_t> bytes,
                         std::string& error) -> std::optional<PixelImage> {
                // The size test comes first so that the three index reads stay inside the span.
                if (bytes.size() < 3 || bytes[0] != 'p' || bytes[1] != 'i' || bytes[2] != 'c') {
                    // This text reaches the Java error in brackets, as the test of bad arguments
                    // expects.
                    error = "not a PNG";
                    return std::nullopt;
                }
                // The seven bytes of "picture" would give a picture 7 wide and 1 high.
                const int width = static_cast<int>(bytes.size());
                // Four bytes to a pixel, all zero; the tests look at the width alone.
                return PixelImage{width, 1,
                                  std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 4)};
            },
            .encode = [](const PixelImage& image,
                         std::string&) -> std::optional<std::vector<std::uint8_t>> {
                // One byte for each pixel of width, so the size of a written file tells which
                // picture went into it.
                return std::vector<std::uint8_t>(static_cast<std::size_t>(image.width), 1);
            }};
}

// Members are built in the order they are declared, and that order matters: the sheet's
// initializer reads log, data and gallery, so all three stand before it. The constructor body runs
// after every member exists.
struct AndroidClassesTest : ::testing::Test {
    AndroidClassesTest() {
        // Until this call the bridge has no android.content.Intent, and looking it up would throw
        // ClassNotFoundException.
        addAndroidClasses(java,
                          {.codec = fakeCodec(), .gallery = gallery, .sheet = sheet, .log = log});
        activity = *java.getStaticField(java.findClass(JavaBridge::playerClassName),
                                        "currentActivity", JavaType::Object)
                        .get<JavaObjectHandle>();
    }

    // The value must hold an object handle, because the pointer from get is dereferenced without a
    // test.
    JavaObjectHandle object(const JavaValue& value) { return *value.get<JavaObjectHandle>(); }
    JavaValue field(std::string_view name) {
        return java.getStaticField(java.findClass("android.content.Intent"), name,
                                   JavaType::String);
    }
    // An ACTION_SEND intent with the text and, when given, the file as its stream.
    JavaObjectHandle sendIntent(const std::string& text, std::optional<std::string> file) {
        const JavaObjectHandle intent = java.newObject("android.content.Intent", {});
        java.call(intent, "setAction", JavaType::Object, {field("ACTION_SEND")});
        java.call(intent, "setType", JavaType::Object, {"image/*"});
        java.call(intent, "putExtra", JavaType::Object, {field("EXTRA_TEXT"), text});
        if (file) {
            // A path becomes a stream in two steps, as on Android: a File object is made from it,
            // and Uri.fromFile turns that into the object the extra carries.
            const JavaObjectHandle uri = object(
                java.callStatic(java.findClass("android.net.Uri"), "fromFile", JavaType::Object,
                                {java.newObject("java.io.File", {*file})}));
            // EXTRA_TEXT carries a string but EXTRA_STREAM an object handle; putExtra takes both.
            java.call(intent, "putExtra", JavaType::Object, {field("EXTRA_STREAM"), uri});
        }
        return intent;
    }

    test::TempDir data;
    test::TempDir pictures;
    FakeLog log;
    FakePreferenceStore store;
    // One entry for each launcher call, holding the whole argument list with the program first.
    std::vector<std::vector<std::string>> launched;
    std::vector<std::string> copied;
    DesktopGallery gallery{pictures.path(), fakeCodec().encode};
    // Only the data folder and the gallery's folder count as the app's own. Both recorders use the
    // comma operator to store the call and then return true, which reports success to the sheet.
    DesktopShareSheet sheet{
        log,
        {.ownFolders = {data.path(), gallery.folder()},
         .launcher = [this](const std::vector<std::string>& arguments,
                            std::string&) { return launched.push_back(arguments), true; },
         .clipboard = [this](const std::string& text,
                             std::string&) { return copied.push_back(text), true; }}};
    DesktopJavaBridge java{store};
    JavaObjectHandle activity;
};

TEST_F(AndroidClassesTest, AChooserOverASendIntentOpensTheShareSheetOnItsTextAndPicture) {
    // The sheet will offer this file because it lies in the data folder and ends in .png.
    const std::string file = (data / "img_1.png").string();
    { std::ofstream(file) << "picture"; }
    const JavaObjectHandle fileObject = java.newObject("java.io.File", {file});
    EXPECT_EQ(java.call(fileObject, "exists", JavaType::Bool, {}), JavaValue(true));
    // The chooser wraps the send intent: its title becomes the sheet's title, while text and
    // picture come from the intent inside.
    const JavaObjectHandle chooser =
        object(java.callStatic(java.findClass("android.content.Intent"), "createChooser",
                               JavaType::Object, {sendIntent("Look!", file), "Share"}));
    java.call(activity, "startActivity", JavaType::Void, {chooser});
    ASSERT_TRUE(sheet.shown());
    EXPECT_EQ(*sheet.shown(), (ShareRequest{"Share", "Look!", std::filesystem::path(file)}));
    EXPECT_TRUE(sheet.offersPicture());
    sheet.answer(ShareAnswer::OpenPicture);
    // The launcher gets the canonical path, so the expected path is resolved too; a temporary
    // folder may be reached through a symbolic link.
    EXPECT_THAT(launched,
                ElementsAre(ElementsAre("xdg-open", std::filesystem::canonical(file).string())));
    // An answer also closes the sheet.
    EXPECT_FALSE(sheet.shown());
}

// A picture must pass two tests to be opened: it lies in one of the app's own folders and it is a
// .png. Each refused file here fails at least one of them.
TEST_F(AndroidClassesTest, TheSheetOpensOnlyPicturesTheAppWroteAndCopiesTheText) {
    test::TempDir elsewhere;
    const std::string foreign = (elsewhere / "x.png").string();
    const std::string notPng = (data / "preferences.db").string();
    const std::string own = (data / "img_2.png").string();
    // These files are really on disk, so foreign and notPng are not refused merely for being
    // absent.
    for (const std::string& file : {foreign, notPng, own}) {
        std::ofstream(file) << "bytes";
    }
    // The last path starts with the data folder's own text, but its ".." leads out again, so
    // comparing prefixes would not be enough.
    for (const std::string& file : {foreign, notPng, data.path().string() + "/../x.png"}) {
        java.call(activity, "startActivity", JavaType::Void, {sendIntent("t", file)});
        EXPECT_FALSE(sheet.offersPicture()) << file;
        // The sheet is answered although it offers no picture, to show that the answer itself
        // launches nothing.
        sheet.answer(ShareAnswer::ShowInFolder);
    }
    EXPECT_THAT(launched, IsEmpty());
    // Opening and answering together log the refusal once.
    EXPECT_EQ(log.count("Share sheet: refused to open " + foreign +
                        "; only pictures the app wrote are opened"),
              1);
    java.call(activity, "startActivity", JavaType::Void, {sendIntent("some text", own)});
    EXPECT_EQ(sheet.shown()->title, "Share") << "an intent without a chooser";
    sheet.answer(ShareAnswer::ShowInFolder);
    // Without a stream the sheet still opens, and its text can be copied.
    java.call(activity, "startActivity", JavaType::Void, {sendIntent("some text", std::nullopt)});
    sheet.answer(ShareAnswer::CopyText);
    // ShowInFolder opens the folder that holds the picture, not the picture. This one entry is
    // also the only launch of the whole test.
    EXPECT_THAT(launched,
                ElementsAre(ElementsAre("xdg-open", std::filesystem::canonical(data.path()))));
    EXPECT_THAT(copied, ElementsAre("some text"));
}

TEST_F(AndroidClassesTest, TheMediaStoreWritesTheBitmapIntoTheGalleryAndAnswersItsAddress) {
    // Taken before the first handle of this test, so the activity from the fixture is already
    // counted.
    const std::size_t live = java.liveHandleCount();
    const JavaClassHandle factory = java.findClass("android.graphics.BitmapFactory");
    // Offset 1 and length 3 cut "pic" out of "xpicy". Decoding from the start would fail on the
    // "x", so this proves that both numbers are used.
    const JavaObjectHandle bitmap = object(
        java.callStatic(factory, "decodeByteArray", JavaType::Object,
                        {JavaBytes{'x', 'p', 'i', 'c', 'y'}, std::int32_t{1}, std::int32_t{3}}));
    const JavaObjectHandle resolver =
        object(java.call(activity, "getContentResolver", JavaType::Object, {}));
    const JavaClassHandle media = java.findClass("android.provider.MediaStore$Images$Media");
    // The title becomes a plain file name: the leading dot and the slash each turn into "_", which
    // makes "../img 1.png" into "_._img 1.png".
    const JavaValue address = java.callStatic(media, "insertImage", JavaType::String,
                                              {resolver, bitmap, "../img 1.png", "/Zarvolt/"});
    const std::filesystem::path file = gallery.folder() / "_._img 1.png";
    EXPECT_EQ(address, JavaValue(fileAddress(file)));
    EXPECT_EQ(std::filesystem::file_size(file), 3u) << "the decoded picture, three wide";
    // Four handles were taken: factory, bitmap, resolver and media. The address is a string and
    // holds none, so releasing these four must bring the count back.
    for (const JavaObjectHandle handle : {bitmap, resolver}) {
        java.release(handle);
    }
    java.release(factory);
    java.release(media);
    EXPECT_EQ(java.liveHandleCount(), live);
}

TEST_F(AndroidClassesTest, BadArgumentsAndPicturesAreJavaErrors) {
    const JavaClassHandle factory = java.findClass("android.graphics.BitmapFactory");
    // Turns a call into the text of its Java error. Only JavaException is caught, so an exception
    // of another type fails the test instead of passing for an answer.
    const auto errorOf = [&](const std::function<void()>& call) {
        try {
            call();
        } catch (const JavaException& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    const JavaBytes bytes{'n', 'o', 'p', 'e'};
    EXPECT_THAT(errorOf([&] {
                    java.callStatic(factory, "decodeByteArray", JavaType::Object,
                                    {bytes, std::int32_t{0}, std::int32_t{4}});
                }),
                HasSubstr("IllegalArgumentException: android.graphics.BitmapFactory."
                          "decodeByteArray: not a picture (not a PNG)"));
    // Offset 2 plus length 3 is 5, past the end of the four bytes; the range is refused before the
    // codec could complain about the content.
    EXPECT_THAT(errorOf([&] {
                    java.callStatic(factory, "decodeByteArray", JavaType::Object,
                                    {bytes, std::int32_t{2}, std::int32_t{3}});
                }),
                HasSubstr("ArrayIndexOutOfBoundsException"));
    // Only the action differs from a share: the activity has nothing to start for VIEW.
    EXPECT_THAT(errorOf([&] {
                    const JavaObjectHandle intent = java.newObject("android.content.Intent", {});
                    java.call(intent, "setAction", JavaType::Object,
                              {"android.intent.action.VIEW"});
                    java.call(activity, "startActivity", JavaType::Void, {intent});
                }),
                HasSubstr("ActivityNotFoundException"));
    // The activity handle is valid, but it is neither a resolver nor a bitmap.
    EXPECT_THAT(errorOf([&] {
                    java.callStatic(java.findClass("android.provider.MediaStore$Images$Media"),
                                    "insertImage", JavaType::String,
                                    {activity, activity, "t", "d"});
                }),
                HasSubstr("IllegalArgumentException"));
    EXPECT_FALSE(sheet.shown());
}

TEST_F(AndroidClassesTest, AHeadlessSheetSaysWhatWasSharedInOneLineAndCloses) {
    // It shares the fixture's log but has no launcher, no clipboard and no own folders, since a
    // headless sheet never waits for an answer.
    DesktopShareSheet headless(log, {.headless = true, .ownFolders = {}});
    headless.open({"Share", "Look!", std::filesystem::path("/d/img_1.png")});
    EXPECT_FALSE(headless.shown());
    // Matching the whole log shows that there is exactly one line. The picture is only named, so
    // it need not exist.
    EXPECT_THAT(log.lines(), ElementsAre(FakeLog::Line{
                                 FakeLog::Level::Info,
                                 "Share sheet \"Share\": text \"Look!\", picture /d/img_1.png"}));
}

}  // namespace
}  // namespace zarvolt::platform
