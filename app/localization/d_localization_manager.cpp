/*
 * Finds or builds the one text source shared by components without their own. The reference is
 * kept in the engine's run state, so lookups after the first skip the scene search until that
 * manager dies.
 */
#include "app/localization/d_localization_manager.h"

#include "app/localization/d_text_source_fields.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace zarvolt::app::DTools {

namespace {

// The manager's static `instance`, kept for one engine run.
struct ManagerInstance {
    engine::Ref<DLocalizationManager> instance;
};

}  // namespace

void declareFields(engine::ComponentFields<DLocalizationManager>& fields) {
    textSourceFields(fields);
}

DLocalizationManager& DLocalizationManager::Instance(engine::Engine& engine) {
    engine::Ref<DLocalizationManager>& instance = engine.runState<ManagerInstance>().instance;
    if (!instance) {
        instance = engine.findComponent<DLocalizationManager>(true);
    }
    if (!instance) {
        engine::Object& object =
            engine.scenes().activeScene().createObject("Auto_DLocalizationManager");
        // The fields must be set before Init(false), which loads at once: it reads `resource` and,
        // with the flag on, picks the language from the device.
        auto& created = object.addComponent<DLocalizationManager>();
        created.resource = "Localization";
        created.runtimeLanguageDefinition = true;
        instance = created;
        created.Init(false);
    }
    return *instance;
}

}  // namespace zarvolt::app::DTools
