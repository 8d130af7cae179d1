/*
 * Compares the geometry built for a sprite with rectangles worked out by hand. A quad pairs a
 * source rectangle in texels with a destination on screen, where y grows downwards. Sliced, tiled
 * and straight filled images come out as quads, whereas a partial radial fill comes out as
 * triangles, so area and covers measure those by size and by sample points.
 */
#include "engine/render/image_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/render_printers.h"

namespace zarvolt::engine {
namespace {

TEST(SlicedImage, CornersKeepTheirSizeEdgesAndCentreStretch) {
    struct Case {
        const char* name;
        SpriteBorder border;
        RectF destination;
        float scale;
        TexturedQuad topLeft, bottomRight, centre;
    };
    // In the first case the 8 texels less borders of 2 and 2 leave 4, stretched over 40 - 4 = 36
    // pixels from x = 10 + 2; the last corner starts at 10 + 40 - 2 = 48.
    const RectF source{0, 0, 8, 8};
    const Case cases[] = {
        {"even border",
         {2, 2, 2, 2},
         {10, 20, 40, 30},
         1.0f,
         {{0, 0, 2, 2}, {10, 20, 2, 2}},
         {{6, 6, 2, 2}, {48, 48, 2, 2}},
         {{2, 2, 4, 4}, {12, 22, 36, 26}}},
        // The top border lies at small y, the bottom one at large y.
        {"left 1 bottom 2 right 3 top 4",
         {1, 2, 3, 4},
         {0, 0, 20, 20},
         1.0f,
         {{0, 0, 1, 4}, {0, 0, 1, 4}},
         {{5, 6, 3, 2}, {17, 18, 3, 2}},
         {{1, 4, 4, 2}, {1, 4, 16, 14}}},
        {"canvas scale 2",
         {2, 2, 2, 2},
         {0, 0, 40, 40},
         2.0f,
         {{0, 0, 2, 2}, {0, 0, 4, 4}},
         {{6, 6, 2, 2}, {36, 36, 4, 4}},
         {{2, 2, 4, 4}, {4, 4, 32, 32}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageGeometry geometry = slicedImage(source, c.border, c.destination, c.scale);
        ASSERT_EQ(geometry.quads.size(), 9u);
        // Quads run row by row from the top left, so index 4 of nine is the centre.
        EXPECT_EQ(geometry.quads.front(), c.topLeft);
        EXPECT_EQ(geometry.quads.back(), c.bottomRight);
        EXPECT_EQ(geometry.quads[4], c.centre);
    }
}

TEST(SlicedImage, ADestinationSmallerThanTheBordersShrinksThem) {
    // Borders of 3 and 1 need 4 pixels but get 2, so both are halved to 1.5 and 0.5. The height of
    // 8 has room for 2 and 2, so three rows remain.
    const ImageGeometry geometry = slicedImage({0, 0, 8, 8}, {3, 2, 1, 2}, {0, 0, 2, 8}, 1.0f);
    // No room for a middle column: left and right share the width 3:1, the centre is gone.
    ASSERT_EQ(geometry.quads.size(), 6u);
    EXPECT_EQ(geometry.quads[0].destination, (RectF{0, 0, 1.5f, 2}));
    EXPECT_EQ(geometry.quads[1].destination, (RectF{1.5f, 0, 0.5f, 2}));
}

TEST(SlicedImage, WithoutFillCenterTheMiddleIsLeftOpen) {
    const ImageGeometry geometry =
        slicedImage({0, 0, 8, 8}, {2, 2, 2, 2}, {0, 0, 20, 20}, 1.0f, false);
    EXPECT_EQ(geometry.quads.size(), 8u);
}

TEST(TiledImage, TilesStartAtTheBottomLeftAndAreCutAtTheTopAndRight) {
    // Ten pixels take columns of 4, 4 and 2, and six take rows of 4 and 2, counted upwards: the
    // first row lies at y = 2, the cut one at y = 0.
    const ImageGeometry geometry = tiledImage({10, 10, 4, 4}, {0, 0, 10, 6}, 1.0f);
    ASSERT_EQ(geometry.quads.size(), 6u);
    EXPECT_EQ(geometry.quads[0], (TexturedQuad{{10, 10, 4, 4}, {0, 2, 4, 4}}));
    EXPECT_EQ(geometry.quads[2], (TexturedQuad{{10, 10, 2, 4}, {8, 2, 2, 4}}));
    // The cut top row keeps the sprite's lower half.
    EXPECT_EQ(geometry.quads[3], (TexturedQuad{{10, 12, 4, 2}, {0, 0, 4, 2}}));
}

TEST(TiledImage, ATinyTileSizeCannotFloodTheRenderer) {
    // Without a cap, tiles 0.001 pixels wide would number 4 million along each side.
    const ImageGeometry geometry = tiledImage({0, 0, 1, 1}, {0, 0, 4000, 4000}, 0.001f);
    EXPECT_LE(geometry.quads.size(), 16384u + 256u);
    EXPECT_TRUE(tiledImage({0, 0, 1, 1}, {0, 0, 10, 10}, 0.0f).empty());
}

TEST(FilledImage, LinearFillsUncoverTheSourceFromTheirOrigin) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        TexturedQuad expected;
    };
    // One texel covers 10 pixels. A quarter from the right keeps the last 2 of 8 texels, from x =
    // 6, drawn at 100 + 60 = 160. An amount of 1.5 counts as full, and a full radial fill is a
    // plain quad.
    const RectF source{0, 0, 8, 4};
    const RectF destination{100, 100, 80, 40};
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.25f, {{0, 0, 2, 4}, {100, 100, 20, 40}}},
        {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {{6, 0, 2, 4}, {160, 100, 20, 40}}},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {{0, 2, 8, 2}, {100, 120, 80, 20}}},
        {FillMethod::Vertical, FillOrigin::Top, 0.5f, {{0, 0, 8, 2}, {100, 100, 80, 20}}},
        {FillMethod::Radial360, FillOrigin::Top, 1.5f, {source, destination}},
    };
    for (const Case& c : cases) {
        const ImageGeometry geometry =
            filledImage(source, destination, {c.method, c.origin, c.amount});
        ASSERT_EQ(geometry.quads.size(), 1u);
        EXPECT_EQ(geometry.quads[0], c.expected);
    }
    EXPECT_TRUE(
        filledImage(source, destination, {FillMethod::Horizontal, FillOrigin::Left, 0}).empty());
}

float area(const std::vector<TexturedVertex>& triangles) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i + 1].position - triangles[i].position;
        const glm::vec2 b = triangles[i + 2].position - triangles[i].position;
        // The absolute value lets triangles of either winding add up; overlapping ones count
        // twice, so an overlap shows as excess area.
        sum += std::abs(a.x * b.y - a.y * b.x) / 2;
    }
    return sum;
}

bool covers(const std::vector<TexturedVertex>& triangles, glm::vec2 p) {
    const auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 q) {
        return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    };
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const float d1 = side(triangles[i].position, triangles[i + 1].position, p);
        const float d2 = side(triangles[i + 1].position, triangles[i + 2].position, p);
        const float d3 = side(triangles[i + 2].position, triangles[i].position, p);
        // A point is inside when it lies on the same side of all three edges, whichever way the
        // triangle winds; a point on an edge counts.
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) {
            return true;
        }
    }
    return false;
}

TEST(FilledImage, RadialFillSweepsFromItsOriginInItsDirection) {
    struct Case {
        FillOrigin origin;
        bool clockwise;
        float amount;
        glm::vec2 inside, outside;
    };
    // A square 0..100 on screen (y down); on a square the covered area is linear at multiples of
    // 1/8.
    const Case cases[] = {
        {FillOrigin::Top, true, 0.25f, {75, 25}, {25, 25}},
        {FillOrigin::Top, false, 0.25f, {25, 25}, {75, 25}},
        {FillOrigin::Bottom, true, 0.125f, {40, 90}, {60, 90}},
        {FillOrigin::Left, true, 0.5f, {50, 10}, {50, 90}},
        {FillOrigin::Right, false, 0.75f, {10, 50}, {90, 80}},
    };
    const RectF square{0, 0, 100, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin " << int(c.origin) << " amount " << c.amount);
        const ImageGeometry geometry = filledImage(
            {0, 0, 10, 10}, square, {FillMethod::Radial360, c.origin, c.amount, c.clockwise});
        EXPECT_TRUE(geometry.quads.empty());
        // An eighth of a turn is a triangle with two legs of 50, so 1250 of the 10000 pixels. The
        // area cannot show where the sweep went; the two points do.
        EXPECT_NEAR(area(geometry.triangles), c.amount * 10000, 1.0f);
        EXPECT_TRUE(covers(geometry.triangles, c.inside));
        EXPECT_FALSE(covers(geometry.triangles, c.outside));
    }
}

TEST(ImageGeometry, TrianglesKeepTheTexelsOfTheirQuad) {
    const auto triangles = toTriangles(simpleImage({1, 2, 3, 4}, {10, 20, 30, 40}));
    ASSERT_EQ(triangles.size(), 6u);
    // Vertex 2 is the bottom right corner: 10 + 30 and 20 + 40 on screen, 1 + 3 and 2 + 4 in
    // texels.
    EXPECT_EQ(triangles[2].position, glm::vec2(40, 60));
    EXPECT_EQ(triangles[2].texel, glm::vec2(4, 6));
}

}  // namespace
}  // namespace zarvolt::engine
