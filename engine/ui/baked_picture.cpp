#include "engine/ui/baked_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include <glm/common.hpp>

#include "engine/render/render_device.h"

namespace zarvolt::engine {
namespace {

// Sizes closer than this are the same size.
constexpr float kSizeTolerance = 0.01f;

// Each channel's value under the tint's channel, rounded: (value x tint + 127) / 255 worked out
// once a picture rather than once a pixel. None for white, under which every value stays itself.
using TintTable = std::array<std::array<std::uint8_t, 256>, 4>;
std::optional<TintTable> tintTableOf(const std::array<std::uint8_t, 4>& tint) {
    if (tint == std::array<std::uint8_t, 4>{255, 255, 255, 255}) {
        return std::nullopt;
    }
    TintTable table{};
    for (std::size_t c = 0; c < 4; ++c) {
        for (int value = 0; value < 256; ++value) {
            table[c][value] = static_cast<std::uint8_t>((value * tint[c] + 127) / 255);
        }
    }
    return table;
}

// Source columns that follow on one from the other: a row of them is one copy.
bool isOneRun(std::span<const int> columns) {
    for (std::size_t i = 1; i < columns.size(); ++i) {
        if (columns[i] != columns[0] + static_cast<int>(i)) {
            return false;
        }
    }
    return !columns.empty();
}

// The pixels whose centres lie in [from, to), the way a renderer covers a rectangle.
std::pair<int, int> coveredPixels(float from, float to) {
    return {static_cast<int>(std::ceil(from - 0.5f)), static_cast<int>(std::ceil(to - 0.5f))};
}

}  // namespace

bool isScaled(const TexturedQuad& quad) {
    return std::abs(quad.source.width - quad.destination.width) > kSizeTolerance ||
           std::abs(quad.source.height - quad.destination.height) > kSizeTolerance;
}

const Texture& BakedPicture::bake(RenderDevice& device, const Texture& source,
                                  std::span<const TexturedQuad> quads, Color tint, RectF& placed) {
    glm::vec2 low{std::numeric_limits<float>::max()};
    glm::vec2 high{std::numeric_limits<float>::lowest()};
    for (const TexturedQuad& quad : quads) {
        low = glm::min(low, glm::vec2{quad.destination.x, quad.destination.y});
        high = glm::max(high, glm::vec2{quad.destination.xMax(), quad.destination.yMax()});
    }
    // What lies off the output is never seen: a picture zoomed past the screen's edges is made
    // only as large as the screen.
    const glm::vec2 output = device.outputSize();
    const glm::vec2 origin = glm::clamp(glm::floor(low), glm::vec2{0}, output);
    const glm::ivec2 size =
        glm::ivec2(glm::max(glm::ceil(glm::min(high, output) - origin), glm::vec2{0}));
    placed = {origin.x, origin.y, static_cast<float>(size.x), static_cast<float>(size.y)};

    m_candidate.clear();
    for (const TexturedQuad& quad : quads) {
        const RectF& d = quad.destination;
        m_candidate.push_back({quad.source, {d.x - origin.x, d.y - origin.y, d.width, d.height}});
    }
    const bool same = source.id() == m_sourceId && source.version() == m_sourceVersion &&
                      tint == m_tint && m_candidate == m_quads &&
                      size == glm::ivec2(m_picture.width(), m_picture.height()) &&
                      // Made and not yet uploaded counts too, since a window measures a frame
                      // before it draws it, and measuring uploads nothing; and a picture with no
                      // pixels (off the screen) has nothing to hold.
                      (m_picture.holdsPicture() || size.x == 0 || size.y == 0);
    if (!same) {
        std::swap(m_quads, m_candidate);
        m_sourceId = source.id();
        m_sourceVersion = source.version();
        m_tint = tint;
        composite(device, source, size);
        source.notePixelsUsedBy(device);
    }
    return m_picture;
}

void BakedPicture::letGo() {
    if (!m_picture.holdsPicture() && m_sourceId == 0) {
        return;
    }
    m_picture = Texture();
    m_picture.keepOnlyUploaded();
    m_sourceId = 0;
    m_quads.clear();
}

void BakedPicture::composite(const RenderDevice& device, const Texture& source, glm::ivec2 size) {
    const platform::PixelImage& from = source.pixels();
    const auto paintInto = [&](std::span<std::uint8_t> rgba) { paint(from, size.x, rgba); };
    // A fade makes the picture again every frame: into its upload when it can be, so the source,
    // the composite and the upload are not all held at once.
    if (m_picture.repaintUpload(device, size.x, size.y, paintInto)) {
        return;
    }
    platform::PixelImage image{std::max(size.x, 0), std::max(size.y, 0), {}};
    image.rgba.resize(image.byteSize());
    paintInto(image.rgba);
    m_picture.setPixels(std::move(image));
    m_picture.apply();
}

void BakedPicture::paint(const platform::PixelImage& from, int width,
                         std::span<std::uint8_t> rgba) {
    std::fill(rgba.begin(), rgba.end(), 0);
    const int height =
        width > 0 ? static_cast<int>(rgba.size() / 4 / static_cast<std::size_t>(width)) : 0;
    const std::optional<TintTable> tint = tintTableOf(m_tint.toRgba8());
    for (const TexturedQuad& quad : m_quads) {
        const RectF& s = quad.source;
        const RectF& d = quad.destination;
        if (s.empty() || d.empty() || from.empty() || rgba.empty()) {
            continue;
        }
        const auto [x0, x1] = coveredPixels(d.x, d.xMax());
        const auto [y0, y1] = coveredPixels(d.y, d.yMax());
        const int firstX = std::max(x0, 0);
        const int lastX = std::min(x1, width);
        // The source column of each destination column, nearest texel as the renderer samples.
        m_columns.clear();
        for (int x = firstX; x < lastX; ++x) {
            const float texel = s.x + (x + 0.5f - d.x) * s.width / d.width;
            m_columns.push_back(std::clamp(static_cast<int>(texel), 0, from.width - 1));
        }
        const bool wholeRun = isOneRun(m_columns);
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y) {
            const float texel = s.y + (y + 0.5f - d.y) * s.height / d.height;
            const int row = std::clamp(static_cast<int>(texel), 0, from.height - 1);
            const std::uint8_t* sourceRow =
                &from.rgba[static_cast<std::size_t>(row) * from.width * 4];
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * width + firstX) * 4];
            if (!tint && wholeRun) {
                std::memcpy(out, sourceRow + m_columns.front() * 4, m_columns.size() * 4);
            } else if (!tint) {
                for (const int column : m_columns) {
                    std::memcpy(out, sourceRow + column * 4, 4);
                    out += 4;
                }
            } else {
                for (const int column : m_columns) {
                    const std::uint8_t* in = sourceRow + column * 4;
                    for (std::size_t c = 0; c < 4; ++c) {
                        out[c] = (*tint)[c][in[c]];
                    }
                    out += 4;
                }
            }
        }
    }
}

}  // namespace zarvolt::engine
