#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/data/component_fields.h"
#include "engine/render/texture.h"
#include "engine/routine/routine.h"
#include "platform/java_value.h"

namespace zarvolt::app {

// Takes a screenshot of the app at the end of the frame of the call and either hands it, with a
// text, to another app through the system's share dialog, or inserts it into the picture gallery
// and confirms with a toast of the AndroidExtras component beside it. It can also share a text
// alone, or a text with an audio file. All Android work goes through the Java bridge; without one
// the operations only write their log line.
//
// A call the bridge refuses ends the operation at that step with one error line; a picture
// already written stays. Every handle an operation takes is released when it ends, however it
// ends; only the cached activity is kept for the rest of the run.
class Share : public engine::Component {
public:
    static constexpr std::string_view MediaStoreImagesMediaClass =
        "android.provider.MediaStore$Images$Media";

    // The current activity, read from the engine's player class the first time and kept for the
    // rest of the run; an empty handle without a Java bridge.
    static platform::JavaObjectHandle Activity(engine::Engine& engine);

    // Writes the capture as `filename` + ".png" into the persistent data folder, replacing a file
    // of that name, and opens the share dialog with `text` and the picture.
    void OnShareTextWithImage(std::string text, std::string filename);
    // Inserts the capture into the gallery with `filename` as its title and `path` as its
    // description, then shows the toast of "saved" (or, when the gallery refused it, of
    // "save_failed").
    void OnSaveImage(std::string path, std::string filename);
    void OnShareSimpleText(std::string text);
    // `path`: an existing audio file's full path; a missing file leaves the text alone.
    void OnShareTextWithAudio(std::string text, std::string path);

    // What the media store answers for the new gallery entry: its address, or nothing when the
    // insert failed. Throws JavaException when the bridge refuses a call.
    static std::optional<std::string> SaveImageToGallery(engine::Engine& engine,
                                                         const engine::Texture& texture2D,
                                                         std::string_view title,
                                                         std::string_view description);
    // A handle on an Android bitmap of the texture's picture; the caller releases it.
    static platform::JavaObjectHandle Texture2DToAndroidBitmap(engine::Engine& engine,
                                                               const engine::Texture& texture2D);

    engine::Routine SaveAndShare(std::string text, std::shared_ptr<engine::Texture> texture,
                                 std::string filename);
    engine::Routine Save(std::string path, std::shared_ptr<engine::Texture> texture,
                         std::string filename);
    engine::Routine ShareAndroidText(std::string text);
    engine::Routine ShareTextAudio(std::string text, std::string path);

private:
    // Takes the picture at the end of this frame and hands it to `andThen`, started as a routine
    // on this component (when it still exists then).
    template <typename Next>
    void captureScreen(Next andThen);
    // Runs one step of an operation; a Java error (or a picture that cannot be encoded) ends it
    // with one error line, and false.
    template <typename Step>
    bool guarded(std::string_view operation, Step step);
    void showToastOf(std::string_view key);
};

void declareFields(engine::ComponentFields<Share>& fields);

}  // namespace zarvolt::app
