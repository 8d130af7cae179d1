#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/text/text_layout.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace zarvolt::engine {

class FontSet;

// What Text and RichText share: a string laid out in the element's rectangle (alignment, wrapping,
// line spacing, optionally the largest font size that fits) and drawn in its colour. The picture is
// made again only when something it shows changed, at the pixel size it is drawn at.
class TextElement : public Graphic {
public:
    std::string text;
    // In canvas units.
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // The largest whole size from bestFitMinSize to bestFitMaxSize at which the text fits.
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;

    bool prepareDraw(const GraphicDrawContext& context, GraphicDraw& draw) override;

protected:
    virtual bool parsesTags() const = 0;

    // The lines as last drawn (or, before any drawing, at one pixel a canvas unit), in pixels from
    // the rectangle's top-left corner; null without fonts.
    const TextLayout* currentLayout();
    // A canvas point in the space of currentLayout(); none off the element's plane.
    std::optional<glm::vec2> layoutPointAt(glm::vec2 sp) const;

private:
    struct LayoutKey {
        std::string text;
        float fontSize = 0.0f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = false;
        float lineSpacing = 0.0f;
        bool bestFit = false;
        int bestFitMinSize = 0;
        int bestFitMaxSize = 0;
        bool tags = false;
        glm::ivec2 pixels{0};
        glm::vec2 scale{0.0f};
        bool operator==(const LayoutKey&) const = default;
    };

    LayoutKey currentKey(glm::vec2 scale) const;
    const TextLayout* layoutAt(glm::vec2 scale, const FontSet* fonts);
    void makeLayout(const LayoutKey& key, const FontSet& fonts);

    const FontSet* m_fonts = nullptr;
    glm::vec2 m_scale{1.0f};
    std::optional<LayoutKey> m_layoutKey;
    TextLayout m_layout;
    std::optional<Color> m_pictureColor;
    Texture m_picture;
};

}  // namespace zarvolt::engine
