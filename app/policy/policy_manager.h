#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/localization/d_text_source.h"
#include "app/policy/policy_view.h"
#include "app/policy/policy_view_style.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/component_fields.h"

namespace zarvolt::app::PolicyPopup {

// The first scene's consent to the privacy policy. With consent stored it goes straight on to the
// next scene in build order (the main scene) when it is created; otherwise the view's window stays
// until OK stores the consent and goes on. The back key quits from here without storing anything.
class PolicyManager : public engine::Component {
public:
    static constexpr const char* PREFS_KEY = "PrivacyPolicyAccepted";

    engine::Ref<DTools::DTextSource> textSource;
    engine::Ref<PolicyView> view;
    PolicyViewOrientation viewOrientation = PolicyViewOrientation::Landscape;
    // The policy page; it becomes the id of the link in the policy text.
    std::string urlLink;
    PolicyTypeStyleEnum typeStyle = PolicyTypeStyleEnum::Dark;
    // For an iOS build; nothing here reads it.
    bool showOnIos = false;
    std::vector<std::shared_ptr<PolicyViewStyle>> styles;

    // Read from the store once, at the first ask; only a stored 1 is consent.
    bool IsPolicyAccepted();
    void IsPolicyAccepted(bool accepted);

    void TryLoadNextScene();
    void AcceptPolicy();
    void QuitApplication();

    // The first look of the wanted kind, else the first look whatever its kind; null for none.
    std::shared_ptr<PolicyViewStyle> chooseStyle() const;

protected:
    void onCreate() override { TryLoadNextScene(); }
    void onStart() override;
    void onUpdate() override;

private:
    std::optional<bool> m_isPolicyAccepted;
};

void declareFields(engine::ComponentFields<PolicyManager>& fields);

}  // namespace zarvolt::app::PolicyPopup
