/*
 * Replaces an object's scene text with its Russian text at creation. The language is tested first,
 * so on other devices the object is not even asked for a Text, and the line break markers are
 * converted just before the text is set.
 */
#include "app/localization/localize_text.h"

#include <string_view>

#include "engine/core/object.h"
#include "engine/data/field_declarations.h"
#include "engine/ui/text.h"
#include "platform/contract.h"
#include "platform/device_language.h"
#include "platform/services.h"

namespace zarvolt::app {

namespace {

// `text` shrinks past each marker, so every search starts after the last one: "ONENEWLINETWO"
// gives "ONE", a line break and "TWO".
std::string withLineBreaks(std::string_view text) {
    constexpr std::string_view marker = "NEWLINE";
    std::string result;
    for (std::size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker)) {
        result.append(text.substr(0, at)).push_back('\n');
        text.remove_prefix(at + marker.size());
    }
    return result.append(text);
}

}  // namespace

void declareFields(engine::ComponentFields<LocalizeText>& fields) {
    fields.field("text_ru", &LocalizeText::text_ru);
}

void LocalizeText::onCreate() {
    if (platform::englishName(services().language) != "Russian") {
        return;
    }
    auto* element = getComponent<engine::Text>();
    if (!element) {
        platform::contractFailed(
            &log(), "LocalizeText on " + object().name() + ": the object has no Text to localize");
        return;
    }
    element->text = withLineBreaks(text_ru);
}

}  // namespace zarvolt::app
