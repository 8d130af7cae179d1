#include "engine/audio/audio_source.h"
#include "engine/data/field_registry.h"

namespace zarvolt::engine {

// The one list of the engine's component types scene data may name; each declares its fields
// beside its class.
void registerEngineComponentTypes(FieldRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
}

}  // namespace zarvolt::engine
