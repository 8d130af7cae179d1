#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/ad_request.h"
#include "platform/handler_list.h"
#include "platform/video_ad_result.h"

namespace zarvolt::platform {

struct AdSize {
    int width = 0;
    int height = 0;
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom };

struct BannerHandle {
    std::uint32_t id = 0;
    bool empty() const { return id == 0; }
    bool operator==(const BannerHandle&) const = default;
};

struct InterstitialHandle {
    std::uint32_t id = 0;
    bool empty() const { return id == 0; }
    bool operator==(const InterstitialHandle&) const = default;
};

struct RewardedVideoOptions {
    // Called once per show, on the main thread, when the video ends or cannot be shown.
    std::function<void(VideoAdResult)> resultCallback;
};

// The two advertising SDKs: a rewarded-video SDK and a banner-and-interstitial SDK with its
// mediation adapter. Loads are asynchronous: a loaded banner appears by itself, an interstitial
// reports through isInterstitialLoaded. All callbacks and events come on the main thread.
class Ads {
public:
    // The banner width that means the full width of the screen.
    static constexpr int fullWidth = -1;

    virtual ~Ads() = default;

    // Rewarded-video SDK.
    virtual void initializeRewardedVideo(std::string_view gameId, bool testMode) = 0;
    virtual bool isRewardedVideoReady(std::string_view placement) = 0;
    virtual void showRewardedVideo(std::string_view placement, RewardedVideoOptions options) = 0;

    // Banner-and-interstitial SDK.
    virtual void initializeMobileAds(std::function<void()> onComplete) = 0;
    virtual void initializeMediationAdapter() = 0;
    // The anchored adaptive banner size for the current orientation at the given width.
    virtual AdSize anchoredAdaptiveBannerSize(int width) = 0;

    virtual BannerHandle createBanner(std::string_view adUnitId, AdSize size,
                                      AdPosition position) = 0;
    virtual void loadBanner(BannerHandle banner, const AdRequest& request) = 0;
    virtual void hideBanner(BannerHandle banner) = 0;

    virtual InterstitialHandle createInterstitial(std::string_view adUnitId) = 0;
    virtual void loadInterstitial(InterstitialHandle interstitial, const AdRequest& request) = 0;
    virtual bool isInterstitialLoaded(InterstitialHandle interstitial) = 0;
    virtual void showInterstitial(InterstitialHandle interstitial) = 0;
    // Raised when the user closes a shown interstitial.
    virtual HandlerId addInterstitialClosedHandler(InterstitialHandle interstitial,
                                                   std::function<void()> handler) = 0;
};

}  // namespace zarvolt::platform
