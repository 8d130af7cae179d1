/*
 * Fills one of two windows with a look, texts and a link, then shows it; apart from that, raises a
 * panel's alpha frame by frame. Init does the whole setup in one pass and picks the window that
 * the later steps share. A click on OK goes through a listener to OnUserAcceptsPolicy, which is
 * looked up at the click and so may be assigned after Init.
 */
#include "app/policy/policy_view.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/data/field_declarations.h"
#include "platform/contract.h"
#include "platform/services.h"

namespace zarvolt::app::PolicyPopup {
namespace {

std::string textOf(DTools::DTextSource& source, const std::string& key) {
    return std::string(source.GetLocalText(key, {}));
}

}  // namespace

void PolicyView::Init(PolicyViewOrientation orientation,
                      const std::shared_ptr<PolicyViewStyle>& viewStyle, const std::string& urlLink,
                      DTools::DTextSource& textSource) {
    if (orientation == PolicyViewOrientation::Landscape) {
        window = windowLandscape;
    } else if (orientation == PolicyViewOrientation::Portrait) {
        window = windowPortrait;
    }
    if (!window) {
        platform::contractFailed(&log(), "PolicyView on " + object().name() +
                                             ": no window for the orientation it is given");
        return;
    }
    window->Style(viewStyle);
    // Must come before body, which reads language to place the link.
    language = codeOfDeviceLanguage();
    if (window->headerText) {
        window->headerText->text = textOf(textSource, "header_text");
    }
    if (window->mainText) {
        window->mainText->text = body(urlLink, textSource);
    }
    if (window->okText) {
        window->okText->text = textOf(textSource, "button_ok");
    }
    listenToOk();
    // Activated last, so the window appears with its look, texts and listener in place.
    window->object().setActive(true);
}

// The code does not choose the texts, which the text source gives by key; here it only decides
// where the link stands. A language with no entry, such as Chinese, gets "EN".
std::string PolicyView::codeOfDeviceLanguage() const {
    const auto found = _SystemLanguagesToCodes.find(services().language);
    if (found == _SystemLanguagesToCodes.end() || found->second.empty()) {
        return DEFAULT_LANGUAGE_CODE;
    }
    return found->second;
}

// The link's id is the page address; its caption is tinted whatever the look's colours.
std::string PolicyView::body(const std::string& urlLink, DTools::DTextSource& textSource) const {
    const std::string m = textOf(textSource, "main_text");
    const std::string p = textOf(textSource, "main_text_policy");
    const std::string link = "<link=" + urlLink + "><#0099ff>" + p + "</color></link>";
    // With m "Read" and p "policy" the reader sees "policy Read" for KO, "policyRead" for JP,
    // which takes no space, and "Read policy" otherwise.
    if (language == "KO") {
        return link + " " + m;
    }
    if (language == "JP") {
        return link + m;
    }
    return m + " " + link;
}

void PolicyView::listenToOk() {
    if (!window->okButton) {
        return;
    }
    engine::UiEvent& onClick = window->okButton->onClick;
    // Cleared first, so a second Init does not leave two listeners that run the callback twice per
    // click.
    onClick.removeAllListeners();
    onClick.addListener([self = engine::Ref(this)] {
        if (self && self->OnUserAcceptsPolicy) {
            self->OnUserAcceptsPolicy();
        }
    });
}

void PolicyView::onUpdate() {
    if (!transitionCanvas || transitionCanvas->alpha() >= 1.0f) {
        return;
    }
    // A duration that is not above 0 (0, or no number at all) shows the panel at once.
    const float rise = transitionsDuration > 0.0f
                           ? static_cast<float>(time().deltaTime()) / transitionsDuration
                           : 1.0f;
    // With a duration of 0.5 and a frame of 0.1 seconds, rise is 0.2. From alpha 0.9 the sum 1.1
    // is clamped to 1, and the test above then ends the fade.
    transitionCanvas->setAlpha(std::clamp(transitionCanvas->alpha() + rise, 0.0f, 1.0f));
}

void declareFields(engine::ComponentFields<PolicyView>& fields) {
    fields.field("windowLandscape", &PolicyView::windowLandscape)
        .field("windowPortrait", &PolicyView::windowPortrait)
        .field("transitionCanvas", &PolicyView::transitionCanvas)
        .field("transitionsDuration", &PolicyView::transitionsDuration);
}

}  // namespace zarvolt::app::PolicyPopup
