#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/render/rect_f.h"

namespace zarvolt::platform {
class DesktopAds;
}

namespace zarvolt::program {

// Where the ad stand-ins lie on the screen, in device pixels from the top-left corner. Sizes
// other than the banner's (which the ad service gives in pixels) are canvas units times the
// canvas scale, so they grow with the window as the app does.
struct StandInLayout {
    std::optional<engine::RectF> banner;
    // The whole screen, while an interstitial or a rewarded video covers it.
    std::optional<engine::RectF> cover;
    std::optional<engine::RectF> closeButton;  // the interstitial's
    std::optional<engine::RectF> skipButton;   // the rewarded video's
    float scale = 1.0f;

    // The space left above the banner when it sits at the bottom.
    float bottomInset() const;
    // A length in canvas units as device pixels.
    float pixels(float canvasUnits) const { return canvasUnits * scale; }
};

StandInLayout layOutStandIns(const platform::DesktopAds& ads, glm::ivec2 screen, float scale);

}  // namespace zarvolt::program
