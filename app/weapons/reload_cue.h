#pragma once

#include "app/weapons/fire_mode.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/component_fields.h"

namespace zarvolt::engine {
class Object;
}

namespace zarvolt::app {

// Shows on the game screen that the weapon is reloading: the cue is shown from a reload's start to
// its completion, so a reload with cartridges left is seen, not only heard.
class ReloadCue : public engine::Component {
public:
    engine::Ref<FireMode> fireMode;
    engine::Ref<engine::Object> cue;

protected:
    void onEnable() override { show(); }
    void onUpdate() override { show(); }

private:
    void show();
};

void declareFields(engine::ComponentFields<ReloadCue>& fields);

}  // namespace zarvolt::app
