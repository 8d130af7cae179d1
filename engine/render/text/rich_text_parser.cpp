/*
 * Turns markup into spans of one style in a single pass. The scan gathers literal text in a
 * pending buffer; an accepted tag first flushes that buffer as a span in the style so far, then
 * changes the style. Open tags are tracked by kind, as counters for bold and italic and as stacks
 * for colours, sizes and links, so tags of different kinds need not close in nesting order. A
 * refused tag joins the pending text as written.
 */
#include "engine/render/text/rich_text_parser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace zarvolt::engine {
namespace {

constexpr float kLargestSize = 1000.0f;

enum class TagKind { Bold, Italic, Color, Size, Link };

// Colour, size and link id are filled only by an opening tag of that kind; a closing tag carries
// defaults that go unused.
struct Tag {
    explicit Tag(TagKind kind, bool closing = false) : kind(kind), closing(closing) {}

    TagKind kind;
    bool closing;
    Color color;
    float size = 0.0f;
    std::string linkId;
};

std::string lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::optional<TagKind> kindNamed(std::string_view name) {
    const std::string lower = lowercase(name);
    if (lower == "b")
        return TagKind::Bold;
    if (lower == "i")
        return TagKind::Italic;
    if (lower == "color")
        return TagKind::Color;
    if (lower == "size")
        return TagKind::Size;
    if (lower == "link")
        return TagKind::Link;
    return std::nullopt;
}

// A value in matching quotes loses them; a quote left open makes the tag malformed.
std::optional<std::string_view> unquoted(std::string_view value) {
    if (value.empty() || (value.front() != '"' && value.front() != '\'')) {
        return value;
    }
    // The length test keeps a lone quote, which is its own first and last character, from passing
    // as a pair.
    if (value.size() < 2 || value.back() != value.front()) {
        return std::nullopt;
    }
    return value.substr(1, value.size() - 2);
}

std::optional<float> pixelSize(std::string_view text) {
    float size = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // The number must fill the whole value, so "12px" is refused. Written as !(size > 0), the test
    // also refuses NaN, which from_chars can read.
    if (error != std::errc{} || end != text.data() + text.size() || !(size > 0.0f) ||
        size > kLargestSize) {
        return std::nullopt;
    }
    return size;
}

std::optional<Tag> readTag(std::string_view body) {
    if (body.empty()) {
        return std::nullopt;
    }
    if (body.front() == '/') {
        const auto kind = kindNamed(body.substr(1));
        return kind ? std::optional<Tag>(Tag(*kind, true)) : std::nullopt;
    }
    if (body.front() == '#') {
        const auto color = parseColor(body);
        if (!color) {
            return std::nullopt;
        }
        Tag tag(TagKind::Color);
        tag.color = *color;
        return tag;
    }
    const std::size_t equals = body.find('=');
    // With no '=' the length is npos, so the whole body is taken as the name.
    const auto kind = kindNamed(body.substr(0, equals));
    if (!kind) {
        return std::nullopt;
    }
    const bool hasValue = equals != std::string_view::npos;
    if (*kind == TagKind::Bold || *kind == TagKind::Italic) {
        return hasValue ? std::nullopt : std::optional<Tag>(Tag(*kind));
    }
    // Colour, size and link need a value. An empty one gets past this check: a link then opens
    // with an empty id, while an empty size fails in pixelSize.
    const auto value = hasValue ? unquoted(body.substr(equals + 1)) : std::nullopt;
    if (!value) {
        return std::nullopt;
    }
    Tag tag(*kind);
    if (*kind == TagKind::Color) {
        const auto color = parseColor(*value);
        if (!color) {
            return std::nullopt;
        }
        tag.color = *color;
    } else if (*kind == TagKind::Size) {
        const auto size = pixelSize(*value);
        if (!size) {
            return std::nullopt;
        }
        tag.size = *size;
    } else {
        tag.linkId = std::string(*value);
    }
    return tag;
}

class RichTextParser {
public:
    StyledText parse(std::string_view markup) {
        std::size_t at = 0;
        std::size_t close = 0;
        while (at < markup.size()) {
            const std::size_t open = markup.find('<', at);
            if (open == std::string_view::npos) {
                m_pending.append(markup.substr(at));
                break;
            }
            m_pending.append(markup.substr(at, open - at));
            // The '>' found for an earlier '<' still serves until the scan passes it: linear time.
            if (close <= open) {
                close = markup.find('>', open + 1);
            }
            if (close == std::string_view::npos) {
                m_pending.append(markup.substr(open));
                break;
            }
            // With '<' at 1 and 3 and '>' at 5, positions 1 and 2 become text and the scan resumes
            // at 3, where the same '>' still serves.
            const std::size_t nextOpen = markup.find('<', open + 1);
            if (nextOpen < close) {
                // Only the last '<' before a '>' can start a tag.
                m_pending.append(markup.substr(open, nextOpen - open));
                at = nextOpen;
                continue;
            }
            const std::string_view written = markup.substr(open, close - open + 1);
            const auto tag = readTag(written.substr(1, written.size() - 2));
            if (!tag || !apply(*tag)) {
                m_pending.append(written);
            }
            at = close + 1;
        }
        flush();
        return std::move(m_result);
    }

private:
    // False for a closing tag with nothing of its kind open.
    bool apply(const Tag& tag) {
        // Checked before anything changes, so a refused tag leaves the state alone and change
        // never pops an empty stack.
        if (tag.closing && depth(tag.kind) == 0) {
            return false;
        }
        // The pending text was written before this tag, so it must become a span while the old
        // style still holds.
        flush();
        switch (tag.kind) {
            case TagKind::Bold:
                m_bold += tag.closing ? -1 : 1;
                break;
            case TagKind::Italic:
                m_italic += tag.closing ? -1 : 1;
                break;
            case TagKind::Color:
                change(m_colors, tag.closing, tag.color);
                break;
            case TagKind::Size:
                change(m_sizes, tag.closing, tag.size);
                break;
            case TagKind::Link:
                // The size before push_back is the index the new id will get. Each opening tag
                // adds an entry, even when it repeats an earlier id.
                change(m_links, tag.closing, static_cast<int>(m_result.linkIds.size()));
                if (!tag.closing) {
                    m_result.linkIds.push_back(tag.linkId);
                }
                break;
        }
        return true;
    }

    template <typename T>
    static void change(std::vector<T>& stack, bool closing, T value) {
        if (closing) {
            stack.pop_back();
        } else {
            stack.push_back(value);
        }
    }

    std::size_t depth(TagKind kind) const {
        switch (kind) {
            case TagKind::Bold:
                return static_cast<std::size_t>(m_bold);
            case TagKind::Italic:
                return static_cast<std::size_t>(m_italic);
            case TagKind::Color:
                return m_colors.size();
            case TagKind::Size:
                return m_sizes.size();
            case TagKind::Link:
                return m_links.size();
        }
        return 0;
    }

    // The innermost open tag of a kind wins: inside size 20 then size 30 the text is 30, and one
    // closing tag brings back 20.
    TextStyle style() const {
        TextStyle style;
        if (!m_colors.empty())
            style.color = m_colors.back();
        if (!m_sizes.empty())
            style.size = m_sizes.back();
        if (!m_links.empty())
            style.link = m_links.back();
        style.bold = m_bold > 0;
        style.italic = m_italic > 0;
        return style;
    }

    // Text whose style equals the last span's extends that span, so "a", bold on, bold off, "b"
    // gives the single span "ab".
    void flush() {
        if (m_pending.empty()) {
            return;
        }
        const TextStyle current = style();
        if (!m_result.spans.empty() && m_result.spans.back().style == current) {
            m_result.spans.back().text += m_pending;
        } else {
            m_result.spans.push_back({m_pending, current});
        }
        m_pending.clear();
    }

    StyledText m_result;
    std::string m_pending;
    std::vector<Color> m_colors;
    std::vector<float> m_sizes;
    std::vector<int> m_links;
    // Counts, not flags: after two opening bold tags, one closing tag leaves the text bold.
    int m_bold = 0;
    int m_italic = 0;
};

}  // namespace

// Parsing moves the result out and may leave tags open, so each call gets a fresh parser.
StyledText parseRichText(std::string_view markup) {
    return RichTextParser().parse(markup);
}

}  // namespace zarvolt::engine
