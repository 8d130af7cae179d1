#pragma once

#include <string>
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

// A text element named with its key; it always reads the global DLocalizationManager.
class Localized {
public:
    virtual ~Localized() = default;
    virtual void Localize(engine::Engine& engine) const = 0;

    std::string key;
};

class LocalizedText : public Localized {
public:
    void Localize(engine::Engine& engine) const override;

    engine::Ref<engine::Text> text;
};

class LocalizedTextMP : public Localized {
public:
    void Localize(engine::Engine& engine) const override;

    engine::Ref<engine::RichText> text;
};

// Localizes lists of text elements once, before its first frame: the plain ones, then the rich
// ones, each in list order. A later change of language leaves them as they were set.
class GUILocalizationTool : public engine::Component {
public:
    void Localize();

protected:
    void onStart() override { Localize(); }

private:
    friend void declareFields(engine::ComponentFields<GUILocalizationTool>& fields);

    std::vector<LocalizedText> localizedTexts;
    std::vector<LocalizedTextMP> localizedTextMPs;
};

void declareFields(engine::RecordFields<LocalizedText>& fields);
void declareFields(engine::RecordFields<LocalizedTextMP>& fields);
void declareFields(engine::ComponentFields<GUILocalizationTool>& fields);

}  // namespace zarvolt::app::DTools
