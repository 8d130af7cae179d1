/*
 * Draws a modal share box and turns presses and the back key into answers for the desktop share
 * sheet. The sheet itself holds the state: while it has a request shown, the overlay draws and
 * takes input, and otherwise it does neither. Drawing and hit testing each compute the layout
 * afresh through the same function, so the buttons respond where they were drawn as long as both
 * get the same screen size and scale.
 */
#include "apps/zarvolt/share_sheet_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>

#include "engine/render/render_device.h"
#include "platform/desktop/desktop_share_sheet.h"

namespace zarvolt::program {
namespace {

// Canvas units.
constexpr glm::vec2 kBoxSize{760.0f, 400.0f};
constexpr float kPadding = 32.0f;
constexpr float kRadius = 20.0f;
constexpr float kTitleSize = 36.0f;
constexpr float kTextSize = 26.0f;
constexpr float kLabelSize = 24.0f;
constexpr float kButtonHeight = 64.0f;
constexpr float kButtonGap = 16.0f;
constexpr float kButtonRadius = 12.0f;
// A label keeps this far from its button's sides, and wraps rather than touch them.
constexpr float kLabelMargin = 10.0f;

constexpr engine::Color kDimColor{0.0f, 0.0f, 0.0f, 0.55f};
constexpr engine::Color kBoxColor{0.97f, 0.97f, 0.98f, 1.0f};
constexpr engine::Color kTitleColor{0.10f, 0.10f, 0.12f, 1.0f};
constexpr engine::Color kTextColor{0.25f, 0.27f, 0.30f, 1.0f};
constexpr engine::Color kButtonColor{0.16f, 0.45f, 0.85f, 1.0f};
constexpr engine::Color kGreyedColor{0.80f, 0.81f, 0.83f, 1.0f};

constexpr const char* kLabels[] = {"Copy text", "Open picture", "Show in folder", "Close"};
// Indexed by the same number as `kLabels`, `ShareSheetLayout::Button` and the layout's button
// array, so the order must change in all of them together.
constexpr platform::ShareAnswer kAnswers[] = {
    platform::ShareAnswer::CopyText, platform::ShareAnswer::OpenPicture,
    platform::ShareAnswer::ShowInFolder, platform::ShareAnswer::Close};

}  // namespace

ShareSheetLayout layOutShareSheet(glm::ivec2 screen, float scale) {
    ShareSheetLayout layout;
    layout.scale = scale;
    layout.screen = {0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)};
    // Each side is limited separately: on a screen narrower than the scaled box the width shrinks
    // to fit while the height may stay whole.
    const glm::vec2 size = glm::min(kBoxSize * scale, glm::vec2(screen));
    layout.box = {std::round((layout.screen.width - size.x) / 2.0f),
                  std::round((layout.screen.height - size.y) / 2.0f), size.x, size.y};
    const float padding = layout.pixels(kPadding);
    const float gap = layout.pixels(kButtonGap);
    // Four equal buttons share what two paddings and three gaps leave. At scale 1 on a 1280 by 720
    // screen the box starts at x 260, each button is (760 - 64 - 48) / 4 = 162 wide, and they
    // start at x 292, 470, 648 and 826, the last ending 32 short of the box's right side.
    const float width = (layout.box.width - 2.0f * padding - 3.0f * gap) / 4.0f;
    // y grows downwards, so the row is measured up from the box's lower edge: 560 - 32 - 64 = 464
    // in the same example.
    const float top = layout.box.yMax() - padding - layout.pixels(kButtonHeight);
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        layout.buttons[i] = {layout.box.x + padding + static_cast<float>(i) * (width + gap), top,
                             width, layout.pixels(kButtonHeight)};
    }
    return layout;
}

ShareSheetOverlay::ShareSheetOverlay(platform::DesktopShareSheet& sheet, engine::UiFonts& fonts)
    : m_sheet(sheet), m_painter(fonts) {}

void ShareSheetOverlay::draw(engine::RenderDevice& device, float scale) {
    const auto& request = m_sheet.shown();
    if (!request) {
        // The painter's frame is ended on this path too, so every draw call ends exactly one frame
        // whether or not the sheet is shown.
        m_painter.endFrame();
        return;
    }
    const ShareSheetLayout layout = layOutShareSheet(device.outputSize(), scale);
    m_painter.fill(device, layout.screen, kDimColor);
    m_painter.roundedBox(device, layout.box, layout.pixels(kRadius), kBoxColor);
    const float padding = layout.pixels(kPadding);
    const float innerWidth = layout.box.width - 2.0f * padding;
    // The title is made into a picture before the body is placed, because the body starts below
    // the title's actual height.
    const OverlayPainter::TextPicture title =
        m_painter.text(request->title, layout.pixels(kTitleSize), innerWidth);
    m_painter.drawText(device, title, {layout.box.x + padding, layout.box.y + padding},
                       kTitleColor);
    std::string body = request->text;
    if (request->picture) {
        // Only the file name is shown, without its folders, set off from the text by an empty
        // line.
        body += "\n\n" + request->picture->filename().string();
    }
    const OverlayPainter::TextPicture text =
        m_painter.text(body, layout.pixels(kTextSize), innerWidth);
    m_painter.drawText(device, text,
                       {layout.box.x + padding,
                        layout.box.y + padding + title.bounds.height + layout.pixels(kTextSize)},
                       kTextColor);
    // The text can be copied and the sheet closed whatever the picture is, so only the two middle
    // buttons depend on this.
    const bool picture = m_sheet.offersPicture();
    drawButton(device, layout, ShareSheetLayout::CopyText, true);
    drawButton(device, layout, ShareSheetLayout::OpenPicture, picture);
    drawButton(device, layout, ShareSheetLayout::ShowInFolder, picture);
    drawButton(device, layout, ShareSheetLayout::Close, true);
    m_painter.endFrame();
}

void ShareSheetOverlay::drawButton(engine::RenderDevice& device, const ShareSheetLayout& layout,
                                   ShareSheetLayout::Button button, bool offered) {
    const engine::RectF& rect = layout.buttons[button];
    m_painter.roundedBox(device, rect, layout.pixels(kButtonRadius),
                         offered ? kButtonColor : kGreyedColor);
    const float margin = layout.pixels(kLabelMargin);
    // Only the sides are narrowed. The full height stays, so the label is centred on the button
    // itself.
    const engine::RectF labelArea{rect.x + margin, rect.y, rect.width - 2.0f * margin, rect.height};
    m_painter.drawTextCentred(device, kLabels[button], layout.pixels(kLabelSize), labelArea,
                              engine::Color::white());
}

bool ShareSheetOverlay::press(glm::vec2 point, glm::ivec2 screen, float scale) {
    if (!m_sheet.shown()) {
        return false;
    }
    const ShareSheetLayout layout = layOutShareSheet(screen, scale);
    // A press outside the box counts as Close and is still taken, so it does not also reach the
    // app underneath.
    if (!layout.box.contains(point)) {
        m_sheet.answer(platform::ShareAnswer::Close);
        return true;
    }
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        // The same condition that greys a button in `draw` disables it here; the two must stay in
        // step. A press on a greyed button, or between buttons, gives no answer and leaves the
        // sheet open, yet still counts as taken.
        const bool greyed =
            (i == ShareSheetLayout::OpenPicture || i == ShareSheetLayout::ShowInFolder) &&
            !m_sheet.offersPicture();
        if (layout.buttons[i].contains(point) && !greyed) {
            m_sheet.answer(kAnswers[i]);
        }
    }
    return true;
}

bool ShareSheetOverlay::backKey() {
    if (!m_sheet.shown()) {
        return false;
    }
    m_sheet.answer(platform::ShareAnswer::Close);
    return true;
}

}  // namespace zarvolt::program
