/*
 * Loads a table of texts for one language and answers lookups by key or by index. Every lookup
 * first calls Init(false), so the table is read on first use and then reused until a forced Init
 * or a change of language. Init() settles the language, then load() reads the document and
 * replaces the codes, extra keys, language and dictionary together. Changing the language
 * therefore means reading the document again, because the dictionary holds a single language.
 */
#include "app/localization/d_text_source.h"

#include <algorithm>
#include <array>

#include "app/localization/d_text_source_fields.h"
#include "app/localization/text_table.h"
#include "engine/core/engine.h"
#include "engine/data/resource_kinds.h"
#include "engine/data/resources.h"
#include "engine/data/text_asset.h"
#include "platform/log.h"
#include "platform/services.h"

namespace zarvolt::app::DTools {

namespace {

constexpr std::string_view kMissingKeyLine = "Не найден ключ локализации: ";
constexpr std::string_view kUnknownLanguageLine =
    "Язык сменён на неизвестый, будет использован язык по умолчанию.";

// Gives the same form as Key::ToString(), so both kinds of lookup log a missing key alike: "shop"
// with "title" reads "[shop], title".
std::string textForm(const DTextSource::KeyView& key) {
    std::string text = "[" + std::string(key.first) + "]";
    for (std::string_view part : key.more) {
        text.append(", ").append(part);
    }
    return text;
}

}  // namespace

const std::map<platform::DeviceLanguage, std::string>& systemLanguageCodes() {
    using platform::DeviceLanguage;
    static const std::map<DeviceLanguage, std::string> codes{
        {DeviceLanguage::English, "EN"},
        {DeviceLanguage::Russian, "RU"},
        {DeviceLanguage::ChineseSimplified, "CN"},
        {DeviceLanguage::Japanese, "JP"},
        {DeviceLanguage::German, "DE"},
        {DeviceLanguage::Portuguese, "PT"},
    };
    return codes;
}

void declareFields(engine::ComponentFields<DTextSource>& fields) {
    textSourceFields(fields);
}

DTextSource::DTextSource() : _SystemLanguagesToCodes(systemLanguageCodes()) {}

void DTextSource::Init(bool forced) {
    if (inited && !forced) {
        return;
    }
    // The device language overrides whatever `language` held. German gives "DE"; a device language
    // without an entry in the map gives "EN".
    if (runtimeLanguageDefinition) {
        const auto code = _SystemLanguagesToCodes.find(services().language);
        language = code != _SystemLanguagesToCodes.end() ? code->second
                                                         : std::string(DEFAULT_LANGUAGE_CODE);
    }
    load();
    // Set after a failed load too, so a missing document is reported once and not read again at
    // every lookup.
    inited = true;
}

void DTextSource::load() {
    const auto document = engine().runState<engine::Resources>().find<engine::TextAsset>(resource);
    TextTable table;
    if (document) {
        // `language` can be moved out here because the table brings back the language to keep,
        // assigned below along with the other results.
        table = readTextTable((*document)->text, resource, std::move(language), log());
    } else {
        log().error("Text source \"" + resource + "\": " + document.error() +
                    "; every text of it is missing");
        table.language = DEFAULT_LANGUAGE_CODE;
    }
    languageCodes = std::move(table.languageCodes);
    extraKeys = std::move(table.extraKeys);
    language = std::move(table.language);
    dictionary = std::move(table.dictionary);
}

std::string_view DTextSource::GetLocalText(std::string_view key,
                                           std::initializer_list<std::string_view> moreKeys) {
    Init(false);
    const KeyView view{key, std::span(moreKeys.begin(), moreKeys.size())};
    if (const std::string_view* text = dictionary.find(view)) {
        return *text;
    }
    log().error(std::string(kMissingKeyLine) + textForm(view));
    return {};
}

std::string_view DTextSource::GetLocalText(const Key& key) {
    // Loading here too keeps a lookup before the first load from missing every key.
    Init(false);
    if (const std::string_view* text = dictionary.find(key._allKeys)) {
        return *text;
    }
    log().error(std::string(kMissingKeyLine) + key.ToString());
    return {};
}

std::string_view DTextSource::GetLocalText(int index) {
    Init(false);
    // The count is valid only after the Init above, being 0 before the first load. Negative values
    // are refused before the cast, which would turn them into huge indexes.
    if (index < 0 || index >= KeysTotal()) {
        return {};
    }
    return dictionary.at(static_cast<std::size_t>(index)).text;
}

void DTextSource::ChangeLanguage(const std::string& other) {
    // The language columns are known only once the document has been read.
    Init(false);
    if (std::ranges::find(languageCodes, other) == languageCodes.end()) {
        log().info(kUnknownLanguageLine);
    }
    // Copied before the reload replaces languageCodes, so `other` may be an element of that list.
    // An unknown code is only logged above and still goes to the reload. Clearing `inited` is what
    // makes the next Init(false) load again.
    language = other;
    inited = false;
    Init(false);
}

}  // namespace zarvolt::app::DTools
