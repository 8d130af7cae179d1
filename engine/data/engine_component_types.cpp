/*
 * Fills a registry with the engine's own component types, each under the name scene data uses for
 * it. It has to run before a file that names one of these types is parsed, since the parser fails
 * on a type the registry does not find.
 */
#include "engine/audio/audio_source.h"
#include "engine/data/field_registry.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/pointer_trigger.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"

namespace zarvolt::engine {

// The one list of the engine's component types scene data may name; each declares its fields
// beside its class.
void registerEngineComponentTypes(FieldRegistry& registry) {
    // The string is what a file writes as "type", and it also appears in parse errors. Renaming
    // one breaks the files that use the old name, even if the class stays the same.
    registry.add<AudioSource>("AudioSource");
    registry.add<Canvas>("Canvas");
    registry.add<Panel>("Panel");
    registry.add<Image>("Image");
    registry.add<RawImage>("RawImage");
    registry.add<Text>("Text");
    registry.add<RichText>("RichText");
    registry.add<Button>("Button");
    registry.add<PointerTrigger>("PointerTrigger");
    registry.add<AspectRatioFitter>("AspectRatioFitter");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<RigidBody>("RigidBody");
    registry.add<ParticleSystem>("ParticleSystem");
}

}  // namespace zarvolt::engine
