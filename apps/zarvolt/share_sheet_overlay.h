#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "apps/zarvolt/overlay_painter.h"
#include "engine/render/rect_f.h"

namespace zarvolt::platform {
class DesktopShareSheet;
}

namespace zarvolt::engine {
class RenderDevice;
class UiFonts;
}  // namespace zarvolt::engine

namespace zarvolt::program {

// Where the share sheet lies, in device pixels from the top-left corner: a box in the middle of
// the dimmed screen with its title, the text, the picture's name and four buttons in a row.
struct ShareSheetLayout {
    enum Button { CopyText, OpenPicture, ShowInFolder, Close };

    engine::RectF screen;
    engine::RectF box;
    std::array<engine::RectF, 4> buttons;
    float scale = 1.0f;

    float pixels(float canvasUnits) const { return canvasUnits * scale; }
};

ShareSheetLayout layOutShareSheet(glm::ivec2 screen, float scale);

// The desktop's share sheet as a person meets it, drawn over everything else while the app has
// asked to share; it takes every press then. A button carries its answer out; a press outside the
// box, or the back key, closes it. "Open picture" and "Show in folder" are greyed out and do
// nothing when the picture is not one the app wrote.
class ShareSheetOverlay {
public:
    ShareSheetOverlay(platform::DesktopShareSheet& sheet, engine::UiFonts& fonts);

    // `scale` is device pixels per canvas unit.
    void draw(engine::RenderDevice& device, float scale);
    // A press at a device pixel; true when the sheet is shown and so took it.
    bool press(glm::vec2 point, glm::ivec2 screen, float scale);
    // True when the sheet was shown: the back key closed it and the app must not get it.
    bool backKey();

private:
    void drawButton(engine::RenderDevice& device, const ShareSheetLayout& layout,
                    ShareSheetLayout::Button button, bool offered);

    platform::DesktopShareSheet& m_sheet;
    OverlayPainter m_painter;
};

}  // namespace zarvolt::program
