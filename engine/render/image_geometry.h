#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/rect_f.h"
#include "engine/render/sprite_border.h"

namespace zarvolt::engine {

// How an image fills its rectangle (the names of the UI toolkit's image draw types).
enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal fills start at Left or Right, vertical ones at Bottom or Top; a radial fill starts at
// any of the four and turns clockwise or not.
enum class FillOrigin { Left, Right, Bottom, Top };

struct ImageFill {
    FillMethod method = FillMethod::Horizontal;
    FillOrigin origin = FillOrigin::Left;
    float amount = 1.0f;
    bool clockwise = true;
};

// One axis-aligned piece: a rectangle of texture pixels drawn stretched onto a destination
// rectangle.
struct TexturedQuad {
    RectF source;
    RectF destination;
    bool operator==(const TexturedQuad&) const = default;
};

struct TexturedVertex {
    glm::vec2 position{0.0f};
    // In texture pixels, like a quad's source.
    glm::vec2 texel{0.0f};
};

// What a renderer draws for one image. Both the source (texture pixels) and the destination count
// from the top-left with y down, the way SDL draws; a border's top edge is therefore at small y.
// Pieces that cannot be rectangles (a radial fill) come as triangles, three vertices each.
struct ImageGeometry {
    std::vector<TexturedQuad> quads;
    std::vector<TexturedVertex> triangles;
    bool empty() const { return quads.empty() && triangles.empty(); }
};

ImageGeometry simpleImage(const RectF& source, const RectF& destination);

// Corners keep their size times borderScale (the canvas scale), edges stretch along one axis, the
// centre along both. A destination too small for the borders shrinks them in proportion.
ImageGeometry slicedImage(const RectF& source, const SpriteBorder& border, const RectF& destination,
                          float borderScale, bool fillCenter = true);

// Whole tiles of the source at tileScale, laid from the bottom-left corner; the tiles on the top
// and right edges are cut.
ImageGeometry tiledImage(const RectF& source, const RectF& destination, float tileScale);

// The part of a simple image that the fill amount (0..1) uncovers.
ImageGeometry filledImage(const RectF& source, const RectF& destination, const ImageFill& fill);

// Every piece as triangles, for a renderer that transforms vertices (rotation, mirroring).
std::vector<TexturedVertex> toTriangles(const ImageGeometry& geometry);

}  // namespace zarvolt::engine
