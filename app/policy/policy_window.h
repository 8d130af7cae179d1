#pragma once

#include <memory>

#include "app/policy/policy_view_style.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/component_fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"

namespace zarvolt::app::PolicyPopup {

// One prepared policy window (landscape or portrait): its background, header, body with the link,
// and OK button with its caption.
class PolicyWindow : public engine::Component {
public:
    engine::Ref<engine::Image> windowImage;
    engine::Ref<engine::RichText> headerText;
    engine::Ref<engine::RichText> mainText;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::RichText> okText;

    // Applies a look to the elements that are set; the OK button's picture is the first image on
    // its object or below it, inactive ones included.
    void Style(const std::shared_ptr<PolicyViewStyle>& style);
};

void declareFields(engine::ComponentFields<PolicyWindow>& fields);

}  // namespace zarvolt::app::PolicyPopup
