/*
 * Lays styled text out in a box and finds the largest font size that fits it. Spans are flattened
 * into one list of glyphs, each with its font; the glyphs are grouped into words, spaces and
 * newlines, these are broken into lines, and the lines are placed as runs, link rectangles and
 * bounds. The later steps refer to the text by index ranges into the glyph list, so that list must
 * be complete before they start. Fitting a size repeats the whole layout for each size it tries.
 */
#include "engine/render/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/text/font_fallback.h"
#include "engine/render/text/utf8.h"

namespace zarvolt::engine {
namespace {

// Characters that may not begin a line: closing punctuation, repeat and long vowel marks, small
// kana.
constexpr std::u32string_view kNoBreakBefore =
    U"!),.:;?]}%\u2019\u201d\u2026\u2025\u3001\u3002\uff0c\uff0e\uff1a\uff1b\uff01\uff1f\uff09"
    U"\u300d\u300f\u3011\u3009\u300b\u3015\u3017\u3019\u301b\u30fc\u30fb\u3005\u309d\u309e"
    U"\u30fd\u30fe\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u30a1\u30a3\u30a5"
    U"\u30a7\u30a9\u30c3\u30e3\u30e5\u30e7";
// Opening brackets and quotes, which may not end a line.
constexpr std::u32string_view kNoBreakAfter =
    U"([{\u2018\u201c\uff08\u300c\u300e\u3010\u3008\u300a\u3014\u3016\u3018\u301a";

// Chinese, Japanese and Korean ranges with fullwidth and halfwidth forms: a line may break beside
// them without a space.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// The no-break space U+00A0 is left out, so between Latin letters it stays inside the word.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// One code point, not a shaped glyph, with the index of its span and the font it is measured and
// drawn in.
struct Glyph {
    char32_t codePoint;
    int span;
    FontKey key;
};

enum class UnitKind { Word, Space, Newline };

// A half-open range of glyph indices. Two Word units in a row mark a place where the line may
// break without a space.
struct Unit {
    UnitKind kind;
    std::size_t begin;
    std::size_t end;
};

// A stretch of glyphs at an x on its line.
struct Piece {
    std::size_t begin;
    std::size_t end;
    float x;
    float width;
};

// The x of a piece counts from the line's own left edge; alignment is added only in place.
struct Line {
    std::vector<Piece> pieces;
    float width = 0.0f;
};

class Layouter {
public:
    Layouter(const StyledText& text, const TextLayoutSettings& settings,
             const TextMeasurer& measurer)
        : m_text(text), m_settings(settings), m_measurer(measurer) {}

    TextLayout run() {
        collectGlyphs();
        TextLayout layout;
        layout.linkIds = m_text.linkIds;
        // Text that is empty or holds only carriage returns gives no runs and leaves the bounds at
        // their default.
        if (m_glyphs.empty()) {
            return layout;
        }
        breakLines(units());
        place(layout);
        return layout;
    }

private:
    void collectGlyphs() {
        std::u32string codePoints;
        std::vector<int> spans;
        for (std::size_t s = 0; s < m_text.spans.size(); ++s) {
            for (char32_t c : decodeUtf8(m_text.spans[s].text)) {
                if (c != U'\r') {
                    codePoints.push_back(c);
                    spans.push_back(static_cast<int>(s));
                }
            }
        }
        // Fonts are chosen over all spans joined together, so a comma that opens a new span can
        // stay in the font of the text before it. Carriage returns are gone by now, so "\r\n"
        // counts as one newline.
        const std::vector<int> fonts = chooseFonts(codePoints, m_measurer);
        for (std::size_t i = 0; i < codePoints.size(); ++i) {
            const TextStyle& style = m_text.spans[spans[i]].style;
            const float size = style.size.value_or(m_settings.fontSize);
            // Fonts come in whole pixels: 12.5 becomes 13, and 0.3, which rounds to 0, is raised
            // to 1.
            const FontKey key{fonts[i], std::max(1, static_cast<int>(std::lround(size))),
                              style.bold, style.italic};
            m_glyphs.push_back({codePoints[i], spans[i], key});
        }
    }

    std::vector<Unit> units() const {
        std::vector<Unit> units;
        for (std::size_t i = 0; i < m_glyphs.size(); ++i) {
            const char32_t c = m_glyphs[i].codePoint;
            const UnitKind kind =
                c == U'\n' ? UnitKind::Newline : (isSpace(c) ? UnitKind::Space : UnitKind::Word);
            // Each newline is its own unit, so blank lines survive, while neighbouring spaces
            // merge. "Hi 你好," becomes "Hi", " ", "你" and "好,": the comma may not begin a line, so
            // it stays with the character before it.
            const bool extends =
                !units.empty() && units.back().kind == kind && kind != UnitKind::Newline &&
                (kind == UnitKind::Space || !mayBreakBetween(m_glyphs[i - 1].codePoint, c));
            if (extends) {
                units.back().end = i + 1;
            } else {
                units.push_back({kind, i, i + 1});
            }
        }
        return units;
    }

    // Measured run by run, with the same cuts that addRun's caller uses, so wrapping and drawing
    // work from the same kind of widths. Kerning across a run's edge is not counted.
    float width(std::size_t begin, std::size_t end) const {
        float total = 0.0f;
        forEachRun(begin, end, [&](std::size_t from, std::size_t to) {
            total += m_measurer.width(m_glyphs[from].key, utf8(from, to));
        });
        return total;
    }

    // Calls back for each stretch of one span and one font.
    template <typename Callback>
    void forEachRun(std::size_t begin, std::size_t end, Callback callback) const {
        std::size_t from = begin;
        for (std::size_t i = begin + 1; i <= end; ++i) {
            // The end test comes first, because a glyph at index end may not exist. An empty range
            // makes no call.
            if (i == end || m_glyphs[i].key != m_glyphs[from].key ||
                m_glyphs[i].span != m_glyphs[from].span) {
                callback(from, i);
                from = i;
            }
        }
    }

    std::string utf8(std::size_t begin, std::size_t end) const {
        std::string text;
        for (std::size_t i = begin; i < end; ++i) {
            appendUtf8(text, m_glyphs[i].codePoint);
        }
        return text;
    }

    // A box with no positive width turns wrapping off, leaving only the newlines to start lines.
    bool wraps() const { return m_settings.wrap && m_settings.size.x > 0.0f; }

    void breakLines(const std::vector<Unit>& units) {
        // There is one line from the start and one more for each newline, so text ending in a
        // newline has an empty last line.
        m_lines.emplace_back();
        bool wrapped = false;
        // A space after a word waits here until the next word is known. It is added only if that
        // word stays on the line; a wrap, a newline or the end of the text drops it, so it does
        // not shift aligned text.
        std::optional<Unit> pendingSpace;
        for (const Unit& unit : units) {
            Line& line = m_lines.back();
            if (unit.kind == UnitKind::Newline) {
                m_lines.emplace_back();
                wrapped = false;
                pendingSpace.reset();
            } else if (unit.kind == UnitKind::Space) {
                // Spaces at the start of a paragraph indent it; after a wrap they are dropped.
                if (line.pieces.empty() && !wrapped) {
                    append(line, unit.begin, unit.end);
                } else if (!line.pieces.empty()) {
                    pendingSpace = unit;
                }
            } else {
                const float wordWidth = width(unit.begin, unit.end);
                const float spaceWidth =
                    pendingSpace ? width(pendingSpace->begin, pendingSpace->end) : 0;
                // In a box 100 wide, a line of 60 with a space of 5 takes a word of 30 (95) but
                // wraps one of 40 (105). A line without pieces never wraps here, as that would
                // only leave it blank; placeWord cuts the word instead.
                if (wraps() && !line.pieces.empty() &&
                    line.width + spaceWidth + wordWidth > m_settings.size.x) {
                    m_lines.emplace_back();
                    wrapped = true;
                } else if (pendingSpace) {
                    append(line, pendingSpace->begin, pendingSpace->end);
                }
                pendingSpace.reset();
                placeWord(unit, wordWidth);
            }
        }
    }

    void append(Line& line, std::size_t begin, std::size_t end) {
        const float pieceWidth = width(begin, end);
        line.pieces.push_back({begin, end, line.width, pieceWidth});
        line.width += pieceWidth;
    }

    // A word wider than a whole line is cut between characters.
    void placeWord(const Unit& word, float wordWidth) {
        if (!wraps() || wordWidth <= m_settings.size.x || !m_lines.back().pieces.empty()) {
            append(m_lines.back(), word.begin, word.end);
            return;
        }
        std::size_t from = word.begin;
        float used = 0.0f;
        for (std::size_t i = word.begin; i < word.end; ++i) {
            const float advance = width(i, i + 1);
            // With a box of 100 and characters of 40, the third would reach 120, so the cut falls
            // after two. The test on used lets a character wider than the box stand alone instead
            // of leaving an empty piece.
            if (used > 0.0f && used + advance > m_settings.size.x) {
                append(m_lines.back(), from, i);
                m_lines.emplace_back();
                from = i;
                used = 0.0f;
            }
            used += advance;
        }
        append(m_lines.back(), from, word.end);
    }

    // A blank line takes the height of the first font at the settings' size. Otherwise each
    // measure is the largest found on the line, and the measures may come from different glyphs.
    FontMetrics lineMetrics(const Line& line) const {
        const FontKey base{0, std::max(1, static_cast<int>(std::lround(m_settings.fontSize))),
                           false, false};
        if (line.pieces.empty()) {
            return m_measurer.metrics(base);
        }
        FontMetrics largest;
        for (const Piece& piece : line.pieces) {
            for (std::size_t i = piece.begin; i < piece.end; ++i) {
                const FontMetrics metrics = m_measurer.metrics(m_glyphs[i].key);
                largest.ascent = std::max(largest.ascent, metrics.ascent);
                largest.descent = std::max(largest.descent, metrics.descent);
                largest.lineSkip = std::max(largest.lineSkip, metrics.lineSkip);
            }
        }
        return largest;
    }

    // The alignment's value counts through a grid three wide: its remainder by 3 is the column,
    // its quotient the row. A line of 120 in a box of 200 starts at 0, 40 or 80. A line wider than
    // the box gets a negative offset unless it is in column 0.
    float horizontalOffset(float lineWidth) const {
        const auto column = static_cast<int>(m_settings.alignment) % 3;
        return (m_settings.size.x - lineWidth) * static_cast<float>(column) / 2.0f;
    }

    float verticalOffset(float height) const {
        const auto row = static_cast<int>(m_settings.alignment) / 3;
        return (m_settings.size.y - height) * static_cast<float>(row) / 2.0f;
    }

    void place(TextLayout& layout) const {
        std::vector<FontMetrics> metrics;
        float height = 0.0f;
        // All heights are summed before anything is placed, since the top of the first line
        // depends on the total.
        for (const Line& line : m_lines) {
            metrics.push_back(lineMetrics(line));
            height += metrics.back().lineSkip * m_settings.lineSpacing;
        }
        float top = verticalOffset(height);
        float left = std::numeric_limits<float>::max();
        float widest = 0.0f;
        layout.bounds.y = top;
        layout.bounds.height = height;
        for (std::size_t l = 0; l < m_lines.size(); ++l) {
            const Line& line = m_lines[l];
            const float lineHeight = metrics[l].lineSkip * m_settings.lineSpacing;
            const float x = horizontalOffset(line.width);
            // Runs on a line share this baseline, and addRun subtracts each run's own ascent. With
            // ascents of 20 and 10 on a line at 0, the runs start at y 0 and 10.
            const float baseline = top + metrics[l].ascent;
            const std::size_t firstRun = layout.runs.size();
            for (const Piece& piece : line.pieces) {
                float pieceX = x + piece.x;
                forEachRun(piece.begin, piece.end, [&](std::size_t from, std::size_t to) {
                    const float runWidth = width(from, to);
                    addRun(layout, firstRun, from, to, {pieceX, baseline}, runWidth);
                    pieceX += runWidth;
                });
            }
            addLinkRects(layout, firstRun, top, lineHeight);
            left = std::min(left, x);
            widest = std::max(widest, line.width);
            top += lineHeight;
        }
        layout.bounds.x = left;
        layout.bounds.width = widest;
    }

    // Runs of one style that follow each other on a line are drawn as one.
    void addRun(TextLayout& layout, std::size_t firstOfLine, std::size_t from, std::size_t to,
                glm::vec2 origin, float runWidth) const {
        const Glyph& glyph = m_glyphs[from];
        const TextStyle& style = m_text.spans[glyph.span].style;
        const float y = origin.y - m_measurer.metrics(glyph.key).ascent;
        // Only runs of the current line are candidates, so a run never continues onto the next
        // line. The pieces for a word, a space and a word join here when font, colour, link and y
        // agree and their edges meet; the small tolerance absorbs float rounding.
        if (layout.runs.size() > firstOfLine) {
            PlacedRun& last = layout.runs.back();
            if (last.font == glyph.key && last.color == style.color && last.link == style.link &&
                last.position.y == y && std::abs(last.position.x + last.width - origin.x) < 0.01f) {
                last.text += utf8(from, to);
                last.width += runWidth;
                return;
            }
        }
        layout.runs.push_back(
            {utf8(from, to), glyph.key, style.color, style.link, {origin.x, y}, runWidth});
    }

    static void addLinkRects(TextLayout& layout, std::size_t firstRun, float top,
                             float lineHeight) {
        // The search covers only this line's rectangles, so a link that wraps gets one on each
        // line it touches, as tall as the line.
        const std::size_t firstRect = layout.linkRects.size();
        for (std::size_t r = firstRun; r < layout.runs.size(); ++r) {
            const PlacedRun& run = layout.runs[r];
            if (run.link < 0) {
                continue;
            }
            const auto same =
                std::find_if(layout.linkRects.begin() + firstRect, layout.linkRects.end(),
                             [&](const LinkRect& rect) { return rect.link == run.link; });
            if (same == layout.linkRects.end()) {
                layout.linkRects.push_back(
                    {run.link, {run.position.x, top, run.width, lineHeight}});
            } else {
                // The right edge is taken before x moves, since the width counts from x. Runs at
                // 10 to 40 and 50 to 70 give x 10 and width 60, so the gap between them belongs to
                // the link too.
                const float xMax = std::max(same->rect.xMax(), run.position.x + run.width);
                same->rect.x = std::min(same->rect.x, run.position.x);
                same->rect.width = xMax - same->rect.x;
            }
        }
    }

    // The inputs are held by reference and must outlive the layouter. Glyphs and lines pile up in
    // the members, so one object serves one run.
    const StyledText& m_text;
    const TextLayoutSettings& m_settings;
    const TextMeasurer& m_measurer;
    std::vector<Glyph> m_glyphs;
    std::vector<Line> m_lines;
};

}  // namespace

// The bans win over the break ranges: no break between "好" and "。", although both lie in those
// ranges. Two Latin letters never allow one.
bool mayBreakBetween(char32_t before, char32_t after) {
    if (kNoBreakBefore.find(after) != std::u32string_view::npos ||
        kNoBreakAfter.find(before) != std::u32string_view::npos) {
        return false;
    }
    return breaksAnywhere(before) || breaksAnywhere(after);
}

int TextLayout::linkAt(glm::vec2 point) const {
    for (const LinkRect& rect : linkRects) {
        if (rect.rect.contains(point)) {
            return rect.link;
        }
    }
    return -1;
}

TextLayout layoutText(const StyledText& text, const TextLayoutSettings& settings,
                      const TextMeasurer& measurer) {
    return Layouter(text, settings, measurer).run();
}

// The settings are a copy, so each try can overwrite the font size. Spans with a size of their own
// keep it at every try.
int bestFitFontSize(const StyledText& text, TextLayoutSettings settings,
                    const TextMeasurer& measurer, int minSize, int maxSize) {
    const auto fits = [&](int size) {
        settings.fontSize = static_cast<float>(size);
        const RectF bounds = layoutText(text, settings, measurer).bounds;
        return bounds.width <= settings.size.x && bounds.height <= settings.size.y;
    };
    // Larger text only takes more room, so the sizes that fit are the ones below a threshold.
    int low = minSize;
    int high = maxSize;
    while (low < high) {
        // Rounding up makes each step shrink the range: with 10 and 11 left, rounding down would
        // try 10 forever if it fits. From 10 to 20 with 13 the largest fit, it tries 15, 12, 13
        // and 14, then ends at 13.
        const int middle = low + (high - low + 1) / 2;
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    // minSize itself is not tried, so it is returned even when the text overflows at that size.
    return std::max(minSize, low);
}

}  // namespace zarvolt::engine
