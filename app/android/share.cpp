/*
 * Captures the screen and passes pictures, texts and audio files to Android through the Java
 * bridge. The public On methods check for the bridge, then start a routine, directly or by way of
 * captureScreen once the frame has been read. Each routine waits for the end of a frame and does
 * its Java work inside guarded, which turns an exception into one log line. Within that work a
 * local JavaScope collects the handles, and the helpers either add to the caller's scope or return
 * a handle for the caller to keep.
 */
#include "app/android/share.h"

#include <cstdint>
#include <exception>
#include <fstream>

#include "app/android/android_extras.h"
#include "app/android/java_scope.h"
#include "app/localization/language_controller.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/reactive/stream_operators.h"
#include "engine/reactive/timer_streams.h"
#include "engine/render/png.h"
#include "engine/ui/screen.h"
#include "platform/app_host.h"
#include "platform/contract.h"
#include "platform/java_bridge.h"
#include "platform/log.h"
#include "platform/services.h"

namespace zarvolt::app {

namespace {

using platform::JavaBridge;
using platform::JavaClassHandle;
using platform::JavaObjectHandle;
using platform::JavaType;
using platform::JavaValue;

constexpr std::string_view intentClassName = "android.content.Intent";
constexpr std::string_view chooserTitle = "Share";

// Lives in the engine's run state, outside any JavaScope, so the handle stays live between
// operations.
struct ShareStatics {
    JavaObjectHandle _activity;
};

// Only reads the value: the handle is not put in a scope, so releasing it stays with the caller. A
// value that holds no object, such as Java's null, gives an empty handle.
JavaObjectHandle objectIn(const JavaValue& value) {
    const JavaObjectHandle* object = value.get<JavaObjectHandle>();
    return object != nullptr ? *object : JavaObjectHandle{};
}

// Read afresh from the engine's player class; the caller's scope releases it.
JavaObjectHandle readCurrentActivity(JavaBridge& java) {
    // Releases the player class on return. The activity is left out of it, because a kept handle
    // would already be released when the caller received it.
    JavaScope scope(java);
    const JavaClassHandle player = scope.keep(java.findClass(JavaBridge::playerClassName));
    return objectIn(java.getStaticField(player, "currentActivity", JavaType::Object));
}

std::vector<std::uint8_t> encodedPng(const engine::Texture& texture) {
    auto png = engine::encodePng(texture.pixels());
    if (!png) {
        throw std::runtime_error("cannot encode the picture as PNG: " + png.error());
    }
    return std::move(*png);
}

// An ACTION_SEND intent of `type` carrying `text`.
struct SendIntent {
    JavaClassHandle intentClass;
    JavaObjectHandle intent;
};

// The returned handles belong to `scope`, so the SendIntent is usable only while that scope lives.
SendIntent makeSendIntent(JavaBridge& java, JavaScope& scope, std::string_view type,
                          const std::string& text) {
    const JavaClassHandle intentClass = scope.keep(java.findClass(intentClassName));
    const JavaObjectHandle intent = scope.keep(java.newObject(intentClassName, {}));
    // Each setter answers the intent itself, on a handle of its own.
    scope.keep(java.call(intent, "setAction", JavaType::Object,
                         {java.getStaticField(intentClass, "ACTION_SEND", JavaType::String)}));
    scope.keep(java.call(intent, "setType", JavaType::Object, {std::string(type)}));
    scope.keep(java.call(intent, "putExtra", JavaType::Object,
                         {java.getStaticField(intentClass, "EXTRA_TEXT", JavaType::String), text}));
    return {intentClass, intent};
}

// Adds the file at `path` to the intent as its stream when Android finds it there.
void attachFile(JavaBridge& java, JavaScope& scope, const SendIntent& send, const std::string& path,
                platform::Log& log) {
    const JavaClassHandle uriClass = scope.keep(java.findClass("android.net.Uri"));
    const JavaObjectHandle file = scope.keep(java.newObject("java.io.File", {path}));
    const JavaObjectHandle uri =
        scope.keep(java.callStatic(uriClass, "fromFile", JavaType::Object, {file}));
    // The Uri above is built from the path alone, so a missing file first shows here; the intent
    // then goes out without a stream.
    const bool exists = *java.call(file, "exists", JavaType::Bool, {}).get<bool>();
    log.info(std::string("File exist : ") + (exists ? "True" : "False"));
    if (exists) {
        scope.keep(java.call(
            send.intent, "putExtra", JavaType::Object,
            {java.getStaticField(send.intentClass, "EXTRA_STREAM", JavaType::String), uri}));
    }
}

void startActivity(JavaBridge& java, JavaScope& scope, JavaObjectHandle intent) {
    const JavaObjectHandle activity = scope.keep(readCurrentActivity(java));
    java.call(activity, "startActivity", JavaType::Void, {intent});
}

}  // namespace

JavaObjectHandle Share::Activity(engine::Engine& engine) {
    JavaObjectHandle& cached = engine.runState<ShareStatics>()._activity;
    JavaBridge* java = engine.services().java;
    // An empty result is not final: the next call finds the cache still empty and reads again.
    if (cached.empty() && java != nullptr) {
        cached = readCurrentActivity(*java);
    }
    return cached;
}

void Share::OnShareTextWithImage(std::string text, std::string filename) {
    // The routines dereference services().java without a test, so the check has to come before one
    // is started.
    if (!services().java) {
        log().info("Share with image");
        return;
    }
    // captureScreen calls this lambda after checking that the component is alive, which is what
    // makes the raw `this` in it usable.
    captureScreen([this, text = std::move(text),
                   filename = std::move(filename)](std::shared_ptr<engine::Texture> texture) {
        return SaveAndShare(text, std::move(texture), filename);
    });
}

void Share::OnSaveImage(std::string path, std::string filename) {
    if (!services().java) {
        log().info("Save image");
        return;
    }
    captureScreen([this, path = std::move(path),
                   filename = std::move(filename)](std::shared_ptr<engine::Texture> texture) {
        return Save(path, std::move(texture), filename);
    });
}

void Share::OnShareSimpleText(std::string text) {
    if (!services().java) {
        return;
    }
    startRoutine(ShareAndroidText(std::move(text)));
}

void Share::OnShareTextWithAudio(std::string text, std::string path) {
    if (!services().java) {
        log().info("Share with audio");
        return;
    }
    startRoutine(ShareTextAudio(std::move(text), std::move(path)));
}

template <typename Next>
void Share::captureScreen(Next andThen) {
    // Not tied to this component: the frame is read even when the component goes in this frame,
    // and the routine then has nowhere to run.
    engine::TimerStreams(engine()).EveryEndOfFrame().first().subscribe(
        [&engine = engine(), self = engine::Ref<Share>(this),
         andThen = std::move(andThen)](std::int64_t) {
            const int width = engine::Screen::width(engine);
            const int height = engine::Screen::height(engine);
            auto texture = std::make_shared<engine::Texture>(width, height);
            engine::Screen::readPixels(engine, {0, 0}, {width, height}, *texture, {0, 0});
            texture->apply();
            // andThen holds a raw pointer to the component, so it must not be called once the
            // component is gone.
            if (self.alive()) {
                self->startRoutine(andThen(std::move(texture)));
            }
        });
}

// The step runs to its end without suspending, so the waits stand in front of the guarded call. On
// an exception the step's JavaScope is unwound first, releasing its handles, and the error is
// logged after that. Save alone uses the result, to tell an error from a refused picture.
template <typename Step>
bool Share::guarded(std::string_view operation, Step step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        log().error("Share: " + std::string(operation) + " ended: " + error.what());
        return false;
    }
}

// The arguments are taken by value because the routine outlives the call that made it: references
// could dangle during the wait.
engine::Routine Share::SaveAndShare(std::string text, std::shared_ptr<engine::Texture> texture,
                                    std::string filename) {
    co_await engine::endOfFrame();
    guarded("SaveAndShare", [&] {
        const std::vector<std::uint8_t> png = encodedPng(*texture);
        // With the data folder /data/app and the filename shot this gives /data/app/shot.png.
        const std::string path = services().host->persistentDataPath() + "/" + filename + ".png";
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        // Closing flushes what is still buffered, so the test after it also catches a write that
        // failed late. A failure is logged and sharing goes on; attachFile then decides by what it
        // finds at the path.
        file.close();
        if (!file) {
            log().error("Share: cannot write the picture " + path);
        }
        JavaBridge& java = *services().java;
        JavaScope scope(java);
        const SendIntent send = makeSendIntent(java, scope, "image/*", text);
        attachFile(java, scope, send, path, log());
        const JavaObjectHandle activity = scope.keep(readCurrentActivity(java));
        // The chooser is an intent of its own wrapped around the send intent, so it is the one to
        // start.
        const JavaObjectHandle chooser =
            scope.keep(java.callStatic(send.intentClass, "createChooser", JavaType::Object,
                                       {send.intent, std::string(chooserTitle)}));
        java.call(activity, "startActivity", JavaType::Void, {chooser});
    });
}

engine::Routine Share::Save(std::string path, std::shared_ptr<engine::Texture> texture,
                            std::string filename) {
    co_await engine::endOfFrame();
    std::optional<std::string> entry;
    // Three outcomes: false means an exception, already logged, and no toast; true with an entry
    // means saved; true without one means the gallery refused the picture. The argument order
    // gives filename as title and path as description.
    if (!guarded("Save", [&] { entry = SaveImageToGallery(engine(), *texture, filename, path); })) {
        co_return;
    }
    if (entry) {
        showToastOf("saved");
        co_return;
    }
    log().error("Share: the gallery did not take the picture \"" + filename + "\"");
    showToastOf("save_failed");
}

engine::Routine Share::ShareAndroidText(std::string text) {
    co_await engine::endOfFrame();
    guarded("ShareAndroidText", [&] {
        JavaBridge& java = *services().java;
        JavaScope scope(java);
        const SendIntent send = makeSendIntent(java, scope, "image/*", text);
        startActivity(java, scope, send.intent);
    });
}

engine::Routine Share::ShareTextAudio(std::string text, std::string path) {
    co_await engine::endOfFrame();
    guarded("ShareTextAudio", [&] {
        JavaBridge& java = *services().java;
        JavaScope scope(java);
        const SendIntent send = makeSendIntent(java, scope, "audio/*", text);
        attachFile(java, scope, send, path, log());
        startActivity(java, scope, send.intent);
    });
}

std::optional<std::string> Share::SaveImageToGallery(engine::Engine& engine,
                                                     const engine::Texture& texture2D,
                                                     std::string_view title,
                                                     std::string_view description) {
    JavaBridge& java = *engine.services().java;
    JavaScope scope(java);
    const JavaClassHandle mediaStore = scope.keep(java.findClass(MediaStoreImagesMediaClass));
    // Activity's handle is the run-wide cached one, so it is not kept in this scope; that would
    // release it and leave a dead handle in the cache.
    const JavaObjectHandle resolver =
        scope.keep(java.call(Activity(engine), "getContentResolver", JavaType::Object, {}));
    const JavaObjectHandle bitmap = scope.keep(Texture2DToAndroidBitmap(engine, texture2D));
    const JavaValue entry =
        java.callStatic(mediaStore, "insertImage", JavaType::String,
                        {resolver, bitmap, std::string(title), std::string(description)});
    // A null pointer means the answer held no string, which is passed on as no entry.
    const std::string* address = entry.get<std::string>();
    return address != nullptr ? std::optional<std::string>(*address) : std::nullopt;
}

JavaObjectHandle Share::Texture2DToAndroidBitmap(engine::Engine& engine,
                                                 const engine::Texture& texture2D) {
    std::vector<std::uint8_t> png = encodedPng(texture2D);
    JavaBridge& java = *engine.services().java;
    JavaScope scope(java);
    const JavaClassHandle factory = scope.keep(java.findClass("android.graphics.BitmapFactory"));
    // Taken before the vector is moved into the first argument, after which its size would no
    // longer be the picture's.
    const auto count = static_cast<std::int32_t>(png.size());
    // Returned without keep, since this scope ends before the caller can use the bitmap.
    return objectIn(java.callStatic(factory, "decodeByteArray", JavaType::Object,
                                    {JavaValue(std::move(png)), std::int32_t{0}, count}));
}

void Share::showToastOf(std::string_view key) {
    AndroidExtras* extras = getComponent<AndroidExtras>();
    if (!extras) {
        platform::contractFailed(&log(), "Share: no AndroidExtras on the same object");
        return;
    }
    extras->showToast(LanguageController::GetString(key, services().language));
}

// Scene data only places the component; it has nothing to set.
void declareFields(engine::ComponentFields<Share>& /*fields*/) {}

}  // namespace zarvolt::app
