/*
 * Builds the geometry that draws one sprite image, pairing places in a source rectangle with
 * places in a destination rectangle, y growing downwards in both. The simple, sliced, tiled and
 * filled builders return quads or triangles, and toTriangles flattens either kind into one vertex
 * list. filledImage sends a partial radial sweep to radialFill and turns straight fills into one
 * cut quad. An empty source or destination gives empty geometry.
 */
#include "engine/render/image_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace zarvolt::engine {
namespace {

// Tiles beyond this many are made larger: a tiny tile size from bad data must not flood the
// renderer.
constexpr float kMaxTiles = 16384.0f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Carries a destination point to the same relative place in the source. It divides by the
// destination's size, so callers rule out empty rectangles first.
glm::vec2 texelAt(const RectF& source, const RectF& destination, glm::vec2 position) {
    return {source.x + (position.x - destination.x) * source.width / destination.width,
            source.y + (position.y - destination.y) * source.height / destination.height};
}

// The border sizes on the destination along one axis, shrunk together when they do not fit.
std::array<float, 2> fittedBorders(float first, float second, float length) {
    // Borders of 30 and 10 on a length of 20 add up to 40, so both are halved to 15 and 5: they
    // meet without overlapping and keep their proportion.
    const float sum = first + second;
    if (sum > length && sum > 0.0f) {
        const float shrink = length / sum;
        return {first * shrink, second * shrink};
    }
    return {first, second};
}

// Draws the swept part as a fan of triangles around the centre. The outline follows the
// rectangle's edge from the start angle to the end of the sweep, with an extra point at each
// corner passed, since a straight line between its neighbours would cut that corner off.
// filledImage calls it only with an amount strictly between 0 and 1.
ImageGeometry radialFill(const RectF& source, const RectF& destination, const ImageFill& fill) {
    const glm::vec2 centre{destination.x + destination.width / 2,
                           destination.y + destination.height / 2};
    const glm::vec2 half{destination.width / 2, destination.height / 2};
    // Angles turn clockwise on screen from straight up.
    const auto pointAt = [&](float angle) {
        // With y down, angle 0 gives (0, -1), straight up, and a quarter turn gives (1, 0), to the
        // right.
        const glm::vec2 direction{std::sin(angle), -std::cos(angle)};
        // The distance along the ray to the vertical edges, then to the horizontal ones; the
        // nearer is where it leaves the rectangle. A ray parallel to an edge gets a huge distance,
        // so the other axis decides.
        const float reachX = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f;
        const float reachY = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f;
        return centre + direction * std::min(reachX, reachY);
    };
    float start = 0.0f;
    switch (fill.origin) {
        case FillOrigin::Top:
            start = 0.0f;
            break;
        case FillOrigin::Right:
            start = kTwoPi / 4;
            break;
        case FillOrigin::Bottom:
            start = kTwoPi / 2;
            break;
        case FillOrigin::Left:
            start = kTwoPi * 3 / 4;
            break;
    }
    const float turn = fill.clockwise ? 1.0f : -1.0f;
    const float sweep = fill.amount * kTwoPi;
    // The angle from straight up to the top-right corner: 45 degrees for a square, about 63 for a
    // 200x100 rectangle. The other corners follow by symmetry.
    const float cornerAngle = std::atan2(half.x, half.y);
    std::array<float, 4> cornerOffsets{};
    const std::array<float, 4> corners{cornerAngle, kTwoPi / 2 - cornerAngle,
                                       kTwoPi / 2 + cornerAngle, kTwoPi - cornerAngle};
    std::transform(corners.begin(), corners.end(), cornerOffsets.begin(), [&](float corner) {
        // How far the sweep turns from its start before meeting this corner. fmod keeps the sign
        // of its argument, so whole turns are added first: from Left clockwise, the corner at 45
        // degrees gives 45 - 270 + 720 = 495, which wraps to 135.
        return std::fmod(turn * (corner - start) + 2 * kTwoPi, kTwoPi);
    });
    // The start and direction change which corner is met first, and the outline needs them in the
    // order met.
    std::sort(cornerOffsets.begin(), cornerOffsets.end());

    std::vector<glm::vec2> outline{pointAt(start)};
    for (float offset : cornerOffsets) {
        // A square filled a quarter clockwise from Top sweeps 90 degrees and passes only the
        // corner at 45, which makes three outline points and two triangles.
        if (offset > 0.0f && offset < sweep) {
            outline.push_back(pointAt(start + turn * offset));
        }
    }
    outline.push_back(pointAt(start + turn * sweep));

    ImageGeometry geometry;
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        for (glm::vec2 position : {centre, outline[i], outline[i + 1]}) {
            geometry.triangles.push_back({position, texelAt(source, destination, position)});
        }
    }
    return geometry;
}

}  // namespace

ImageGeometry simpleImage(const RectF& source, const RectF& destination) {
    if (source.empty() || destination.empty()) {
        return {};
    }
    return {{{source, destination}}, {}};
}

// Cuts source and destination into a three by three grid, so corners keep their border size while
// edges and centre stretch. borderScale changes the borders on the destination only; the source is
// cut at the unscaled border.
ImageGeometry slicedImage(const RectF& source, const SpriteBorder& border, const RectF& destination,
                          float borderScale, bool fillCenter) {
    if (source.empty() || destination.empty()) {
        return {};
    }
    const auto [left, right] =
        fittedBorders(border.left * borderScale, border.right * borderScale, destination.width);
    const auto [top, bottom] =
        fittedBorders(border.top * borderScale, border.bottom * borderScale, destination.height);
    const std::array<float, 4> sourceX{source.x, source.x + border.left,
                                       source.xMax() - border.right, source.xMax()};
    const std::array<float, 4> sourceY{source.y, source.y + border.top,
                                       source.yMax() - border.bottom, source.yMax()};
    const std::array<float, 4> targetX{destination.x, destination.x + left,
                                       destination.xMax() - right, destination.xMax()};
    const std::array<float, 4> targetY{destination.y, destination.y + top,
                                       destination.yMax() - bottom, destination.yMax()};

    ImageGeometry geometry;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) {
                continue;
            }
            const RectF from{sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                             sourceY[row + 1] - sourceY[row]};
            const RectF to{targetX[column], targetY[row], targetX[column + 1] - targetX[column],
                           targetY[row + 1] - targetY[row]};
            // A border of zero makes its row or column empty. With no borders at all, just the
            // centre cell is left.
            if (!from.empty() && !to.empty()) {
                geometry.quads.push_back({from, to});
            }
        }
    }
    return geometry;
}

ImageGeometry tiledImage(const RectF& source, const RectF& destination, float tileScale) {
    // Written as a negation so that a NaN scale is refused as well.
    if (source.empty() || destination.empty() || !(tileScale > 0.0f)) {
        return {};
    }
    const float tiles = (destination.width / (source.width * tileScale)) *
                        (destination.height / (source.height * tileScale));
    // The count is an area ratio, so the square root spreads the correction over both axes: 65536
    // tiles are four times the limit, the scale doubles, and 16384 remain.
    if (tiles > kMaxTiles) {
        tileScale *= std::sqrt(tiles / kMaxTiles);
    }
    const float tileWidth = source.width * tileScale;
    const float tileHeight = source.height * tileScale;

    ImageGeometry geometry;
    // Rows go from the bottom up and columns from the left, so cut tiles fall at the top and
    // right. At scale 2, a 100-wide source on a 250-wide destination gives widths 200 and 50, the
    // second showing 25 source units.
    for (float tileBottom = destination.yMax(); tileBottom > destination.y;
         tileBottom -= tileHeight) {
        const float height = std::min(tileHeight, tileBottom - destination.y);
        for (float left = destination.x; left < destination.xMax(); left += tileWidth) {
            const float width = std::min(tileWidth, destination.xMax() - left);
            // A cut tile keeps the source's bottom-left part, matching the corner the tiling starts
            // at.
            const RectF from{source.x, source.yMax() - height / tileScale, width / tileScale,
                             height / tileScale};
            geometry.quads.push_back({from, {left, tileBottom - height, width, height}});
        }
    }
    return geometry;
}

ImageGeometry filledImage(const RectF& source, const RectF& destination, const ImageFill& fill) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0.0f) {
        return {};
    }
    // A full image is one plain quad whatever the method, so radialFill never has to close a whole
    // turn.
    if (amount >= 1.0f) {
        return simpleImage(source, destination);
    }
    if (fill.method == FillMethod::Radial360) {
        if (source.empty() || destination.empty()) {
            return {};
        }
        ImageFill clamped = fill;
        clamped.amount = amount;
        return radialFill(source, destination, clamped);
    }
    RectF from = source;
    RectF to = destination;
    if (fill.method == FillMethod::Horizontal) {
        // Source and destination lose the same share, so the picture is uncovered rather than
        // squeezed. At 0.3 of a 100-wide destination, 30 remain, and from Right they start at 70.
        from.width *= amount;
        to.width *= amount;
        if (fill.origin == FillOrigin::Right) {
            from.x = source.xMax() - from.width;
            to.x = destination.xMax() - to.width;
        }
    } else {
        // Methods other than Horizontal and Radial360 end up here, and an origin other than Bottom
        // keeps the top edge fixed.
        from.height *= amount;
        to.height *= amount;
        if (fill.origin == FillOrigin::Bottom) {
            from.y = source.yMax() - from.height;
            to.y = destination.yMax() - to.height;
        }
    }
    return simpleImage(from, to);
}

std::vector<TexturedVertex> toTriangles(const ImageGeometry& geometry) {
    std::vector<TexturedVertex> triangles;
    // Six vertices for each quad, because its two triangles repeat the corners they share.
    triangles.reserve(geometry.quads.size() * 6 + geometry.triangles.size());
    for (const TexturedQuad& quad : geometry.quads) {
        const RectF& s = quad.source;
        const RectF& d = quad.destination;
        const TexturedVertex topLeft{{d.x, d.y}, {s.x, s.y}};
        const TexturedVertex topRight{{d.xMax(), d.y}, {s.xMax(), s.y}};
        const TexturedVertex bottomRight{{d.xMax(), d.yMax()}, {s.xMax(), s.yMax()}};
        const TexturedVertex bottomLeft{{d.x, d.yMax()}, {s.x, s.yMax()}};
        // Both triangles share the diagonal from top left to bottom right and run clockwise on
        // screen.
        triangles.insert(triangles.end(),
                         {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
    }
    triangles.insert(triangles.end(), geometry.triangles.begin(), geometry.triangles.end());
    return triangles;
}

}  // namespace zarvolt::engine
