/*
 * Puts a look's sprites and colours on the elements of one window and declares those elements, and
 * the look itself, as fields for scene data.
 */
#include "app/policy/policy_window.h"

#include "engine/core/object.h"
#include "engine/data/field_declarations.h"

namespace zarvolt::app::PolicyPopup {

void PolicyWindow::Style(const std::shared_ptr<PolicyViewStyle>& style) {
    if (!style) {
        return;
    }
    if (windowImage) {
        // Assigned even when the look's sprite is null, which replaces the picture set before.
        windowImage->sprite = style->windowImageSprite;
    }
    if (headerText) {
        headerText->color = style->headerTextColor;
    }
    // The look's hypertextColor is not applied, as the link inside this text carries its own
    // colour tag.
    if (mainText) {
        mainText->color = style->mainTextColor;
    }
    if (okText) {
        okText->color = style->okTextColor;
    }
    if (okButton) {
        if (auto* picture = okButton->getComponentInChildren<engine::Image>(true)) {
            picture->sprite = style->okButtonSprite;
        }
    }
}

void declareFields(engine::ComponentFields<PolicyWindow>& fields) {
    // Style is declared write-only because it is a setter with no matching getter.
    fields.field("windowImage", &PolicyWindow::windowImage)
        .field("headerText", &PolicyWindow::headerText)
        .field("mainText", &PolicyWindow::mainText)
        .field("okButton", &PolicyWindow::okButton)
        .field("okText", &PolicyWindow::okText)
        .writeOnly("Style", &PolicyWindow::Style);
}

}  // namespace zarvolt::app::PolicyPopup
