/*
 * Gives engine text elements the localized text of their keys. Both entry types forward to one
 * template, which asks the DLocalizationManager for the text and writes it into the element, so
 * plain and rich text are handled alike. The component walks its two lists and passes its engine
 * to each entry.
 */
#include "app/localization/gui_localization_tool.h"

#include "app/localization/d_localization_manager.h"
#include "engine/core/engine.h"
#include "engine/data/field_declarations.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "platform/log.h"

namespace zarvolt::app::DTools {

namespace {

template <class Element>
void localize(engine::Engine& engine, const std::string& key, const engine::Ref<Element>& text) {
    // The lookup comes before the element test, so the key is queried even for an entry that ends
    // up only logged.
    const std::string_view localized = DLocalizationManager::Instance(engine).GetLocalText(key);
    if (!text) {
        engine.log().error("GUILocalizationTool: the entry of key \"" + key +
                           "\" has no text element to show it");
        return;
    }
    text->text = localized;
}

}  // namespace

void declareFields(engine::RecordFields<LocalizedText>& fields) {
    fields.field("key", &LocalizedText::key).field("text", &LocalizedText::text);
}

void declareFields(engine::RecordFields<LocalizedTextMP>& fields) {
    fields.field("key", &LocalizedTextMP::key).field("text", &LocalizedTextMP::text);
}

void declareFields(engine::ComponentFields<GUILocalizationTool>& fields) {
    fields.field("localizedTexts", &GUILocalizationTool::localizedTexts)
        .field("localizedTextMPs", &GUILocalizationTool::localizedTextMPs);
}

void LocalizedText::Localize(engine::Engine& engine) const {
    // The lower-case localize is the template above; the Ref's type selects Element, Text here and
    // RichText below.
    localize(engine, key, text);
}

void LocalizedTextMP::Localize(engine::Engine& engine) const {
    localize(engine, key, text);
}

void GUILocalizationTool::Localize() {
    for (const LocalizedText& entry : localizedTexts) {
        entry.Localize(engine());
    }
    for (const LocalizedTextMP& entry : localizedTextMPs) {
        entry.Localize(engine());
    }
}

}  // namespace zarvolt::app::DTools
