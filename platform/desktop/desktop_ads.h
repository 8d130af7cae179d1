#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/desktop/countdown.h"

namespace zarvolt::platform {

class AppHost;
class Log;

// Stand-ins of our own for both ad SDKs, so that a person sees the flow and a script can run it.
// The program draws them from the read-only view below and passes the user's presses on.
//
// Loads complete `loadSeconds` after they were asked for, on the engine's time (update). A loaded
// banner shows as a strip at its position until hidden. A shown interstitial covers the screen
// until its close button is pressed, which raises its closed event; it must be loaded again
// before it can show again. A rewarded video covers the screen for `videoSeconds` with a skip
// button, and the next one loads once it ends. The mode (the program's --ads) sets the answers:
//   Finish  the countdown running out reports Finished; the skip button reports Skipped.
//   Skip    the video reports Skipped however it ends.
//   Fail    the video is ready but fails to play: Failed, with nothing on the screen.
//   NoFill  nothing ever loads: no banner, no interstitial, no video ready.
// A video shown while none is ready, or while another ad covers the screen, reports Failed.
// Every callback and event comes on the main thread inside update() or a button call, never
// inside the call that asked for it.
class DesktopAds : public Ads {
public:
    enum class Mode { Finish, Skip, Fail, NoFill };

    static constexpr double loadSeconds = 0.5;
    static constexpr double videoSeconds = 5.0;

    struct ShownBanner {
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        bool operator==(const ShownBanner&) const = default;
    };

    DesktopAds(Mode mode, const AppHost& host, Log& log);

    void initializeRewardedVideo(std::string_view gameId, bool testMode) override;
    bool isRewardedVideoReady(std::string_view placement) override;
    void showRewardedVideo(std::string_view placement, RewardedVideoOptions options) override;
    void initializeMobileAds(std::function<void()> onComplete) override;
    void initializeMediationAdapter() override {}
    // The full width is the screen's; the height is 15% of the screen's, kept within 50 to 90.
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

    // Called by the program once a frame with the frame's delta.
    void update(double delta);

    // What to draw: the banner strip, the interstitial over everything, the video's countdown.
    std::optional<ShownBanner> shownBanner() const;
    bool interstitialShown() const { return m_interstitialOnScreen.has_value(); }
    std::optional<double> videoSecondsLeft() const;

    // The user's presses; each returns false when there was nothing to press.
    bool closeInterstitial();
    bool skipVideo();

private:
    // A load under way, or done when its countdown has ended; none when never asked for.
    using Load = std::optional<Countdown>;

    struct Banner {
        AdSize size;
        AdPosition position;
        Load load;
        bool hidden = false;
    };
    struct Interstitial {
        Load load;
        HandlerList<> closed;
    };
    struct Video {
        std::string placement;
        std::function<void(VideoAdResult)> resultCallback;
        Countdown left{videoSeconds};
    };
    struct PendingResult {
        std::string placement;
        std::function<void(VideoAdResult)> resultCallback;
        VideoAdResult result;
    };

    static bool loaded(const Load& load) { return load && load->ended(); }
    Load startLoad() const;
    bool screenCovered() const { return m_video || m_interstitialOnScreen; }
    Banner* bannerOf(BannerHandle banner);
    Interstitial* interstitialOf(InterstitialHandle interstitial);
    void advanceLoads(double delta);
    void endVideo(VideoAdResult result);
    void deliver(PendingResult pending);

    Mode m_mode;
    const AppHost& m_host;
    Log& m_log;

    bool m_videoInitialized = false;
    Load m_videoLoad;
    std::optional<Video> m_video;
    std::vector<PendingResult> m_pendingResults;

    std::function<void()> m_mobileAdsCompletion;
    Countdown m_mobileAdsInitialization;

    std::map<std::uint32_t, Banner> m_banners;
    std::map<std::uint32_t, Interstitial> m_interstitials;
    std::optional<std::uint32_t> m_interstitialOnScreen;
    std::uint32_t m_lastId = 0;
};

}  // namespace zarvolt::platform
