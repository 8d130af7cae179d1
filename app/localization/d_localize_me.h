#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/component_fields.h"

namespace zarvolt::engine {
class Engine;
class RichText;
class Text;
}  // namespace zarvolt::engine

namespace zarvolt::app::DTools {

class DTextSource;

// Localizes the text element of its own object once, before its first frame: the text of `code`
// from its text source, or, with substitutes, `code` as a template whose placeholders the rules
// fill in list order. A later change of language leaves the text as it was set.
class DLocalizeMe : public engine::Component {
public:
    // One placeholder rule: every `code` in the text becomes the special result named `result`,
    // or else the text of the key `result`.
    class Substitute {
    public:
        // The text with the placeholder filled; a blank `code` leaves it as it is.
        std::string Apply(engine::Engine& engine, const engine::Ref<DTextSource>& textSource,
                          std::string_view input) const;

        // Adds or replaces the special result `match` for the rest of the run; no function
        // removes it.
        static void RegisterSpecial(engine::Engine& engine, std::string match,
                                    std::function<std::string()> funcReplace);

        std::string code;
        std::string result;
    };

    void Init();
    void SetLocalizedText(const std::string& text);

    // Empty: the global DLocalizationManager.
    engine::Ref<DTextSource> textSource;
    std::string code;
    std::vector<Substitute> substitutes;

protected:
    void onStart() override { Init(); }

private:
    bool testedForTextComponent = false;
    bool hasTextComponent = false;
    bool isTextPro = false;
    engine::Ref<engine::Text> localizedText;
    engine::Ref<engine::RichText> localizedTextPro;
};

void declareFields(engine::RecordFields<DLocalizeMe::Substitute>& fields);
void declareFields(engine::ComponentFields<DLocalizeMe>& fields);

}  // namespace zarvolt::app::DTools
