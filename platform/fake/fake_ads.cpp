/*
 * Plays the part of the ad SDKs in memory: calls from the app are logged and change stored state,
 * and the test's own calls or scripted results decide when a waiting callback runs. A one-shot
 * callback is moved out of its member before it runs, so it may itself start the next video or
 * initialization. Banners and interstitials draw their ids from one counter. Loading, hiding and
 * showing look the handle up with at(), which throws std::out_of_range for an unknown id after the
 * call was logged.
 */
#include "platform/fake/fake_ads.h"

#include <cassert>

namespace zarvolt::platform {

namespace {

const char* positionName(AdPosition position) {
    return position == AdPosition::Top ? "Top" : "Bottom";
}

}  // namespace

void FakeAds::initializeRewardedVideo(std::string_view gameId, bool testMode) {
    m_calls.add("initializeRewardedVideo", gameId, testMode);
}

bool FakeAds::isRewardedVideoReady(std::string_view placement) {
    m_calls.add("isRewardedVideoReady", placement);
    return m_readyPlacements.contains(placement);
}

void FakeAds::showRewardedVideo(std::string_view placement, RewardedVideoOptions options) {
    m_calls.add("showRewardedVideo", placement);
    assert(options.resultCallback && "a rewarded video needs a result callback");
    if (!options.resultCallback) {
        return;
    }
    // This path leaves the scripted results untouched, so the next one still belongs to the next
    // video that really starts.
    if (!m_readyPlacements.contains(placement)) {
        options.resultCallback(VideoAdResult::Failed);
        return;
    }
    m_showingVideo = std::move(options.resultCallback);
    if (!m_scriptedResults.empty()) {
        const VideoAdResult result = m_scriptedResults.front();
        // Taken off the queue before the callback runs, so a callback that shows another video
        // gets the following result and not this one again.
        m_scriptedResults.pop_front();
        endVideo(result);
    }
}

void FakeAds::setVideoReady(std::string_view placement, bool ready) {
    if (ready) {
        m_readyPlacements.emplace(placement);
    } else if (const auto found = m_readyPlacements.find(placement);
               found != m_readyPlacements.end()) {
        m_readyPlacements.erase(found);
    }
}

bool FakeAds::endVideo(VideoAdResult result) {
    if (!m_showingVideo) {
        return false;
    }
    const auto callback = std::move(m_showingVideo);
    // Cleared before the call because the callback may show another video, whose own callback
    // would be wiped by clearing afterwards. The explicit nullptr is needed since a moved-from
    // std::function is left in an unspecified state.
    m_showingVideo = nullptr;
    callback(result);
    return true;
}

void FakeAds::initializeMobileAds(std::function<void()> onComplete) {
    m_calls.add("initializeMobileAds");
    m_mobileAdsCompletion = std::move(onComplete);
}

bool FakeAds::completeMobileAdsInitialization() {
    // Also the case when the app passed an empty callback, or when an earlier completion has used
    // the callback up.
    if (!m_mobileAdsCompletion) {
        return false;
    }
    const auto completion = std::move(m_mobileAdsCompletion);
    m_mobileAdsCompletion = nullptr;
    completion();
    return true;
}

void FakeAds::initializeMediationAdapter() {
    m_calls.add("initializeMediationAdapter");
}

AdSize FakeAds::anchoredAdaptiveBannerSize(int width) {
    m_calls.add("anchoredAdaptiveBannerSize", width);
    // The width only reaches the log; the size is the default or the one given to setBannerSize.
    return m_bannerSize;
}

BannerHandle FakeAds::createBanner(std::string_view adUnitId, AdSize size, AdPosition position) {
    m_calls.add("createBanner", adUnitId, size.width, size.height,
                CallLog::Verbatim{positionName(position)});
    // With the shared counter, a banner made first gets id 1 and an interstitial made next gets id
    // 2.
    m_banners.emplace(++m_lastId, Banner{std::string(adUnitId), size, position, {}, false});
    return BannerHandle{m_lastId};
}

void FakeAds::loadBanner(BannerHandle banner, const AdRequest& request) {
    m_calls.add("loadBanner", banner.id, request.testDevices);
    m_banners.at(banner.id).loads.push_back(request);
}

void FakeAds::hideBanner(BannerHandle banner) {
    m_calls.add("hideBanner", banner.id);
    m_banners.at(banner.id).hidden = true;
}

InterstitialHandle FakeAds::createInterstitial(std::string_view adUnitId) {
    m_calls.add("createInterstitial", adUnitId);
    m_interstitials.emplace(++m_lastId, Interstitial{std::string(adUnitId), {}, false, 0});
    return InterstitialHandle{m_lastId};
}

void FakeAds::loadInterstitial(InterstitialHandle interstitial, const AdRequest& request) {
    m_calls.add("loadInterstitial", interstitial.id, request.testDevices);
    Interstitial& state = m_interstitials.at(interstitial.id);
    state.loads.push_back(request);
    // A load scripted to fail also drops an ad that an earlier load had made ready.
    state.loaded = m_interstitialLoadsSucceed;
}

bool FakeAds::isInterstitialLoaded(InterstitialHandle interstitial) {
    m_calls.add("isInterstitialLoaded", interstitial.id);
    return m_interstitials.at(interstitial.id).loaded;
}

void FakeAds::showInterstitial(InterstitialHandle interstitial) {
    m_calls.add("showInterstitial", interstitial.id);
    Interstitial& state = m_interstitials.at(interstitial.id);
    if (!state.loaded) {
        return;
    }
    state.loaded = false;
    ++state.shown;
    m_interstitialOnScreen = interstitial.id;
}

HandlerId FakeAds::addInterstitialClosedHandler(InterstitialHandle interstitial,
                                                std::function<void()> handler) {
    m_calls.add("addInterstitialClosedHandler", interstitial.id);
    return m_closedHandlers[interstitial.id].add(std::move(handler));
}

bool FakeAds::closeInterstitial() {
    if (!m_interstitialOnScreen) {
        return false;
    }
    const std::uint32_t id = *m_interstitialOnScreen;
    // Reset before the handlers run, so one that shows the next interstitial leaves it on screen
    // and closable.
    m_interstitialOnScreen.reset();
    m_closedHandlers[id].raise();
    return true;
}

}  // namespace zarvolt::platform
