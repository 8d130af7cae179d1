#pragma once

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "apps/zarvolt/overlay_painter.h"
#include "apps/zarvolt/stand_in_layout.h"

namespace zarvolt::platform {
class DesktopAds;
class DesktopToasts;
}  // namespace zarvolt::platform

namespace zarvolt::engine {
class RenderDevice;
class UiFonts;
}  // namespace zarvolt::engine

namespace zarvolt::program {

// What a phone shows over the app, drawn by the desktop program after the app's UI: the ad
// banner strip, an interstitial covering the screen with its close button, a rewarded video with
// its countdown and skip button, and the toast at the bottom (above the banner, over everything).
// Presses reach the stand-ins before the app: on a button they press it, and while an ad covers
// the screen, or on the banner, the app does not see them. The back key, too, goes to an ad that
// covers the screen, as a phone's back button does. Each button has a name a script taps it by.
class StandIns {
public:
    StandIns(platform::DesktopAds& ads, platform::DesktopToasts& toasts, engine::UiFonts& fonts);

    // `scale` is device pixels per canvas unit.
    void draw(engine::RenderDevice& device, float scale);
    // A press at a device pixel; true when it was the stand-ins' and the app must not get it.
    bool press(glm::vec2 point, glm::ivec2 screen, float scale);
    // The back key pressed: an interstitial closes, a rewarded video is skipped. True when an ad
    // covered the screen and took the key.
    bool back();

    // The buttons' names: "ad:close" (the interstitial's), "ad:skip" (the rewarded video's).
    static constexpr std::string_view kButtonNames = "ad:close, ad:skip";
    static bool isButtonName(std::string_view name);
    // Where the named button is on the screen now, in device pixels; none while it is not shown.
    std::optional<engine::RectF> button(std::string_view name, glm::ivec2 screen,
                                        float scale) const;

private:
    void drawBanner(engine::RenderDevice& device, const StandInLayout& layout);
    void drawCover(engine::RenderDevice& device, const StandInLayout& layout);
    void drawButton(engine::RenderDevice& device, const StandInLayout& layout,
                    const engine::RectF& button, const char* label);
    void drawToast(engine::RenderDevice& device, const StandInLayout& layout, glm::ivec2 screen);

    platform::DesktopAds& m_ads;
    platform::DesktopToasts& m_toasts;
    OverlayPainter m_painter;
};

}  // namespace zarvolt::program
