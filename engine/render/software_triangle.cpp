#include "engine/render/software_triangle.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace zarvolt::engine {
namespace {

// Half pixels: SDL's cross products of corners this far out still fit its ints.
constexpr int kFarthestCorner = 1 << 13;

struct Point {
    int x = 0;
    int y = 0;
};

// AB x AC.
int cross(Point a, Point b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool isTopLeft(Point a, Point b, bool clockwise) {
    if (clockwise) {
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    }
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// The bounding rectangle of the corners in whole pixels, as SDL rounds it.
PixelRect boundsOf(const std::array<Point, 3>& d) {
    const int minX = std::min({d[0].x, d[1].x, d[2].x});
    const int maxX = std::max({d[0].x, d[1].x, d[2].x});
    const int minY = std::min({d[0].y, d[1].y, d[2].y});
    const int maxY = std::max({d[0].y, d[1].y, d[2].y});
    return {minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
}

// SDL's texel lookup reaches the largest texel coordinate itself, so corners on it step back one.
void keepTexelsInside(std::array<Point, 3>& s) {
    const int maxX = std::max({s[0].x, s[1].x, s[2].x});
    const int maxY = std::max({s[0].y, s[1].y, s[2].y});
    const bool wide = maxX > std::min({s[0].x, s[1].x, s[2].x});
    const bool tall = maxY > std::min({s[0].y, s[1].y, s[2].y});
    for (Point& texel : s) {
        texel.x -= wide && texel.x == maxX ? 1 : 0;
        texel.y -= tall && texel.y == maxY ? 1 : 0;
    }
}

// n / divisor rounded down, for a divisor above 0.
std::int64_t floorDivide(std::int64_t n, std::int64_t divisor) {
    const std::int64_t quotient = n / divisor;
    return quotient * divisor > n ? quotient - 1 : quotient;
}

// Narrows [first, end) to the x for which weight + x * step >= 0: the pixels of a row on the
// inner side of one edge.
void keepInside(std::int64_t weight, std::int64_t step, int& first, int& end) {
    if (step > 0) {
        first = static_cast<int>(std::max<std::int64_t>(first, -floorDivide(weight, step)));
    } else if (step < 0) {
        end = static_cast<int>(std::min<std::int64_t>(end, floorDivide(weight, -step) + 1));
    } else if (weight < 0) {
        end = first;
    }
}

// n / divisor rounded down, for n moving by a fixed step: a quotient and a remainder carried
// along, so no step divides. Rounded down is SDL's truncation wherever n is not negative, which
// it is not inside a triangle.
class SteppedQuotient {
public:
    SteppedQuotient(std::int64_t n, std::int64_t step, std::int64_t divisor)
        : m_divisor(divisor),
          m_quotient(floorDivide(n, divisor)),
          m_remainder(n - m_quotient * divisor),
          m_quotientStep(floorDivide(step, divisor)),
          m_remainderStep(step - m_quotientStep * divisor) {}

    std::ptrdiff_t quotient() const { return static_cast<std::ptrdiff_t>(m_quotient); }
    void step() {
        m_quotient += m_quotientStep;
        m_remainder += m_remainderStep;
        if (m_remainder >= m_divisor) {
            m_remainder -= m_divisor;
            ++m_quotient;
        }
    }

private:
    std::int64_t m_divisor;
    std::int64_t m_quotient;
    std::int64_t m_remainder;
    std::int64_t m_quotientStep;
    std::int64_t m_remainderStep;
};

struct Triangle {
    std::array<Point, 3> d;
    std::array<Point, 3> s;
};

// SDL's corners, the texels stepped back as it does; none for one we leave to SDL.
std::optional<Triangle> triangleOf(const Triangle3& corners, const PixelRows& picture) {
    Triangle triangle;
    for (std::size_t i = 0; i < 3; ++i) {
        const TriangleCorner& corner = corners[i];
        if (std::abs(corner.x) > kFarthestCorner || std::abs(corner.y) > kFarthestCorner) {
            return std::nullopt;
        }
        triangle.d[i] = {corner.x, corner.y};
        triangle.s[i] = {corner.texelX, corner.texelY};
    }
    keepTexelsInside(triangle.s);
    for (const Point& texel : triangle.s) {
        if (texel.x < 0 || texel.y < 0 || texel.x >= picture.width || texel.y >= picture.height) {
            return std::nullopt;
        }
    }
    return triangle;
}

void blendTriangle(const PixelRows& picture, const Triangle& triangle, PixelRows& frame,
                   const PixelRect& clip, const Modulation& modulation) {
    const std::array<Point, 3>& d = triangle.d;
    const std::array<Point, 3>& s = triangle.s;
    int area = cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) {
        return;
    }
    const PixelRect drawn =
        intersection(intersection(boundsOf(d), {0, 0, frame.width, frame.height}), clip);

    const bool clockwise = area > 0;
    area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    // The weights' steps a pixel right and a pixel down, in half pixels.
    const int stepRight0 = sign * (d[1].y - d[2].y) * 2;
    const int stepRight1 = sign * (d[2].y - d[0].y) * 2;
    const int stepRight2 = sign * (d[0].y - d[1].y) * 2;
    const int stepDown0 = sign * (d[2].x - d[1].x) * 2;
    const int stepDown1 = sign * (d[0].x - d[2].x) * 2;
    const int stepDown2 = sign * (d[1].x - d[0].x) * 2;
    // From the centre of the first pixel.
    const int centreX = drawn.x * 2 + 1;
    const int centreY = drawn.y * 2 + 1;
    int row0 = sign * cross(d[1], d[2], centreX, centreY);
    int row1 = sign * cross(d[2], d[0], centreX, centreY);
    int row2 = sign * cross(d[0], d[1], centreX, centreY);
    const int bias0 = isTopLeft(d[1], d[2], clockwise) ? 0 : -1;
    const int bias1 = isTopLeft(d[2], d[0], clockwise) ? 0 : -1;
    const int bias2 = isTopLeft(d[0], d[1], clockwise) ? 0 : -1;
    const std::int64_t s20x = s[0].x - s[2].x;
    const std::int64_t s21x = s[1].x - s[2].x;
    const std::int64_t s20y = s[0].y - s[2].y;
    const std::int64_t s21y = s[1].y - s[2].y;
    // SDL makes these in ints, wrapping as they may.
    const auto s2AreaX = static_cast<std::int32_t>(static_cast<std::int64_t>(s[2].x) * area);
    const auto s2AreaY = static_cast<std::int32_t>(static_cast<std::int64_t>(s[2].y) * area);

    for (int y = 0; y < drawn.height; ++y) {
        // The row's pixels inside all three edges, found at once rather than tested one by one.
        int first = 0;
        int end = drawn.width;
        keepInside(row0 + bias0, stepRight0, first, end);
        keepInside(row1 + bias1, stepRight1, first, end);
        keepInside(row2 + bias2, stepRight2, first, end);
        if (first < end) {
            const std::int64_t w0 = row0 + static_cast<std::int64_t>(first) * stepRight0;
            const std::int64_t w1 = row1 + static_cast<std::int64_t>(first) * stepRight1;
            // The texel's coordinates, SDL's quotients, stepped along the row instead of divided.
            SteppedQuotient texelX(w0 * s20x + w1 * s21x + s2AreaX,
                                   stepRight0 * s20x + stepRight1 * s21x, area);
            SteppedQuotient texelY(w0 * s20y + w1 * s21y + s2AreaY,
                                   stepRight0 * s20y + stepRight1 * s21y, area);
            std::uint32_t* out =
                frame.pixels + static_cast<std::ptrdiff_t>(drawn.y + y) * frame.pitch + drawn.x;
            thread_local std::vector<std::uint32_t> texels;
            texels.resize(static_cast<std::size_t>(end - first));
            for (std::uint32_t& texel : texels) {
                texel = picture.pixels[texelY.quotient() * picture.pitch + texelX.quotient()];
                texelX.step();
                texelY.step();
            }
            blendThroughGenericBlitter(texels.data(), out + first, end - first, modulation);
        }
        row0 += stepDown0;
        row1 += stepDown1;
        row2 += stepDown2;
    }
}

}  // namespace

bool blendTriangles(const PixelRows& picture, std::span<const Triangle3> triangles,
                    PixelRows& frame, const PixelRect& clip, const Modulation& modulation) {
    const auto refused = [&](const Triangle3& corners) {
        return !triangleOf(corners, picture).has_value();
    };
    if (std::any_of(triangles.begin(), triangles.end(), refused)) {
        return false;
    }
    for (const Triangle3& corners : triangles) {
        blendTriangle(picture, *triangleOf(corners, picture), frame, clip, modulation);
    }
    return true;
}

}  // namespace zarvolt::engine
