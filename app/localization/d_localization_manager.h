#pragma once

#include "app/localization/d_text_source.h"

namespace zarvolt::engine {
class Engine;
}

namespace zarvolt::app::DTools {

// The text source that serves every component not given one of its own, reading "Localization".
class DLocalizationManager : public DTextSource {
public:
    // The manager in use: the stored one while it lives, else any manager of the loaded scenes
    // (loaded at its first lookup), else a new one on an object "Auto_DLocalizationManager" of the
    // active scene, loaded at once. That object is not kept across scene loads, so after a load
    // the next call makes a new one.
    static DLocalizationManager& Instance(engine::Engine& engine);
};

void declareFields(engine::ComponentFields<DLocalizationManager>& fields);

}  // namespace zarvolt::app::DTools
