#pragma once

#include <cstddef>
#include <vector>

#include "engine/data/binding.h"
#include "engine/data/field_codec.h"

namespace zarvolt::engine {

// The bindings of one control event from scene data: a button's clicks, a pointer's press or its
// release. A control keeps these apart from the listeners code adds.
class BindingList {
public:
    void add(Binding binding) { m_bindings.push_back(std::move(binding)); }
    void clear() { m_bindings.clear(); }
    std::size_t size() const { return m_bindings.size(); }
    bool empty() const { return m_bindings.empty(); }
    const Binding& operator[](std::size_t index) const { return m_bindings[index]; }

    // In order. An operation that changes the list while it runs does not change this round.
    void invoke() const;

private:
    std::vector<Binding> m_bindings;
};

namespace detail {
Result<Assign<BindingList>> parseBindingList(const JsonValue& value, FieldContext& context);
FieldReading readBindingList(const BindingList& list);
}  // namespace detail

// [{"target": "/Canvas#UI", "call": "btnChoose", "arg": 3}, ...]; "arg" only for an operation
// that takes one.
template <>
struct FieldCodec<BindingList> {
    static Result<Assign<BindingList>> parse(const JsonValue& value, FieldContext& context) {
        return detail::parseBindingList(value, context);
    }
    static FieldReading read(const BindingList& list) { return detail::readBindingList(list); }
};

}  // namespace zarvolt::engine
