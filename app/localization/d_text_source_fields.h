#pragma once

#include "app/localization/d_text_source.h"
#include "engine/data/field_declarations.h"

namespace zarvolt::app::DTools {

// What scene data sets on any text source; the rest is filled by its loads.
template <class T>
engine::ComponentFields<T>& textSourceFields(engine::ComponentFields<T>& fields) {
    return fields.field("resource", &DTextSource::resource)
        .field("language", &DTextSource::language)
        .field("runtimeLanguageDefinition", &DTextSource::runtimeLanguageDefinition)
        .template isA<DTextSource>();
}

}  // namespace zarvolt::app::DTools
