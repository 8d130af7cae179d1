// Rich text tags come from translated texts and scene data: no input may crash the parser or the
// layout, and every link a span names must exist.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/render/text/rich_text_parser.h"
#include "engine/render/text/text_layout.h"
#include "engine/render/text/utf8.h"

namespace {

// Works its measures out from the key and the text alone, so the layout runs without font files.
class MonospaceMeasurer : public zarvolt::engine::TextMeasurer {
public:
    int fontCount() const override { return 2; }
    // Font 0 lacks U+3000 and up, so U+4E00 has to come from font 1 and mixed text exercises the
    // choice between fonts.
    bool providesGlyph(int font, char32_t c) const override {
        return font == 0 ? c < 0x3000 : true;
    }
    zarvolt::engine::FontMetrics metrics(const zarvolt::engine::FontKey& key) const override {
        return {0.8f * key.size, 0.2f * key.size, 1.2f * key.size};
    }
    float width(const zarvolt::engine::FontKey& key, std::string_view utf8) const override {
        // Counts code points, not bytes: one three-byte character at size 20 is 20 wide, not 60.
        return static_cast<float>(zarvolt::engine::decodeUtf8(utf8).size() * key.size);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    const zarvolt::engine::StyledText text = zarvolt::engine::parseRichText(markup);
    for (const auto& span : text.spans) {
        // A negative link passes, as a span need not have one; with no link ids, even link 0
        // fails.
        if (span.text.empty() || span.style.link >= static_cast<int>(text.linkIds.size())) {
            std::abort();
        }
    }
    zarvolt::engine::TextLayoutSettings settings;
    settings.size = {120.0f, 60.0f};
    const auto layout = zarvolt::engine::layoutText(text, settings, MonospaceMeasurer());
    for (const auto& rect : layout.linkRects) {
        // A rectangle is there for its link, so here a negative index fails too.
        if (rect.link < 0 || rect.link >= static_cast<int>(layout.linkIds.size())) {
            std::abort();
        }
    }
    return 0;
}
