#include "engine/render/software_blend.h"

#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zarvolt::engine {
namespace {

constexpr std::uint32_t kAlphaMask = 0xff000000u;
// SDL refuses to stretch anything longer.
constexpr int kLongestStretch = 65535;

// The per-pixel-alpha blitter: transparent pixels leave the frame, opaque ones replace it, and
// between, a colour channel becomes (source x alpha >> 8) + (frame x (255 - alpha) >> 8) and the
// alpha channel (source alpha x 255 >> 8) + (frame alpha x (255 - alpha) >> 8).
std::uint32_t pixelAlphaBlend(std::uint32_t source, std::uint32_t frame) {
    const std::uint32_t alpha = source >> 24;
    if (alpha == 0) {
        return frame;
    }
    if (alpha == 255) {
        return source;
    }
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = (source >> shift) & 0xff;
        const std::uint32_t d = (frame >> shift) & 0xff;
        const std::uint32_t factor = shift == 24 ? 255 : alpha;
        out |= (((s * factor) >> 8) + ((d * (255 - alpha)) >> 8)) << shift;
    }
    return out;
}

// The generic blitter: colours are first multiplied by alpha, then every channel becomes
// source + frame x (255 - alpha) / 255, each division rounding down.
std::uint32_t genericBlend(std::uint32_t source, std::uint32_t frame) {
    const std::uint32_t alpha = source >> 24;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = (source >> shift) & 0xff;
        const std::uint32_t d = (frame >> shift) & 0xff;
        const std::uint32_t factor = shift == 24 ? 255 : alpha;
        out |= (s * factor / 255 + (255 - alpha) * d / 255) << shift;
    }
    return out;
}

#if defined(__SSE2__)

__m128i select(__m128i mask, __m128i whereSet, __m128i elsewhere) {
    return _mm_or_si128(_mm_and_si128(mask, whereSet), _mm_andnot_si128(mask, elsewhere));
}

// Each pixel's alpha in all four of its 16-bit lanes.
__m128i spreadAlpha(__m128i pixels16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
}

// What each channel of two pixels (16 bits a channel) is multiplied by: alpha for the source's
// colours and 255 for its alpha, 255 - alpha for the frame's.
struct Factors {
    __m128i source;
    __m128i frame;
};

Factors factorsOf(__m128i source) {
    const __m128i alphaLanes = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
    const __m128i alpha = spreadAlpha(source);
    return {_mm_or_si128(alpha, alphaLanes), _mm_xor_si128(alpha, _mm_set1_epi16(0xff))};
}

__m128i pixelAlphaBlendTwo(__m128i source, __m128i frame) {
    const Factors factors = factorsOf(source);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(source, factors.source), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(frame, factors.frame), 8));
}

// x / 255 rounded down, exact for every x up to 255 x 255.
__m128i divideBy255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)),
                          8);
}

__m128i genericBlendTwo(__m128i source, __m128i frame) {
    const Factors factors = factorsOf(source);
    return _mm_add_epi16(divideBy255(_mm_mullo_epi16(source, factors.source)),
                         divideBy255(_mm_mullo_epi16(frame, factors.frame)));
}

template <__m128i (*BlendTwo)(__m128i, __m128i)>
__m128i blendFour(__m128i source, __m128i frame) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(
        BlendTwo(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(frame, zero)),
        BlendTwo(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(frame, zero)));
}

#endif

#if defined(__SSE2__)

__m128i gatherFour(const std::uint32_t* sourceRow, const int* columns) {
    return _mm_set_epi32(
        static_cast<int>(sourceRow[columns[3]]), static_cast<int>(sourceRow[columns[2]]),
        static_cast<int>(sourceRow[columns[1]]), static_cast<int>(sourceRow[columns[0]]));
}

// Runs of transparent or opaque pixels, common in pictures, skip the arithmetic.
void pixelAlphaBlendFour(__m128i source, std::uint32_t* frame) {
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(kAlphaMask));
    const __m128i alpha = _mm_and_si128(source, alphaMask);
    const __m128i transparent = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
    if (_mm_movemask_epi8(transparent) == 0xffff) {
        return;
    }
    auto* out = reinterpret_cast<__m128i*>(frame);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaMask);
    if (_mm_movemask_epi8(opaque) == 0xffff) {
        _mm_storeu_si128(out, source);
        return;
    }
    const __m128i d = _mm_loadu_si128(out);
    const __m128i blended = blendFour<pixelAlphaBlendTwo>(source, d);
    _mm_storeu_si128(out, select(transparent, d, select(opaque, source, blended)));
}

#endif

void pixelAlphaBlendRow(const std::uint32_t* source, std::uint32_t* frame, int count) {
    int at = 0;
#if defined(__SSE2__)
    for (; at + 4 <= count; at += 4) {
        pixelAlphaBlendFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + at)),
                            frame + at);
    }
#endif
    for (; at < count; ++at) {
        frame[at] = pixelAlphaBlend(source[at], frame[at]);
    }
}

// Texels gathered by `columns` from one source row.
void pixelAlphaBlendGathered(const std::uint32_t* sourceRow, const int* columns,
                             std::uint32_t* frame, int count) {
    int at = 0;
#if defined(__SSE2__)
    for (; at + 4 <= count; at += 4) {
        pixelAlphaBlendFour(gatherFour(sourceRow, columns + at), frame + at);
    }
#endif
    for (; at < count; ++at) {
        frame[at] = pixelAlphaBlend(sourceRow[columns[at]], frame[at]);
    }
}

void genericBlendGathered(const std::uint32_t* sourceRow, const int* columns, std::uint32_t* frame,
                          int count) {
    int at = 0;
#if defined(__SSE2__)
    for (; at + 4 <= count; at += 4) {
        auto* out = reinterpret_cast<__m128i*>(frame + at);
        _mm_storeu_si128(out, blendFour<genericBlendTwo>(gatherFour(sourceRow, columns + at),
                                                         _mm_loadu_si128(out)));
    }
#endif
    for (; at < count; ++at) {
        frame[at] = genericBlend(sourceRow[columns[at]], frame[at]);
    }
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

bool contains(const PixelRect& outer, const PixelRect& inner) {
    return intersection(outer, inner) == inner;
}

// SDL stretches by nearest texels stepped in 16.16 fixed point from half a step in: the texel of
// each of `count` pixels, from `first` of them on.
void nearestTexels(int sourceLength, int length, int first, int count, std::vector<int>& out) {
    const std::uint32_t step = static_cast<std::uint32_t>((sourceLength << 16) / length);
    out.resize(static_cast<std::size_t>(count));
    for (int at = 0; at < count; ++at) {
        const std::uint32_t position = step / 2 + step * static_cast<std::uint32_t>(first + at);
        out[static_cast<std::size_t>(at)] = static_cast<int>(position >> 16);
    }
}

std::uint32_t* pixelAt(PixelRows& rows, int x, int y) {
    return rows.pixels + static_cast<std::ptrdiff_t>(y) * rows.pitch + x;
}

const std::uint32_t* pixelAt(const PixelRows& rows, int x, int y) {
    return rows.pixels + static_cast<std::ptrdiff_t>(y) * rows.pitch + x;
}

void blendUnscaled(const PixelRows& picture, const PixelRect& from, PixelRows& frame,
                   const PixelRect& to, const PixelRect& clip) {
    const PixelRect drawn = intersection(to, clip);
    for (int y = drawn.y; y < drawn.y + drawn.height; ++y) {
        pixelAlphaBlendRow(pixelAt(picture, from.x + drawn.x - to.x, from.y + y - to.y),
                           pixelAt(frame, drawn.x, y), drawn.width);
    }
}

// A picture crossing the frame's edges is stretched alone first and then copied, as SDL does, so it
// blends the way a copy at its own size does.
void blendStretched(const PixelRows& picture, const PixelRect& from, PixelRows& frame,
                    const PixelRect& to, const PixelRect& clip, bool crossesFrameEdges) {
    const PixelRect drawn = intersection(to, clip);
    if (drawn.width == 0 || drawn.height == 0) {
        return;
    }
    thread_local std::vector<int> columns;
    thread_local std::vector<int> rows;
    nearestTexels(from.width, to.width, drawn.x - to.x, drawn.width, columns);
    nearestTexels(from.height, to.height, drawn.y - to.y, drawn.height, rows);
    for (int& column : columns) {
        column += from.x;
    }
    for (int y = 0; y < drawn.height; ++y) {
        const std::uint32_t* sourceRow = pixelAt(picture, 0, from.y + rows[static_cast<size_t>(y)]);
        std::uint32_t* out = pixelAt(frame, drawn.x, drawn.y + y);
        if (crossesFrameEdges) {
            pixelAlphaBlendGathered(sourceRow, columns.data(), out, drawn.width);
        } else {
            genericBlendGathered(sourceRow, columns.data(), out, drawn.width);
        }
    }
}

}  // namespace

bool blendPicture(const PixelRows& picture, const PixelRect& from, PixelRows& frame,
                  const PixelRect& to, const PixelRect& clip) {
    if (from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0) {
        return true;
    }
    if (!contains({0, 0, picture.width, picture.height}, from)) {
        return false;
    }
    if (from.width == to.width && from.height == to.height) {
        blendUnscaled(picture, from, frame, to, clip);
        return true;
    }
    if (std::max({from.width, from.height, to.width, to.height}) > kLongestStretch) {
        return false;
    }
    const bool crossesFrameEdges = !contains({0, 0, frame.width, frame.height}, to);
    if (!crossesFrameEdges && !contains(clip, to)) {
        return false;
    }
    blendStretched(picture, from, frame, to, clip, crossesFrameEdges);
    return true;
}

}  // namespace zarvolt::engine
