#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/localization/text_dictionary.h"
#include "engine/core/component.h"
#include "engine/data/component_fields.h"
#include "platform/device_language.h"

namespace zarvolt::app::DTools {

// A table of texts by key for the current language, read from one XML document among the
// built-in resources at its first lookup. The document's root holds one row a child element: the
// element name is the row's main key; an attribute named after a known language code ("EN",
// "RU", ...) is that language's text, any other attribute an extra key column. Columns are those of
// the first row. A missing text logs one error line and comes back empty, so a missing
// translation never stops the app.
class DTextSource : public engine::Component {
public:
    using KeyView = TextKeyView;

    // A key of the table: the row's element name, then its values in the extra key columns.
    class Key {
    public:
        // Equal keys have the same parts in the same order, compared exactly (no partial match).
        // The hash is TextKeyHash's rule, the one the table uses.
        class EqualityComparer {
        public:
            std::size_t operator()(const Key& key) const;
            bool operator()(const Key& a, const Key& b) const { return a._allKeys == b._allKeys; }
        };

        Key() = default;
        Key(const char* part) : _allKeys{part} {}
        Key(std::string part) : _allKeys{std::move(part)} {}
        Key(std::string_view part) : _allKeys{std::string(part)} {}
        Key(std::vector<std::string> parts) : _allKeys(std::move(parts)) {}
        Key(std::initializer_list<std::string_view> parts);

        // The key's own parts, not a copy.
        operator std::vector<std::string>&() { return _allKeys; }
        operator const std::vector<std::string>&() const { return _allKeys; }

        // "[first], second, third"; empty for a key without parts.
        std::string ToString() const;

        std::vector<std::string> _allKeys;
    };

    using Dictionary = TextDictionary;

    DTextSource();

    // Loads the table unless it is loaded and `forced` is false. A resource that is missing or
    // not well-formed, or a root without rows, gives one error line and an empty table.
    void Init(bool forced);

    // The texts below stay valid until the table is loaded again (ChangeLanguage, Init(true)).
    // The text of the key made of `key` and then `moreKeys`; loads the table first.
    std::string_view GetLocalText(std::string_view key,
                                  std::initializer_list<std::string_view> moreKeys);
    std::string_view GetLocalText(std::string_view key) { return GetLocalText(key, {}); }
    std::string_view GetLocalText(const char* key) { return GetLocalText(std::string_view(key)); }
    std::string_view GetLocalText(const std::string& key) {
        return GetLocalText(std::string_view(key));
    }
    std::string_view GetLocalText(const Key& key);
    // The text of the index-th entry in the order the rows were added; empty outside the table.
    std::string_view GetLocalText(int index);

    // Switches to the language and reloads (with runtimeLanguageDefinition set, the reload takes
    // the device language again).
    void ChangeLanguage(const std::string& other);

    // Entries of the table; 0 before the first load.
    int KeysTotal() const { return static_cast<int>(dictionary.size()); }

    std::string resource;
    // Filled by each load: the first row's extra key and language attribute names, in order.
    std::vector<std::string> extraKeys;
    std::vector<std::string> languageCodes;
    std::string language;
    bool runtimeLanguageDefinition = true;

protected:
    static constexpr std::string_view DEFAULT_LANGUAGE_CODE = "EN";

    std::map<platform::DeviceLanguage, std::string> _SystemLanguagesToCodes;
    Dictionary dictionary;

private:
    void load();

    bool inited = false;
};

// The device languages that have a language code; every other one reads "EN".
const std::map<platform::DeviceLanguage, std::string>& systemLanguageCodes();

void declareFields(engine::ComponentFields<DTextSource>& fields);

}  // namespace zarvolt::app::DTools
