#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/localization/d_text_source.h"
#include "app/policy/policy_view_style.h"
#include "app/policy/policy_window.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/component_fields.h"
#include "engine/data/enum_names.h"
#include "engine/ui/panel.h"
#include "platform/device_language.h"

namespace zarvolt::app::PolicyPopup {

enum class PolicyViewOrientation { Landscape = 0, Portrait = 1 };

constexpr std::array<engine::EnumName<PolicyViewOrientation>, 2> enumNames(PolicyViewOrientation) {
    return {{{"Landscape", PolicyViewOrientation::Landscape},
             {"Portrait", PolicyViewOrientation::Portrait}}};
}

// The privacy-policy window of the first scene: one of two prepared windows, in a look, with the
// texts of a text source and a tinted link to the policy page; OK runs OnUserAcceptsPolicy. The
// panel it is given fades in from the alpha scene data gives it, whether or not it was set up.
class PolicyView : public engine::Component {
public:
    engine::Ref<PolicyWindow> windowLandscape;
    engine::Ref<PolicyWindow> windowPortrait;
    // Set by the policy manager; OK does nothing while it is empty.
    std::function<void()> OnUserAcceptsPolicy;
    engine::Ref<engine::Panel> transitionCanvas;
    // Seconds of the fade from alpha 0 to 1; 0 shows the panel opaque after the first frame.
    float transitionsDuration = 0.0f;

    void Init(PolicyViewOrientation orientation, const std::shared_ptr<PolicyViewStyle>& viewStyle,
              const std::string& urlLink, DTools::DTextSource& textSource);

    const engine::Ref<PolicyWindow>& shownWindow() const { return window; }
    const std::string& languageCode() const { return language; }

protected:
    static constexpr const char* DEFAULT_LANGUAGE_CODE = "EN";
    // Unlike the text source's table: Korean has a code and Chinese has none.
    const std::map<platform::DeviceLanguage, std::string> _SystemLanguagesToCodes{
        {platform::DeviceLanguage::English, "EN"},    {platform::DeviceLanguage::Russian, "RU"},
        {platform::DeviceLanguage::Japanese, "JP"},   {platform::DeviceLanguage::German, "DE"},
        {platform::DeviceLanguage::Portuguese, "PT"}, {platform::DeviceLanguage::Korean, "KO"}};

    void onUpdate() override;

private:
    std::string codeOfDeviceLanguage() const;
    std::string body(const std::string& urlLink, DTools::DTextSource& textSource) const;
    void listenToOk();

    std::string language;
    engine::Ref<PolicyWindow> window;
};

void declareFields(engine::ComponentFields<PolicyView>& fields);

}  // namespace zarvolt::app::PolicyPopup
