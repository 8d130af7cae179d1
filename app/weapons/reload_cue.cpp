/*
 * Compares the cue's active state with isReloading at enable and on each update, and switches it
 * only when they differ.
 */
#include "app/weapons/reload_cue.h"

#include "engine/core/object.h"
#include "engine/data/field_declarations.h"

namespace zarvolt::app {

void ReloadCue::show() {
    // Without a fireMode the cue counts as not reloading.
    const bool reloading = fireMode && fireMode->isReloading();
    if (cue && cue->activeSelf() != reloading) {
        cue->setActive(reloading);
    }
}

void declareFields(engine::ComponentFields<ReloadCue>& fields) {
    fields.field("fireMode", &ReloadCue::fireMode).field("cue", &ReloadCue::cue);
}

}  // namespace zarvolt::app
