#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/component_fields.h"
#include "engine/reactive/event_subject.h"
#include "engine/reactive/reactive_value.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/video_ad_result.h"

namespace zarvolt::app {

// The popup that offers a rewarded video. Its yes button shows the video and pushes the video's
// result into getResult; whoever opened the popup listens there. Its own object also carries the
// AndroidExtras that says when no video is ready.
class RxPopup : public engine::Component {
public:
    // The placement of the rewarded video.
    static constexpr const char* placement = "rewardedVideo";

    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> message2Text;
    engine::Ref<engine::Button> okBtn2;
    engine::Ref<engine::Text> yesText2;
    engine::Ref<engine::Text> yesText;
    engine::Ref<engine::Text> noText;
    engine::EventSubject<platform::VideoAdResult> getResult;
    // Set by okBtn2; nothing in the app reacts to it.
    engine::ReactiveValue<bool> isPressedOk2Btn{false};

    // Opens the popup; `cast` is not used.
    void init(std::int32_t num, std::int32_t cast);
    void OnOkPopupButton();
    void OnClosePopupButton();
    void OnOk2PopupButton();

private:
    void click();
};

void declareFields(engine::ComponentFields<RxPopup>& fields);

}  // namespace zarvolt::app
