#include "apps/zarvolt/stand_ins.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/render_device.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/desktop_toasts.h"

namespace zarvolt::program {
namespace {

// Canvas units.
constexpr float kTitleSize = 40.0f;
constexpr float kLabelSize = 30.0f;
constexpr float kToastTextSize = 28.0f;
constexpr glm::vec2 kToastPadding{32.0f, 18.0f};
constexpr float kToastMargin = 64.0f;
constexpr float kToastRadius = 24.0f;
constexpr float kButtonRadius = 12.0f;
// A toast fades out over its last moments, as on a phone.
constexpr double kToastFadeSeconds = 0.25;

constexpr engine::Color kBannerColor{0.86f, 0.87f, 0.89f, 1.0f};
constexpr engine::Color kBannerTextColor{0.25f, 0.27f, 0.30f, 1.0f};
constexpr engine::Color kCoverColor{0.08f, 0.09f, 0.12f, 1.0f};
constexpr engine::Color kButtonColor{0.95f, 0.95f, 0.95f, 1.0f};
constexpr engine::Color kButtonTextColor{0.1f, 0.1f, 0.1f, 1.0f};
constexpr engine::Color kToastColor{0.16f, 0.16f, 0.16f, 0.92f};

constexpr std::string_view kCloseName = "ad:close";
constexpr std::string_view kSkipName = "ad:skip";

}  // namespace

StandIns::StandIns(platform::DesktopAds& ads, platform::DesktopToasts& toasts,
                   engine::UiFonts& fonts)
    : m_ads(ads), m_toasts(toasts), m_painter(fonts) {}

void StandIns::draw(engine::RenderDevice& device, float scale) {
    const glm::ivec2 screen = device.outputSize();
    const StandInLayout layout = layOutStandIns(m_ads, screen, scale);
    // Order decides what lies on top: the cover hides the banner, and a toast stays readable over
    // both.
    drawBanner(device, layout);
    drawCover(device, layout);
    drawToast(device, layout, screen);
    m_painter.endFrame();
}

bool StandIns::press(glm::vec2 point, glm::ivec2 screen, float scale) {
    // Taken before any button acts, so the result below still describes the screen that was
    // pressed: the press that closes an ad is itself reported as taken and does not fall through
    // to the app.
    const StandInLayout layout = layOutStandIns(m_ads, screen, scale);
    if (layout.closeButton && layout.closeButton->contains(point)) {
        m_ads.closeInterstitial();
    } else if (layout.skipButton && layout.skipButton->contains(point)) {
        m_ads.skipVideo();
    }
    // A cover takes presses anywhere on it, while a banner takes only those within its own
    // rectangle, where nothing else happens.
    return layout.cover || (layout.banner && layout.banner->contains(point));
}

bool StandIns::back() {
    if (m_ads.interstitialShown()) {
        m_ads.closeInterstitial();
        return true;
    }
    // Same precedence as the layout, interstitial before video. A banner or a toast alone does not
    // take the back key.
    if (m_ads.videoSecondsLeft()) {
        m_ads.skipVideo();
        return true;
    }
    return false;
}

bool StandIns::isButtonName(std::string_view name) {
    return name == kCloseName || name == kSkipName;
}

std::optional<engine::RectF> StandIns::button(std::string_view name, glm::ivec2 screen,
                                              float scale) const {
    const StandInLayout layout = layOutStandIns(m_ads, screen, scale);
    // Empty while the matching ad is not shown, so a known name does not promise a rectangle.
    if (name == kCloseName) {
        return layout.closeButton;
    }
    if (name == kSkipName) {
        return layout.skipButton;
    }
    return std::nullopt;
}

void StandIns::drawBanner(engine::RenderDevice& device, const StandInLayout& layout) {
    if (!layout.banner) {
        return;
    }
    m_painter.fill(device, *layout.banner, kBannerColor);
    // The banner's size comes in pixels and does not follow the scale, so its height limits the
    // label: a 50 pixel banner at scale 1 gets min(30, 25) = 25.
    m_painter.drawTextCentred(device, "Banner ad (stand-in)",
                              std::min(layout.pixels(kLabelSize), layout.banner->height * 0.5f),
                              *layout.banner, kBannerTextColor);
}

void StandIns::drawCover(engine::RenderDevice& device, const StandInLayout& layout) {
    if (!layout.cover) {
        return;
    }
    m_painter.fill(device, *layout.cover, kCoverColor);
    std::string title = "Interstitial ad (stand-in)";
    if (auto left = m_ads.videoSecondsLeft()) {
        // Rounded up, so 14.2 seconds reads as 15 and the count stays at 1 until the time has run
        // out.
        title = "Rewarded video (stand-in): " + std::to_string(static_cast<int>(std::ceil(*left))) +
                " s";
    }
    m_painter.drawTextCentred(device, title, layout.pixels(kTitleSize), *layout.cover,
                              engine::Color::white());
    if (layout.closeButton) {
        drawButton(device, layout, *layout.closeButton, "Close");
    }
    if (layout.skipButton) {
        drawButton(device, layout, *layout.skipButton, "Skip");
    }
}

void StandIns::drawButton(engine::RenderDevice& device, const StandInLayout& layout,
                          const engine::RectF& button, const char* label) {
    m_painter.roundedBox(device, button, layout.pixels(kButtonRadius), kButtonColor);
    m_painter.drawTextCentred(device, label, layout.pixels(kLabelSize), button, kButtonTextColor);
}

void StandIns::drawToast(engine::RenderDevice& device, const StandInLayout& layout,
                         glm::ivec2 screen) {
    const auto toast = m_toasts.shownToast();
    if (!toast) {
        return;
    }
    const glm::vec2 padding = kToastPadding * layout.scale;
    // The box with its padding may span 80% of the screen, so the padding comes off the text's
    // width: at scale 1 on 1280 pixels that is 1024 - 64 = 960.
    const float maxWidth = static_cast<float>(screen.x) * 0.8f - 2.0f * padding.x;
    const OverlayPainter::TextPicture text =
        m_painter.text(toast->text, layout.pixels(kToastTextSize), maxWidth);
    const glm::vec2 boxSize = glm::vec2{text.bounds.width, text.bounds.height} + 2.0f * padding;
    // The toast sits above a bottom banner: on a 720 pixel high screen at scale 1 with a 50 pixel
    // banner, its lower edge is at 720 - 50 - 64 = 606.
    const float bottom =
        static_cast<float>(screen.y) - layout.bottomInset() - layout.pixels(kToastMargin);
    const engine::RectF box{std::round((static_cast<float>(screen.x) - boxSize.x) / 2.0f),
                            std::round(bottom - boxSize.y), boxSize.x, boxSize.y};
    // The clamp holds the toast at full strength until the last quarter second; with 0.125 seconds
    // left the fade is 0.5.
    const auto fade =
        static_cast<float>(std::clamp(toast->secondsLeft / kToastFadeSeconds, 0.0, 1.0));
    engine::Color boxColor = kToastColor;
    // Multiplied, not assigned, because the box is already slightly see-through: at a fade of 0.5
    // its alpha is 0.46, while the text's is 0.5.
    boxColor.a *= fade;
    // A radius above half the height would make the corners overlap, so a low box gets fully round
    // ends instead.
    m_painter.roundedBox(device, box, std::min(layout.pixels(kToastRadius), box.height / 2.0f),
                         boxColor);
    m_painter.drawText(device, text, glm::vec2{box.x, box.y} + padding, {1.0f, 1.0f, 1.0f, fade});
}

}  // namespace zarvolt::program
