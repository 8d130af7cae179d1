#include "engine/render/software_blend.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zarvolt::engine {
namespace {

constexpr std::uint32_t kAlphaMask = 0xff000000u;
// SDL refuses to stretch anything longer.
constexpr int kLongestStretch = 65535;

std::uint32_t byChannelPixelAlphaBlend(std::uint32_t source, std::uint32_t frame,
                                       std::uint32_t alpha) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = (source >> shift) & 0xff;
        const std::uint32_t d = (frame >> shift) & 0xff;
        const std::uint32_t factor = shift == 24 ? 255 : alpha;
        out |= (((s * factor) >> 8) + ((d * (255 - alpha)) >> 8)) << shift;
    }
    return out;
}

// The differences wrap around in 32 bits as SDL's do: that is where its rounding parts from the
// other one's.
std::uint32_t pairedPixelAlphaBlend(std::uint32_t source, std::uint32_t frame,
                                    std::uint32_t alpha) {
    const auto towards = [&](std::uint32_t mask) {
        const std::uint32_t d = frame & mask;
        return (d + (((source & mask) - d) * alpha >> 8)) & mask;
    };
    const std::uint32_t frameAlpha = frame >> 24;
    return towards(0x00ff00ffu) | towards(0x0000ff00u) |
           (alpha + (frameAlpha * (255 - alpha) >> 8)) << 24;
}

// Either per-pixel-alpha blitter: transparent pixels leave the frame, opaque ones replace it, and
// those between are rounded as PixelAlphaRounding says.
template <std::uint32_t (*blendBetween)(std::uint32_t, std::uint32_t, std::uint32_t)>
std::uint32_t pixelAlphaBlend(std::uint32_t source, std::uint32_t frame) {
    const std::uint32_t alpha = source >> 24;
    if (alpha == 0) {
        return frame;
    }
    if (alpha == 255) {
        return source;
    }
    return blendBetween(source, frame, alpha);
}

// The generic blitter: every channel is first multiplied by the modulation's, the colours then by
// the alpha so made, and every channel becomes source + frame x (255 - alpha) / 255, each division
// rounding down.
std::uint32_t genericBlend(std::uint32_t source, std::uint32_t frame, std::uint32_t modulation) {
    const auto channel = [](std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xff; };
    const std::uint32_t alpha = channel(source, 24) * channel(modulation, 24) / 255;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = channel(source, shift) * channel(modulation, shift) / 255;
        const std::uint32_t factor = shift == 24 ? 255 : alpha;
        out |= (s * factor / 255 + (255 - alpha) * channel(frame, shift) / 255) << shift;
    }
    return out;
}

#if defined(__SSE2__)

[[gnu::always_inline]] inline __m128i select(__m128i mask, __m128i whereSet, __m128i elsewhere) {
    return _mm_or_si128(_mm_and_si128(mask, whereSet), _mm_andnot_si128(mask, elsewhere));
}

// What each channel of two pixels (16 bits a channel) is multiplied by: alpha for the source's
// colours and 255 for its alpha, 255 - alpha for the frame's.
struct Factors {
    __m128i source;
    __m128i frame;
};

[[gnu::always_inline]] inline Factors factorsOf(__m128i source) {
    const __m128i alphaLanes = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3)),
                                              _MM_SHUFFLE(3, 3, 3, 3));
    return {_mm_or_si128(alpha, alphaLanes), _mm_xor_si128(alpha, _mm_set1_epi16(0xff))};
}

[[gnu::always_inline]] inline __m128i pixelAlphaBlendTwo(__m128i source, __m128i frame,
                                                         __m128i /*modulation*/) {
    const Factors factors = factorsOf(source);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(source, factors.source), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(frame, factors.frame), 8));
}

// x / 255 rounded down, exact for every x up to 255 x 255.
[[gnu::always_inline]] inline __m128i divideBy255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)),
                          8);
}

// Of a source already modulated, or unmodulated.
[[gnu::always_inline]] inline __m128i genericBlendModulatedTwo(__m128i modulated, __m128i frame) {
    const Factors factors = factorsOf(modulated);
    return _mm_add_epi16(divideBy255(_mm_mullo_epi16(modulated, factors.source)),
                         divideBy255(_mm_mullo_epi16(frame, factors.frame)));
}

[[gnu::always_inline]] inline __m128i unmodulatedGenericBlendTwo(__m128i source, __m128i frame,
                                                                 __m128i /*modulation*/) {
    return genericBlendModulatedTwo(source, frame);
}

[[gnu::always_inline]] inline __m128i genericBlendTwo(__m128i source, __m128i frame,
                                                      __m128i modulation) {
    const __m128i modulated = divideBy255(_mm_mullo_epi16(source, modulation));
    return genericBlendModulatedTwo(modulated, frame);
}

using BlendTwo = __m128i (*)(__m128i, __m128i, __m128i);

template <BlendTwo blendTwo>
[[gnu::always_inline]] inline __m128i blendFour(__m128i source, __m128i frame, __m128i modulation) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(
        blendTwo(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(frame, zero), modulation),
        blendTwo(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(frame, zero), modulation));
}

// Pixels of alpha 0 leave the frame as it is in both arithmetics, and opaque ones unmodulated
// replace it: runs of four of either, common in pictures, skip the arithmetic. The per-pixel-alpha
// blitter treats those two apart from its arithmetic for single pixels too.
template <BlendTwo blendTwo, bool endsApart>
[[gnu::always_inline]] inline void blendFourOver(__m128i source, std::uint32_t* frame,
                                                 __m128i modulation, bool unmodulated) {
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(kAlphaMask));
    const __m128i alpha = _mm_and_si128(source, alphaMask);
    const __m128i transparent = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
    if (_mm_movemask_epi8(transparent) == 0xffff) {
        return;
    }
    auto* out = reinterpret_cast<__m128i*>(frame);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaMask);
    if (unmodulated && _mm_movemask_epi8(opaque) == 0xffff) {
        _mm_storeu_si128(out, source);
        return;
    }
    const __m128i d = _mm_loadu_si128(out);
    const __m128i blended = blendFour<blendTwo>(source, d, modulation);
    if constexpr (endsApart) {
        _mm_storeu_si128(out, select(transparent, d, select(opaque, source, blended)));
    } else {
        _mm_storeu_si128(out, blended);
    }
}

void copyFour(__m128i source, std::uint32_t* frame, __m128i /*modulation*/, bool /*unmodulated*/) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(frame), source);
}

// Texels stepped through one at a time, as a stretch by less than twice mostly steps, are loaded
// at once.
[[gnu::always_inline]] inline __m128i gatherFour(const std::uint32_t* sourceRow,
                                                 const int* columns) {
    if (columns[3] == columns[0] + 3) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(sourceRow + columns[0]));
    }
    return _mm_set_epi32(
        static_cast<int>(sourceRow[columns[3]]), static_cast<int>(sourceRow[columns[2]]),
        static_cast<int>(sourceRow[columns[1]]), static_cast<int>(sourceRow[columns[0]]));
}

#endif

// One of SDL's ways of putting a source pixel onto the frame.
enum class Arithmetic { PixelAlphaByChannel, PixelAlphaPaired, Generic, Copy };

std::uint32_t combine(Arithmetic arithmetic, std::uint32_t source, std::uint32_t frame,
                      std::uint32_t modulation) {
    switch (arithmetic) {
        case Arithmetic::PixelAlphaByChannel:
            return pixelAlphaBlend<byChannelPixelAlphaBlend>(source, frame);
        case Arithmetic::PixelAlphaPaired:
            return pixelAlphaBlend<pairedPixelAlphaBlend>(source, frame);
        case Arithmetic::Generic:
            return genericBlend(source, frame, modulation);
        case Arithmetic::Copy:
            break;
    }
    return source;
}

// `count` pixels of a frame row from a source row: in order from `source`, or through `columns`.
struct RowSource {
    const std::uint32_t* source;
    const int* columns;
};

#if defined(__SSE2__)
template <void (*four)(__m128i, std::uint32_t*, __m128i, bool)>
int combineFours(RowSource row, std::uint32_t* frame, int count, __m128i modulation,
                 bool unmodulated) {
    int at = 0;
    for (; at + 4 <= count; at += 4) {
        const __m128i source =
            row.columns == nullptr
                ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.source + at))
                : gatherFour(row.source, row.columns + at);
        four(source, frame + at, modulation, unmodulated);
    }
    return at;
}
#endif

void combineRow(Arithmetic arithmetic, RowSource row, std::uint32_t* frame, int count,
                std::uint32_t modulation) {
    int at = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(modulation)), zero);
    const bool unmodulated = modulation == 0xffffffffu;
    switch (arithmetic) {
        case Arithmetic::PixelAlphaByChannel:
            at = combineFours<blendFourOver<pixelAlphaBlendTwo, true>>(row, frame, count, wide,
                                                                       unmodulated);
            break;
        case Arithmetic::PixelAlphaPaired:
            // One pixel at a time below: SDL rounds so where it has no MMX blitter, never on
            // x86-64.
            break;
        case Arithmetic::Generic:
            at = unmodulated ? combineFours<blendFourOver<unmodulatedGenericBlendTwo, false>>(
                                   row, frame, count, wide, unmodulated)
                             : combineFours<blendFourOver<genericBlendTwo, false>>(
                                   row, frame, count, wide, unmodulated);
            break;
        case Arithmetic::Copy:
            at = combineFours<copyFour>(row, frame, count, wide, unmodulated);
            break;
    }
#endif
    for (; at < count; ++at) {
        const std::uint32_t source =
            row.columns == nullptr ? row.source[at] : row.source[row.columns[at]];
        frame[at] = combine(arithmetic, source, frame[at], modulation);
    }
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

void combineUnscaled(Arithmetic arithmetic, const PixelRows& picture, const PixelRect& from,
                     PixelRows& frame, const PixelRect& drawn, const PixelRect& to,
                     std::uint32_t modulation) {
    for (int y = drawn.y; y < drawn.y + drawn.height; ++y) {
        const std::uint32_t* source = pixelAt(picture, from.x + drawn.x - to.x, from.y + y - to.y);
        std::uint32_t* out = pixelAt(frame, drawn.x, y);
        if (arithmetic == Arithmetic::Copy) {
            std::memcpy(out, source, static_cast<std::size_t>(drawn.width) * 4);
        } else {
            combineRow(arithmetic, {source, nullptr}, out, drawn.width, modulation);
        }
    }
}

// Frame pixels [at, at + length) take consecutive texels from `column` on.
struct TexelRun {
    int at;
    int column;
    int length;
};

void runsOf(const std::vector<int>& columns, std::vector<TexelRun>& runs) {
    runs.clear();
    for (std::size_t at = 0; at < columns.size(); ++at) {
        const int column = columns[at];
        if (!runs.empty() && runs.back().column + runs.back().length == column &&
            runs.back().at + runs.back().length == static_cast<int>(at)) {
            ++runs.back().length;
        } else {
            runs.push_back({static_cast<int>(at), column, 1});
        }
    }
}

void combineStretched(Arithmetic arithmetic, const PixelRows& picture, const PixelRect& from,
                      PixelRows& frame, const PixelRect& drawn, const PixelRect& to,
                      std::uint32_t modulation) {
    thread_local std::vector<int> columns;
    thread_local std::vector<int> rows;
    thread_local std::vector<TexelRun> runs;
    nearestTexels(from.width, to.width, drawn.x - to.x, drawn.width, columns);
    nearestTexels(from.height, to.height, drawn.y - to.y, drawn.height, rows);
    for (int& column : columns) {
        column += from.x;
    }
    // Stretched a little, as the picture's shake stretches everything, a row is long runs of
    // consecutive texels, each drawn as a row at the picture's own size would be.
    runsOf(columns, runs);
    constexpr std::size_t kShortestMeanRun = 8;
    const bool inRuns = runs.size() * kShortestMeanRun <= columns.size();
    for (int y = 0; y < drawn.height; ++y) {
        const int row = from.y + rows[static_cast<std::size_t>(y)];
        std::uint32_t* out = pixelAt(frame, drawn.x, drawn.y + y);
        if (arithmetic == Arithmetic::Copy && y > 0 && row == from.y + rows[y - 1]) {
            // A texel row stretched over several frame rows: they are the same pixels.
            std::memcpy(out, out - frame.pitch, static_cast<std::size_t>(drawn.width) * 4);
            continue;
        }
        const std::uint32_t* sourceRow = pixelAt(picture, 0, row);
        if (!inRuns) {
            combineRow(arithmetic, {sourceRow, columns.data()}, out, drawn.width, modulation);
            continue;
        }
        for (const TexelRun& run : runs) {
            if (arithmetic == Arithmetic::Copy) {
                std::memcpy(out + run.at, sourceRow + run.column,
                            static_cast<std::size_t>(run.length) * 4);
            } else {
                combineRow(arithmetic, {sourceRow + run.column, nullptr}, out + run.at, run.length,
                           modulation);
            }
        }
    }
}

bool isUnmodulated(const Modulation& modulation) {
    return modulation.r == 255 && modulation.g == 255 && modulation.b == 255 && modulation.a == 255;
}

std::uint32_t packed(const Modulation& modulation) {
    return static_cast<std::uint32_t>(modulation.a) << 24 |
           static_cast<std::uint32_t>(modulation.b) << 16 |
           static_cast<std::uint32_t>(modulation.g) << 8 | modulation.r;
}

}  // namespace

void blendThroughGenericBlitter(const std::uint32_t* source, std::uint32_t* frame, int count,
                                const Modulation& modulation) {
    combineRow(Arithmetic::Generic, {source, nullptr}, frame, count, packed(modulation));
}

bool drawPicture(const PixelRows& picture, const PixelRect& from, PixelRows& frame,
                 const PixelRect& to, const PixelRect& clip, const PictureDraw& how) {
    if (from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0) {
        return true;
    }
    if (!contains({0, 0, picture.width, picture.height}, from)) {
        return false;
    }
    if (!how.blend && !isUnmodulated(how.modulation)) {
        return false;
    }
    const bool stretched = from.width != to.width || from.height != to.height;
    if (stretched && std::max({from.width, from.height, to.width, to.height}) > kLongestStretch) {
        return false;
    }
    // Stretched within the frame, SDL clips in floating point first, which we leave to it.
    const bool crossesFrameEdges = !contains({0, 0, frame.width, frame.height}, to);
    if (stretched && !crossesFrameEdges && !contains(clip, to)) {
        return false;
    }
    // Modulated, SDL blends through its generic blitter; unmodulated, a copy at its own size and a
    // picture crossing the frame's edges (stretched alone first) go through its per-pixel-alpha
    // one.
    Arithmetic arithmetic = Arithmetic::Copy;
    if (how.blend) {
        const bool pixelAlpha = isUnmodulated(how.modulation) && (!stretched || crossesFrameEdges);
        if (!pixelAlpha) {
            arithmetic = Arithmetic::Generic;
        } else if (!how.pixelAlpha) {
            return false;
        } else {
            arithmetic = *how.pixelAlpha == PixelAlphaRounding::ByChannel
                             ? Arithmetic::PixelAlphaByChannel
                             : Arithmetic::PixelAlphaPaired;
        }
    }
    const PixelRect drawn = intersection(to, clip);
    if (drawn.width == 0 || drawn.height == 0) {
        return true;
    }
    if (stretched) {
        combineStretched(arithmetic, picture, from, frame, drawn, to, packed(how.modulation));
    } else {
        combineUnscaled(arithmetic, picture, from, frame, drawn, to, packed(how.modulation));
    }
    return true;
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace zarvolt::engine
