#include "apps/zarvolt/stand_in_layout.h"

#include "platform/desktop/desktop_ads.h"

namespace zarvolt::program {
namespace {

constexpr glm::vec2 kButtonSize{200.0f, 72.0f};
constexpr float kButtonMargin = 24.0f;

engine::RectF topRightButton(glm::ivec2 screen, float scale) {
    const glm::vec2 size = kButtonSize * scale;
    const float margin = kButtonMargin * scale;
    return {static_cast<float>(screen.x) - margin - size.x, margin, size.x, size.y};
}

}  // namespace

float StandInLayout::bottomInset() const {
    // A cover hides the banner, so nothing needs to keep clear of it, and a banner at y 0 sits at
    // the top.
    if (!banner || cover || banner->y <= 0.0f) {
        return 0.0f;
    }
    return banner->height;
}

StandInLayout layOutStandIns(const platform::DesktopAds& ads, glm::ivec2 screen, float scale) {
    StandInLayout layout;
    layout.scale = scale;
    const glm::vec2 size(screen);
    if (auto banner = ads.shownBanner()) {
        const auto width = static_cast<float>(banner->size.width);
        const auto height = static_cast<float>(banner->size.height);
        const float top = banner->position == platform::AdPosition::Top ? 0.0f : size.y - height;
        layout.banner = engine::RectF{(size.x - width) / 2.0f, top, width, height};
    }
    // The video is tested for having a time at all, not for the time being above zero. An
    // interstitial takes precedence, so a cover has exactly one button.
    if (ads.interstitialShown() || ads.videoSecondsLeft()) {
        layout.cover = engine::RectF{0.0f, 0.0f, size.x, size.y};
        (ads.interstitialShown() ? layout.closeButton : layout.skipButton) =
            topRightButton(screen, scale);
    }
    return layout;
}

}  // namespace zarvolt::program
