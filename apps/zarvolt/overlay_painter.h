#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/render/rect_f.h"
#include "engine/render/texture.h"

namespace zarvolt::engine {
class RenderDevice;
class UiFonts;
}  // namespace zarvolt::engine

namespace zarvolt::program {

// Draws what the program puts over the app (the desktop stand-ins), in device pixels from the
// top-left corner: filled rectangles, boxes with round corners, and lines of text. A text's
// picture is made once and kept while it is drawn in every frame; endFrame() lets go of those a
// frame did not draw, so a countdown does not pile up pictures.
class OverlayPainter {
public:
    // The UI's fonts; without them (a font package missing) texts draw nothing.
    explicit OverlayPainter(engine::UiFonts& fonts);

    // A picture of text, centred line by line and wrapped at maxWidth pixels.
    struct TextPicture {
        const engine::Texture* texture = nullptr;
        // The lines' extent in the picture, which is also the size the text takes.
        engine::RectF bounds;
    };

    void fill(engine::RenderDevice& device, const engine::RectF& rect, engine::Color color);
    void roundedBox(engine::RenderDevice& device, const engine::RectF& rect, float radius,
                    engine::Color color);
    TextPicture text(std::string_view text, float pixelSize, float maxWidth);
    // The picture's lines with their top-left corner at `topLeft`.
    void drawText(engine::RenderDevice& device, const TextPicture& picture, glm::vec2 topLeft,
                  engine::Color color);
    // A single line centred in a rectangle.
    void drawTextCentred(engine::RenderDevice& device, std::string_view text, float pixelSize,
                         const engine::RectF& rect, engine::Color color);

    void endFrame();

private:
    struct CachedText {
        std::string text;
        int pixelSize = 0;
        int maxWidth = 0;
        engine::Texture texture;
        engine::RectF bounds;
        bool used = false;
    };

    engine::UiFonts& m_fonts;
    engine::Texture m_roundCorners;
    // Held by pointer: the device knows a texture by its address.
    std::vector<std::unique_ptr<CachedText>> m_texts;
};

}  // namespace zarvolt::program
