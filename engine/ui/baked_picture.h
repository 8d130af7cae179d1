#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/image_geometry.h"
#include "engine/render/texture.h"

namespace zarvolt::engine {

// A graphic's pieces composited in memory at the pixels they cover on the screen, scaled and
// tinted, for the renderer to copy one to one and unmodulated: SDL's software renderer blends a
// scaled or tinted copy five to ten times slower than a plain one. Made again only when the
// source picture, the tint or the pieces' places (beyond a move by whole pixels) change.
// The picture is kept only as its upload to the device, which may let it go; it is then made again.
// The source's decoded pixels are needed only while it is made again, so the device lets them go
// too once a while has passed without that.
class BakedPicture {
public:
    BakedPicture() { m_picture.keepOnlyUploaded(); }

    // `quads` have their destinations in screen pixels; `placed` receives where the picture goes,
    // which is only the part of them on the device's output.
    const Texture& bake(RenderDevice& device, const Texture& source,
                        std::span<const TexturedQuad> quads, Color tint, RectF& placed);
    // For a graphic drawn without its composite now, or out of sight: the picture goes, upload
    // and all, and the next bake makes it again.
    void letGo();

private:
    void composite(const RenderDevice& device, const Texture& source, glm::ivec2 size);
    void paint(const platform::PixelImage& from, int width, std::span<std::uint8_t> rgba);

    std::uint64_t m_sourceId = 0;
    std::uint64_t m_sourceVersion = 0;
    Color m_tint;
    // Relative to the picture's top-left pixel.
    std::vector<TexturedQuad> m_quads;
    std::vector<TexturedQuad> m_candidate;
    std::vector<int> m_columns;
    Texture m_picture;
};

// Whether a piece is drawn at another size than its source's.
bool isScaled(const TexturedQuad& quad);

}  // namespace zarvolt::engine
