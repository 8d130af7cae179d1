/*
 * Fills a text element from a text source, either by one key or by running a template through a
 * list of placeholder rules. Init() builds the final string and hands it to SetLocalizedText(),
 * which finds the target element once and remembers it. The rules draw on special results held in
 * the engine's run state, so a function registered anywhere serves every component, but only for
 * rules applied after it was registered.
 */
#include "app/localization/d_localize_me.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "app/localization/d_localization_manager.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/data/field_declarations.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

namespace zarvolt::app::DTools {

namespace {

// The special results of the run, shared by every rule.
struct SpecialResults {
    std::map<std::string, std::function<std::string()>, std::less<>> functions;
};

bool isBlank(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

// Continues behind each match, so inserted text is not searched again by the same rule: "a"
// replaced by "aa" in "a-a" gives "aa-aa" and ends. The placeholder must not be empty, as an empty
// one matches at 0 forever; Apply's blank check ensures that.
std::string replaceAll(std::string_view input, std::string_view placeholder,
                       std::string_view replacement) {
    std::string result;
    for (std::size_t at = input.find(placeholder); at != std::string_view::npos;
         at = input.find(placeholder)) {
        result.append(input.substr(0, at)).append(replacement);
        input.remove_prefix(at + placeholder.size());
    }
    return result.append(input);
}

DTextSource& sourceOr(engine::Engine& engine, const engine::Ref<DTextSource>& textSource) {
    return textSource ? *textSource : DLocalizationManager::Instance(engine);
}

}  // namespace

void declareFields(engine::RecordFields<DLocalizeMe::Substitute>& fields) {
    fields.field("code", &DLocalizeMe::Substitute::code)
        .field("result", &DLocalizeMe::Substitute::result);
}

void declareFields(engine::ComponentFields<DLocalizeMe>& fields) {
    fields.field("textSource", &DLocalizeMe::textSource)
        .field("code", &DLocalizeMe::code)
        .field("substitutes", &DLocalizeMe::substitutes);
}

std::string DLocalizeMe::Substitute::Apply(engine::Engine& engine,
                                           const engine::Ref<DTextSource>& textSource,
                                           std::string_view input) const {
    if (isBlank(code)) {
        return std::string(input);
    }
    const auto& specials = engine.runState<SpecialResults>().functions;
    // A special result wins over a text key of the same name, and the source is then not asked at
    // all. Its function runs once per Apply, even if the placeholder occurs several times or not
    // at all.
    if (const auto special = specials.find(result); special != specials.end()) {
        return replaceAll(input, code, special->second());
    }
    return replaceAll(input, code, sourceOr(engine, textSource).GetLocalText(result));
}

void DLocalizeMe::Substitute::RegisterSpecial(engine::Engine& engine, std::string match,
                                              std::function<std::string()> funcReplace) {
    auto& specials = engine.runState<SpecialResults>().functions;
    if (funcReplace) {
        specials.insert_or_assign(std::move(match), std::move(funcReplace));
    } else {
        specials.erase(match);
    }
}

void DLocalizeMe::Init() {
    if (!substitutes.empty()) {
        std::string text = code;
        // Each rule works on the output of the one before, so list order matters. With "A-B", a
        // first rule turning A into "B1" and a second turning B into "C", the text goes "B1-B",
        // then "C1-C".
        for (const Substitute& rule : substitutes) {
            text = rule.Apply(engine(), textSource, text);
        }
        SetLocalizedText(text);
        return;
    }
    SetLocalizedText(std::string(sourceOr(engine(), textSource).GetLocalText(code)));
}

void DLocalizeMe::SetLocalizedText(const std::string& text) {
    // The search happens only on the first call, even when it finds nothing; a text component
    // added later is not noticed.
    if (!testedForTextComponent) {
        testedForTextComponent = true;
        localizedText = getComponent<engine::Text>();
        localizedTextPro = getComponent<engine::RichText>();
        isTextPro = localizedTextPro.alive();
        hasTextComponent = isTextPro || localizedText.alive();
    }
    if (!hasTextComponent) {
        return;
    }
    if (isTextPro) {
        // The rich text, when both exist, is the only target. isTextPro keeps its value after that
        // component is destroyed, so the call then writes nothing instead of turning to the plain
        // text.
        if (localizedTextPro) {
            localizedTextPro->text = text;
        }
    } else if (localizedText) {
        localizedText->text = text;
    }
}

}  // namespace zarvolt::app::DTools
