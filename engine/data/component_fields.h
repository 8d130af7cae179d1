#pragma once

// What a component's header needs to declare its scene data beside its class:
//
//   #include "engine/data/component_fields.h"
//   class AudioSource : public Component { ... };
//   void declareFields(ComponentFields<AudioSource>& fields);
//
// The definition (in the class's .cpp or a `<name>_fields.cpp`) includes field_declarations.h.
namespace zarvolt::engine {

class Component;

template <class T, class Owner>
class FieldDeclarations;

template <class T>
using ComponentFields = FieldDeclarations<T, Component>;

}  // namespace zarvolt::engine
