/*
 * Turns asset names in scene data into field values and back, for shared resources, material slots
 * and templates. Each parse looks the asset up straight away and returns either a Failure or an
 * Assign that already holds the result, so a wrong path shows up while the file is parsed and not
 * when the field is assigned. Each read gives the field's current asset as text.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/data/field_codec.h"
#include "engine/data/resource_kinds.h"
#include "engine/data/resources.h"
#include "engine/data/template.h"
#include "engine/data/templates.h"
#include "engine/render/material_slot.h"

namespace zarvolt::engine {

// Values that name a file of the assets. A missing file is an error of the scene file that names
// it; null leaves the field empty.

namespace detail {
// Tells which field types the resource codec serves: shared pointers to a ResourceType, const or
// not. Resource drops the const, so that both forms are looked up under the same type.
template <class P>
struct SharedResource : std::false_type {};
template <ResourceType R>
struct SharedResource<std::shared_ptr<R>> : std::true_type {
    using Resource = R;
};
template <ResourceType R>
struct SharedResource<std::shared_ptr<const R>> : std::true_type {
    using Resource = R;
};

template <ResourceType R>
Result<std::shared_ptr<R>> resourceFromJson(const JsonValue& value, FieldContext& context) {
    if (value.isNull()) {
        // A null pointer is a success here, distinct from a Failure, so the field is still
        // assigned.
        return std::shared_ptr<R>();
    }
    if (!value.isString()) {
        return expectedButGot("a resource path such as \"sprites/ui/button\"", value);
    }
    return context.resources().find<R>(value.asString());
}
}  // namespace detail

// A built-in resource by its path: "sprites/ui/button", "sound/shot1".
template <class P>
requires detail::SharedResource<P>::value struct FieldCodec<P> {
    using Resource = typename detail::SharedResource<P>::Resource;

    static Result<Assign<P>> parse(const JsonValue& value, FieldContext& context) {
        Result<std::shared_ptr<Resource>> found =
            detail::resourceFromJson<Resource>(value, context);
        if (!found) {
            return Failure{found.error()};
        }
        // The conversion to P adds the const back for pointers to const.
        return assignValue(P(std::move(*found)));
    }
    static FieldReading read(const P& field) {
        return {field ? ResourceKind<Resource>::nameOf(*field) : "none"};
    }
};

// The shared material of an image or renderer: "materials/night".
template <>
struct FieldCodec<MaterialSlot> {
    static Result<Assign<MaterialSlot>> parse(const JsonValue& value, FieldContext& context) {
        Result<std::shared_ptr<Material>> found =
            detail::resourceFromJson<Material>(value, context);
        if (!found) {
            return Failure{found.error()};
        }
        // Sets the material through the slot instead of replacing the slot. The closure keeps its
        // pointer, so applying it again gives the next slot the same Material.
        return Assign<MaterialSlot>(
            [material = std::move(*found)](MaterialSlot& slot, const BuildScope&) {
                slot.setSharedMaterial(material);
            });
    }
    static FieldReading read(const MaterialSlot& slot) {
        return {slot.sharedMaterial() ? slot.sharedMaterial()->name() : "none"};
    }
};

// A template by its name under assets/templates: "casing".
template <>
struct FieldCodec<Template> {
    static Result<Assign<Template>> parse(const JsonValue& value, FieldContext& context) {
        if (value.isNull()) {
            // JSON null assigns a default Template without a lookup.
            return assignValue(Template{});
        }
        if (!value.isString()) {
            return expectedButGot("a template name such as \"casing\"", value);
        }
        Result<Template> found = context.templates().find(value.asString());
        if (!found) {
            return Failure{found.error()};
        }
        return assignValue(std::move(*found));
    }
    static FieldReading read(const Template& field) { return {field.name()}; }
};

}  // namespace zarvolt::engine
