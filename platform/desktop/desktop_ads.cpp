/*
 * Plays out ad loads, shows and results on a clock that moves only in update. Requests change
 * state or queue a result; update then counts the loads down, ends the video when its time is up
 * and delivers what was queued. An interstitial and a video share the screen, so neither starts
 * while the other covers it. Banner and interstitial handles draw their ids from one counter.
 */
#include "platform/desktop/desktop_ads.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/app_host.h"
#include "platform/log.h"

namespace zarvolt::platform {

namespace {

const char* resultName(VideoAdResult result) {
    switch (result) {
        case VideoAdResult::Failed:
            return "Failed";
        case VideoAdResult::Skipped:
            return "Skipped";
        case VideoAdResult::Finished:
            return "Finished";
    }
    return "?";
}

}  // namespace

DesktopAds::DesktopAds(Mode mode, const AppHost& host, Log& log)
    : m_mode(mode), m_host(host), m_log(log) {}

DesktopAds::Load DesktopAds::startLoad() const {
    // Without a countdown loaded() stays false, however much time passes.
    if (m_mode == Mode::NoFill) {
        return std::nullopt;
    }
    return Countdown(loadSeconds);
}

void DesktopAds::initializeRewardedVideo(std::string_view /*gameId*/, bool /*testMode*/) {
    // Only the first call starts a load; a repeat must not restart the countdown or throw away a
    // ready video.
    if (!m_videoInitialized) {
        m_videoInitialized = true;
        m_videoLoad = startLoad();
    }
}

bool DesktopAds::isRewardedVideoReady(std::string_view /*placement*/) {
    // The load stays ended while its video plays, so a playing video has to be ruled out
    // separately.
    return loaded(m_videoLoad) && !m_video;
}

void DesktopAds::showRewardedVideo(std::string_view placement, RewardedVideoOptions options) {
    assert(options.resultCallback && "a rewarded video needs a result callback");
    if (!options.resultCallback) {
        return;
    }
    if (!isRewardedVideoReady(placement) || screenCovered() || m_mode == Mode::Fail) {
        // The failure is queued so that the callback runs from update and not inside the caller's
        // own call. The load is left alone, so in Fail mode the video stays ready.
        m_pendingResults.push_back(
            {std::string(placement), std::move(options.resultCallback), VideoAdResult::Failed});
        return;
    }
    m_video = Video{std::string(placement), std::move(options.resultCallback)};
}

void DesktopAds::initializeMobileAds(std::function<void()> onComplete) {
    m_mobileAdsCompletion = std::move(onComplete);
    m_mobileAdsInitialization = Countdown(loadSeconds);
}

AdSize DesktopAds::anchoredAdaptiveBannerSize(int width) {
    const glm::ivec2 screen = m_host.screenSize();
    // A screen 480 high gives 72; one 1920 high gives 288, which is cut to 90.
    const int height = static_cast<int>(std::lround(screen.y * 0.15));
    return {width == fullWidth ? screen.x : width, std::clamp(height, 50, 90)};
}

BannerHandle DesktopAds::createBanner(std::string_view /*adUnitId*/, AdSize size,
                                      AdPosition position) {
    m_banners.emplace(++m_lastId, Banner{size, position, std::nullopt, false});
    return BannerHandle{m_lastId};
}

void DesktopAds::loadBanner(BannerHandle banner, const AdRequest& /*request*/) {
    // A finished load is kept, but one still under way starts over.
    if (Banner* state = bannerOf(banner); state && !loaded(state->load)) {
        state->load = startLoad();
    }
}

void DesktopAds::hideBanner(BannerHandle banner) {
    if (Banner* state = bannerOf(banner)) {
        // The flag is never cleared, so loading a hidden banner again does not bring it back.
        state->hidden = true;
    }
}

InterstitialHandle DesktopAds::createInterstitial(std::string_view /*adUnitId*/) {
    m_interstitials.try_emplace(++m_lastId);
    return InterstitialHandle{m_lastId};
}

void DesktopAds::loadInterstitial(InterstitialHandle interstitial, const AdRequest& /*request*/) {
    if (Interstitial* state = interstitialOf(interstitial); state && !loaded(state->load)) {
        state->load = startLoad();
    }
}

bool DesktopAds::isInterstitialLoaded(InterstitialHandle interstitial) {
    const Interstitial* state = interstitialOf(interstitial);
    return state && loaded(state->load);
}

void DesktopAds::showInterstitial(InterstitialHandle interstitial) {
    Interstitial* state = interstitialOf(interstitial);
    if (!state || !loaded(state->load) || screenCovered()) {
        return;
    }
    // The load is used up at the show, not at the close, so the next one can be asked for while
    // this ad is still on the screen.
    state->load.reset();
    m_interstitialOnScreen = interstitial.id;
    m_log.info("Ads: interstitial shown");
}

HandlerId DesktopAds::addInterstitialClosedHandler(InterstitialHandle interstitial,
                                                   std::function<void()> handler) {
    Interstitial* state = interstitialOf(interstitial);
    return state ? state->closed.add(std::move(handler)) : 0;
}

void DesktopAds::update(double delta) {
    // Loads move first, so a load that endVideo starts further down gets its first delta in the
    // next update.
    advanceLoads(delta);
    if (m_mobileAdsCompletion) {
        m_mobileAdsInitialization.advance(delta);
        if (m_mobileAdsInitialization.ended()) {
            // The member is emptied before the call, so the callback runs once and may itself
            // initialize again.
            std::exchange(m_mobileAdsCompletion, nullptr)();
        }
    }
    if (m_video) {
        m_video->left.advance(delta);
        if (m_video->left.ended()) {
            endVideo(m_mode == Mode::Skip ? VideoAdResult::Skipped : VideoAdResult::Finished);
        }
    }
    // The queue is taken out first, so a callback that queues another result adds it to a fresh
    // vector for the next update instead of changing the one being walked.
    for (PendingResult& pending : std::exchange(m_pendingResults, {})) {
        deliver(std::move(pending));
    }
}

void DesktopAds::advanceLoads(double delta) {
    const auto advance = [delta](Load& load) {
        if (load) {
            load->advance(delta);
        }
    };
    advance(m_videoLoad);
    for (auto& [id, banner] : m_banners) {
        advance(banner.load);
    }
    for (auto& [id, interstitial] : m_interstitials) {
        advance(interstitial.load);
    }
}

std::optional<DesktopAds::ShownBanner> DesktopAds::shownBanner() const {
    // Ids grow with each creation, so walking the map backwards finds the newest banner that can
    // show.
    for (auto entry = m_banners.rbegin(); entry != m_banners.rend(); ++entry) {
        const Banner& banner = entry->second;
        if (loaded(banner.load) && !banner.hidden) {
            return ShownBanner{banner.size, banner.position};
        }
    }
    return std::nullopt;
}

std::optional<double> DesktopAds::videoSecondsLeft() const {
    if (!m_video) {
        return std::nullopt;
    }
    return m_video->left.secondsLeft();
}

bool DesktopAds::closeInterstitial() {
    if (!m_interstitialOnScreen) {
        return false;
    }
    // The screen is cleared before the event is raised, so a closed handler can show another ad
    // without finding the screen covered.
    const std::uint32_t id = *std::exchange(m_interstitialOnScreen, std::nullopt);
    m_log.info("Ads: interstitial closed");
    // Interstitials are never erased from the map, so the id is still there.
    m_interstitials.at(id).closed.raise();
    return true;
}

bool DesktopAds::skipVideo() {
    if (!m_video) {
        return false;
    }
    endVideo(VideoAdResult::Skipped);
    return true;
}

void DesktopAds::endVideo(VideoAdResult result) {
    // The video is moved out, its slot cleared and the next load begun before delivery, so the
    // callback sees the ad as over and may safely replace that state.
    Video video = *std::move(m_video);
    m_video.reset();
    m_videoLoad = startLoad();
    deliver({std::move(video.placement), std::move(video.resultCallback), result});
}

void DesktopAds::deliver(PendingResult pending) {
    m_log.info("Ads: rewarded video \"" + pending.placement + "\" " + resultName(pending.result));
    pending.resultCallback(pending.result);
}

// With asserts off an unknown handle gives null, which the callers check for.
DesktopAds::Banner* DesktopAds::bannerOf(BannerHandle banner) {
    const auto entry = m_banners.find(banner.id);
    assert(entry != m_banners.end() && "a banner handle that createBanner did not give");
    return entry == m_banners.end() ? nullptr : &entry->second;
}

DesktopAds::Interstitial* DesktopAds::interstitialOf(InterstitialHandle interstitial) {
    const auto entry = m_interstitials.find(interstitial.id);
    assert(entry != m_interstitials.end() &&
           "an interstitial handle that createInterstitial did not give");
    return entry == m_interstitials.end() ? nullptr : &entry->second;
}

}  // namespace zarvolt::platform
