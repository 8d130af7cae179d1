#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/data/component_fields.h"
#include "engine/routine/routine.h"
#include "platform/ad_request.h"
#include "platform/ads.h"

namespace zarvolt::app {

// Starts the two ad SDKs once per run and owns the bottom banner and the one interstitial. The
// first instance is kept across scene loads; one placed in a later scene destroys its own object.
// Once ads are off (isEnabled false) nothing is requested, shown or reloaded again in the run.
class AdmobController : public engine::Component {
public:
    std::string bannerId;
    std::string interId;
    std::string vexorId;
    // Devices that get test ads, added to every request after the SDK's simulator; 32 upper-case
    // hexadecimal digits each.
    std::array<std::string, 3> testDeviceIds;
    bool isEnabled = true;
    platform::InterstitialHandle interstitial;
    platform::BannerHandle bannerView;
    platform::AdRequest requestInterstitial;
    bool inited = false;
    // Counted screen changes and scene loads; every second one asks for an interstitial.
    std::int32_t loadingsCount = 0;

    // The single living instance of the run, or null before one has started.
    static AdmobController* Instance(engine::Engine& engine);

    void Init(bool need);
    void RequestBanner();
    void RequestInterstitial();
    // Shows the interstitial now (time <= 0) or after `time` seconds of game time, if it is
    // loaded by then.
    void Show(double time);
    void SceneLoading();
    void HandleAdClosed();
    void RemoveAds();
    bool IsLoaded() const;

protected:
    void onStart() override;

private:
    // Ads are on and the platform has the SDKs; every request and showing goes through this.
    bool adsOn() const;
    platform::Ads& ads() const;
    platform::AdRequest buildRequest() const;
    bool interstitialLoaded() const;
    void showIfLoaded();
    engine::Routine showAfter(double time);
};

void declareFields(engine::ComponentFields<AdmobController>& fields);

}  // namespace zarvolt::app
