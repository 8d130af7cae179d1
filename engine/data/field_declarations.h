#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/data/asset_codecs.h"
#include "engine/data/binding_list.h"
#include "engine/data/component_fields.h"
#include "engine/data/component_type.h"
#include "engine/data/field_codec.h"
#include "engine/data/field_table.h"
#include "engine/data/operation.h"
#include "engine/data/record_codec.h"
#include "engine/data/reference_codec.h"
#include "platform/contract.h"

namespace zarvolt::engine {

// What a class declares, beside itself, that scene data may set on it and call:
//
//   // fire_mode.h
//   class FireMode : public Component {
//   public:
//       Ref<Text> ammoText;
//       float timeShot = 0.1f;
//       float volume() const;
//       void setVolume(float volume);
//       void btnDownShot();
//   };
//   void declareFields(ComponentFields<FireMode>& fields);
//
//   // fire_mode.cpp
//   void declareFields(ComponentFields<FireMode>& fields) {
//       fields.field("ammoText", &FireMode::ammoText)
//           .field("timeShot", &FireMode::timeShot)
//           .property("volume", &FireMode::volume, &FireMode::setVolume)  // through a setter
//           .operation("btnDownShot", &FireMode::btnDownShot);
//   }
//
// Each field's type picks how its value is parsed (field_codec.h lists the kinds); a field of a
// type scene data cannot hold does not compile. The type is then named once in its layer's list
// (engine/data/engine_component_types.cpp for the engine's).
template <class T, class Owner>
class FieldDeclarations {
public:
    FieldDeclarations(FieldTable<Owner>& fields, ComponentType* type)
        : m_fields(fields), m_type(type) {}

    template <class V, class Base>
    FieldDeclarations& field(std::string name, V Base::*member) {
        static_assert(std::is_base_of_v<Base, T>, "the field must be a member of the type");
        requireSceneData<V>();
        add({std::move(name),
             [member](const JsonValue& value, FieldContext& context) -> Result<Assign<Owner>> {
                 Result<Assign<V>> parsed = FieldCodec<V>::parse(value, context);
                 if (!parsed) {
                     return Failure{parsed.error()};
                 }
                 return Assign<Owner>(
                     [member, assign = std::move(*parsed)](Owner& owner, const BuildScope& scope) {
                         assign(static_cast<T&>(owner).*member, scope);
                     });
             },
             [member](const Owner& owner) {
                 return FieldCodec<V>::read(static_cast<const T&>(owner).*member);
             }});
        return *this;
    }

    // A field behind a getter and a setter; the setter's parameter type picks the parser.
    template <class Getter, class P, class Base>
    FieldDeclarations& property(std::string name, Getter getter, void (Base::*setter)(P)) {
        using V = std::remove_cvref_t<P>;
        static_assert(std::is_base_of_v<Base, T>, "the setter must be a member of the type");
        requireSceneData<V>();
        add({std::move(name),
             parseThroughSetter<V>(
                 setter, [getter](const T& object) { return V(std::invoke(getter, object)); }),
             [getter](const Owner& owner) {
                 return FieldCodec<V>::read(V(std::invoke(getter, static_cast<const T&>(owner))));
             }});
        return *this;
    }

    // A value scene data may set that cannot be read back as it was given.
    template <class P, class Base>
    FieldDeclarations& writeOnly(std::string name, void (Base::*setter)(P)) {
        using V = std::remove_cvref_t<P>;
        static_assert(std::is_base_of_v<Base, T>, "the setter must be a member of the type");
        requireSceneData<V>();
        add({std::move(name), parseThroughSetter<V>(setter, [](const T&) { return V{}; }), {}});
        return *this;
    }

    template <class Function>
    FieldDeclarations& operation(std::string name,
                                 Function function) requires std::same_as<Owner, Component> {
        if (!m_type->addOperation(makeOperation<T>(std::move(name), function))) {
            platform::contractFailed(nullptr, "declareFields: an operation is declared twice");
        }
        return *this;
    }

    // References to a `Base` may name this type too ("/Canvas/Title" for a Ref<Text> on a
    // RichText).
    template <class Base>
    FieldDeclarations& isA() requires std::same_as<Owner, Component> {
        static_assert(std::is_base_of_v<Base, T>, "isA names a base of the type");
        m_type->addKind(typeid(Base));
        return *this;
    }

private:
    template <class V>
    static constexpr void requireSceneData() {
        static_assert(SceneDataType<V>,
                      "scene data cannot set a field of this type: see field_codec.h for the kinds "
                      "(enum_names.h for enumerations, resource_kind.h for resources)");
    }

    template <class V, class P, class Base, class Current>
    static auto parseThroughSetter(void (Base::*setter)(P), Current current) {
        return [setter, current](const JsonValue& value,
                                 FieldContext& context) -> Result<Assign<Owner>> {
            Result<Assign<V>> parsed = FieldCodec<V>::parse(value, context);
            if (!parsed) {
                return Failure{parsed.error()};
            }
            return Assign<Owner>([setter, current, assign = std::move(*parsed)](
                                     Owner& owner, const BuildScope& scope) {
                T& object = static_cast<T&>(owner);
                V next = current(object);
                assign(next, scope);
                (object.*setter)(std::move(next));
            });
        };
    }

    void add(FieldSpec<Owner> field) {
        if (!m_fields.add(std::move(field))) {
            platform::contractFailed(nullptr, "declareFields: a field is declared twice");
        }
    }

    FieldTable<Owner>& m_fields;
    ComponentType* m_type;
};

}  // namespace zarvolt::engine
