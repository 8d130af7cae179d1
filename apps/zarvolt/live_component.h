#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace zarvolt::engine {
class Component;
class ComponentType;
class Engine;
class FieldRegistry;
class Object;
}  // namespace zarvolt::engine

namespace zarvolt::program {

// What a script step names by type: the one live component of a registered type in the loaded
// scenes. One that is active and enabled wins; with none such, the one on an inactive object
// (its fields can still be read); more than one of the kind that would win is an error, since the
// script would act on a guess.
std::variant<engine::Component*, std::string> theLiveComponent(
    engine::Engine& engine, const engine::FieldRegistry& registry, std::string_view typeName);

// The component of a registered type on an object: `/Canvas/Ammo#Text`.
engine::Component* componentOn(const engine::Object& object, const engine::ComponentType& type,
                               const engine::FieldRegistry& registry);

}  // namespace zarvolt::program
