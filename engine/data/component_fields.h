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

// A plain record a field may hold (alone or in a list) declares its fields the same way:
//   struct Substitute { std::string code; std::string result; };
//   void declareFields(RecordFields<Substitute>& fields);
// and scene data writes it as an object of those fields: {"code": "%1", "result": "coins"}.
template <class R>
using RecordFields = FieldDeclarations<R, R>;

}  // namespace zarvolt::engine
