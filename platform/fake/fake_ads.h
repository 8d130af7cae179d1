#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/fake/call_log.h"

namespace zarvolt::platform {

// Both ad SDKs with scripted behaviour. Rewarded videos: a placement is ready when the test says
// so; a shown video ends with the next scripted result at once, or, with none scripted, stays up
// until endVideo(). Showing a placement that is not ready ends it Failed at once. Interstitials:
// a load succeeds (or fails) as scripted, a shown one is used up until loaded again, and
// closeInterstitial() raises the closed event of the one on screen.
class FakeAds : public Ads {
public:
    struct Banner {
        std::string adUnitId;
        AdSize size;
        AdPosition position;
        std::vector<AdRequest> loads;
        bool hidden = false;
    };
    struct Interstitial {
        std::string adUnitId;
        std::vector<AdRequest> loads;
        bool loaded = false;
        int shown = 0;
    };

    void initializeRewardedVideo(std::string_view gameId, bool testMode) override;
    bool isRewardedVideoReady(std::string_view placement) override;
    void showRewardedVideo(std::string_view placement, RewardedVideoOptions options) override;
    void initializeMobileAds(std::function<void()> onComplete) override;
    void initializeMediationAdapter() override;
    AdSize anchoredAdaptiveBannerSize(int width) override;
    BannerHandle createBanner(std::string_view adUnitId, AdSize size, AdPosition position) override;
    void loadBanner(BannerHandle banner, const AdRequest& request) override;
    void hideBanner(BannerHandle banner) override;
    InterstitialHandle createInterstitial(std::string_view adUnitId) override;
    void loadInterstitial(InterstitialHandle interstitial, const AdRequest& request) override;
    bool isInterstitialLoaded(InterstitialHandle interstitial) override;
    void showInterstitial(InterstitialHandle interstitial) override;
    HandlerId addInterstitialClosedHandler(InterstitialHandle interstitial,
                                           std::function<void()> handler) override;

    void setVideoReady(std::string_view placement, bool ready);
    void scriptVideoResult(VideoAdResult result) { m_scriptedResults.push_back(result); }
    // Ends the video on screen with `result`; false when none is showing.
    bool endVideo(VideoAdResult result);
    bool videoShowing() const { return static_cast<bool>(m_showingVideo); }

    // Calls the completion callback given to initializeMobileAds; false when there is none.
    bool completeMobileAdsInitialization();
    void setInterstitialLoadsSucceed(bool succeed) { m_interstitialLoadsSucceed = succeed; }
    // Closes the interstitial on screen, raising its closed event; false when none is showing.
    bool closeInterstitial();
    void setBannerSize(AdSize size) { m_bannerSize = size; }

    const Banner& banner(BannerHandle handle) const { return m_banners.at(handle.id); }
    const Interstitial& interstitial(InterstitialHandle handle) const {
        return m_interstitials.at(handle.id);
    }
    const CallLog& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

private:
    std::set<std::string, std::less<>> m_readyPlacements;
    std::deque<VideoAdResult> m_scriptedResults;
    std::function<void(VideoAdResult)> m_showingVideo;
    std::function<void()> m_mobileAdsCompletion;
    bool m_interstitialLoadsSucceed = true;
    std::optional<std::uint32_t> m_interstitialOnScreen;
    AdSize m_bannerSize{1280, 100};
    std::map<std::uint32_t, Banner> m_banners;
    std::map<std::uint32_t, Interstitial> m_interstitials;
    std::map<std::uint32_t, HandlerList<>> m_closedHandlers;
    std::uint32_t m_lastId = 0;
    CallLog m_calls;
};

}  // namespace zarvolt::platform
