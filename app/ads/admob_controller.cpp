/*
 * Requests, shows and reloads banner and interstitial ads through the platform's ads service, for
 * one component per run. onStart claims the run-wide slot, starts the SDKs and calls Init, which
 * makes both first requests. From then on SceneLoading leads through Show to showIfLoaded, and
 * closing an interstitial leads to a new load. Requesting, showing and reloading first ask adsOn,
 * so RemoveAds turns them off by clearing isEnabled.
 */
#include "app/ads/admob_controller.h"

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/data/field_declarations.h"
#include "platform/contract.h"
#include "platform/services.h"

namespace zarvolt::app {

namespace {

struct AdmobInstance {
    engine::Ref<AdmobController> controller;
};

}  // namespace

AdmobController* AdmobController::Instance(engine::Engine& engine) {
    return engine.runState<AdmobInstance>().controller.get();
}

void AdmobController::onStart() {
    engine::Ref<AdmobController>& instance = engine().runState<AdmobInstance>().controller;
    if (instance) {
        // A second instance leaves here with its object, before it can start the SDKs again or
        // take the slot.
        engine().destroy(object());
        return;
    }
    instance = this;
    engine().scenes().keepAcrossLoads(object());
    if (!services().ads) {
        platform::contractFailed(&log(), "AdmobController: the platform lends no ads service");
        // bannerView is still empty at this point, so RemoveAds only clears isEnabled and does not
        // reach the null service through ads().
        RemoveAds();
        return;
    }
    ads().initializeRewardedVideo(vexorId, false);
    ads().initializeMobileAds([] {});
    ads().initializeMediationAdapter();
    Init(true);
}

void AdmobController::Init(bool need) {
    if (need && !inited) {
        inited = true;
        RequestBanner();
        RequestInterstitial();
        return;
    }
    RemoveAds();
}

void AdmobController::RemoveAds() {
    isEnabled = false;
    if (!bannerView.empty()) {
        ads().hideBanner(bannerView);
    }
}

platform::AdRequest AdmobController::buildRequest() const {
    platform::AdRequestBuilder builder;
    builder.addTestDevice(platform::AdRequestBuilder::simulatorTestDevice);
    for (const std::string& device : testDeviceIds) {
        builder.addTestDevice(device);
    }
    return builder.build();
}

void AdmobController::RequestBanner() {
    if (!adsOn()) {
        return;
    }
    const platform::AdSize size = ads().anchoredAdaptiveBannerSize(platform::Ads::fullWidth);
    bannerView = ads().createBanner(bannerId, size, platform::AdPosition::Bottom);
    ads().loadBanner(bannerView, buildRequest());
}

void AdmobController::RequestInterstitial() {
    if (!adsOn()) {
        return;
    }
    interstitial = ads().createInterstitial(interId);
    // Kept so that HandleAdClosed can load the next ad into the same handle with the same request.
    requestInterstitial = buildRequest();
    ads().loadInterstitial(interstitial, requestInterstitial);
    ads().addInterstitialClosedHandler(interstitial, [self = engine::Ref(this)] {
        // The handler may run after the component is gone; the Ref then tests false and nothing is
        // called.
        if (self) {
            self->HandleAdClosed();
        }
    });
}

void AdmobController::HandleAdClosed() {
    if (adsOn()) {
        ads().loadInterstitial(interstitial, requestInterstitial);
    }
}

void AdmobController::Show(double time) {
    if (!adsOn()) {
        return;
    }
    if (time > 0) {
        startRoutine(showAfter(time));
        return;
    }
    showIfLoaded();
}

engine::Routine AdmobController::showAfter(double time) {
    co_await engine::seconds(time);
    // Ads switched off during the wait stay off: the run's ads end with RemoveAds.
    if (adsOn()) {
        showIfLoaded();
    }
}

void AdmobController::showIfLoaded() {
    if (interstitialLoaded()) {
        ads().showInterstitial(interstitial);
    }
}

void AdmobController::SceneLoading() {
    // The count starts at 0: the first call shows nothing and leaves 1, the second finds 1 and
    // shows, the third finds 2 and does not.
    if (loadingsCount % 2 != 0) {
        Show(0);
    }
    ++loadingsCount;
}

bool AdmobController::IsLoaded() const {
    // With ads off this answers true, so a caller waiting for an ad is not held up by one that
    // will not load.
    return !isEnabled || interstitialLoaded();
}

bool AdmobController::interstitialLoaded() const {
    // The order matters: ads() dereferences the service, so the null test has to come first.
    return services().ads && !interstitial.empty() && ads().isInterstitialLoaded(interstitial);
}

bool AdmobController::adsOn() const {
    return isEnabled && services().ads;
}

platform::Ads& AdmobController::ads() const {
    return *services().ads;
}

void declareFields(engine::ComponentFields<AdmobController>& fields) {
    fields.field("bannerId", &AdmobController::bannerId)
        .field("interId", &AdmobController::interId)
        .field("vexorId", &AdmobController::vexorId)
        .field("testDeviceIds", &AdmobController::testDeviceIds)
        .field("isEnabled", &AdmobController::isEnabled)
        .operation("RemoveAds", &AdmobController::RemoveAds)
        .operation("SceneLoading", &AdmobController::SceneLoading);
}

}  // namespace zarvolt::app
