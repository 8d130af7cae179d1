#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/data/component_fields.h"
#include "engine/data/field_codec.h"
#include "engine/data/field_table.h"

namespace zarvolt::engine {

// A record type: default-constructible, with `void declareFields(RecordFields<R>&)` beside it.
template <class R>
concept SceneRecord = std::is_class_v<R> && std::is_default_constructible_v<R> &&
    requires(RecordFields<R>& fields) {
    declareFields(fields);
};

// The fields a record type declared. They depend on the type alone, never on the run, so one
// table per type serves every run.
template <SceneRecord R>
const FieldTable<R>& recordFields() {
    static const FieldTable<R> table = [] {
        FieldTable<R> fields;
        RecordFields<R> declarations(fields, nullptr);
        declareFields(declarations);
        return fields;
    }();
    return table;
}

namespace detail {
std::string recordFieldNames(const std::vector<std::string>& names);
std::string recordText(const std::vector<std::string>& names,
                       const std::vector<FieldReading>& values);
}  // namespace detail

// A record is an object of its fields; a field it leaves out keeps the record's initial value.
// Read back as "{code: %1, result: coins}", with each field's reading as an entry.
template <SceneRecord R>
struct FieldCodec<R> {
    static Result<Assign<R>> parse(const JsonValue& value, FieldContext& context) {
        if (!value.isObject()) {
            return expectedButGot("an object of fields", value);
        }
        const FieldTable<R>& table = recordFields<R>();
        std::vector<Assign<R>> assigns;
        assigns.reserve(value.size());
        for (const JsonValue member : value) {
            const FieldSpec<R>* field = table.find(member.key());
            if (!field) {
                return Failure{"unknown field \"" + std::string(member.key()) + "\" (" +
                               detail::recordFieldNames(names(table)) + ")"};
            }
            Result<Assign<R>> assign = field->parse(member, context);
            if (!assign) {
                const std::string& inner = assign.error();
                return Failure{field->name + (inner.starts_with('[') ? "" : ": ") + inner};
            }
            assigns.push_back(std::move(*assign));
        }
        return Assign<R>([assigns = std::move(assigns)](R& record, const BuildScope& scope) {
            for (const Assign<R>& assign : assigns) {
                assign(record, scope);
            }
        });
    }

    static FieldReading read(const R& record) {
        const FieldTable<R>& table = recordFields<R>();
        FieldReading reading;
        for (const FieldSpec<R>& field : table.all()) {
            reading.entries.push_back(field.read ? field.read(record) : FieldReading());
        }
        reading.text = detail::recordText(names(table), reading.entries);
        return reading;
    }

private:
    static std::vector<std::string> names(const FieldTable<R>& table) {
        std::vector<std::string> found;
        for (const FieldSpec<R>& field : table.all()) {
            found.push_back(field.name);
        }
        return found;
    }
};

}  // namespace zarvolt::engine
