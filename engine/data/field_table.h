#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json_document.h"

#include "engine/data/build_scope.h"
#include "engine/data/field_codec.h"
#include "engine/result.h"

namespace zarvolt::engine {

class FieldContext;

// One field scene data may set on an `Owner` (a Component, a Transform or a RectTransform).
template <class Owner>
struct FieldSpec {
    std::string name;
    std::function<Result<Assign<Owner>>(const JsonValue& value, FieldContext& context)> parse;
    // Empty for a field that can be set and not read back.
    std::function<FieldReading(const Owner& owner)> read;
};

// The fields of one type, in the order they were declared.
template <class Owner>
class FieldTable {
public:
    const FieldSpec<Owner>* find(std::string_view name) const {
        for (const FieldSpec<Owner>& field : m_fields) {
            if (field.name == name) {
                return &field;
            }
        }
        return nullptr;
    }
    bool add(FieldSpec<Owner> field) {
        if (find(field.name)) {
            return false;
        }
        m_fields.push_back(std::move(field));
        return true;
    }
    const std::vector<FieldSpec<Owner>>& all() const { return m_fields; }

private:
    std::vector<FieldSpec<Owner>> m_fields;
};

}  // namespace zarvolt::engine
