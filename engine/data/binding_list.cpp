#include "engine/data/binding_list.h"

#include <nlohmann/json.hpp>

#include "engine/data/component_type.h"
#include "engine/data/object_path.h"

namespace zarvolt::engine {
namespace {

constexpr std::string_view kBindingShape = R"({"target": "/Path#Type", "call": "operation"})";

struct PreparedBinding {
    ComponentSlot target;
    std::string operation;
    PreparedCall call;
};

Result<PreparedBinding> parseBinding(const Json& value, FieldContext& context) {
    if (!value.is_object() || !value.contains("target") || !value.contains("call")) {
        return expectedButGot(kBindingShape, value);
    }
    for (const auto& [key, ignored] : value.items()) {
        if (key != "target" && key != "call" && key != "arg") {
            return Failure{"unknown key \"" + key + "\" (a binding has target, call and arg)"};
        }
    }
    Result<std::string> targetText = stringFromJson(value["target"]);
    Result<std::string> operationName = stringFromJson(value["call"]);
    if (!targetText) {
        return Failure{"target: " + targetText.error()};
    }
    if (!operationName) {
        return Failure{"call: " + operationName.error()};
    }
    if (targetText->find('#') == std::string::npos) {
        return Failure{"target: expected a component such as \"/Canvas#UI\", got \"" + *targetText +
                       "\""};
    }
    Result<FieldContext::ResolvedComponent> target =
        context.resolveComponent(*targetText, typeid(Component));
    if (!target) {
        return Failure{"target: " + target.error()};
    }
    const Operation* operation = target->type->findOperation(*operationName);
    if (!operation) {
        return Failure{"call: " + target->type->name() + " has no operation \"" + *operationName +
                       "\""};
    }
    const auto argument = value.find("arg");
    Result<PreparedCall> call =
        operation->prepare(argument == value.end() ? nullptr : &*argument, context);
    if (!call) {
        return Failure{target->type->name() + "." + operation->name + ": " + call.error()};
    }
    return PreparedBinding{target->slot, operation->name, std::move(*call)};
}

}  // namespace

void BindingList::invoke() const {
    const std::vector<Binding> round = m_bindings;
    for (const Binding& binding : round) {
        binding.invoke();
    }
}

namespace detail {

Result<Assign<BindingList>> parseBindingList(const Json& value, FieldContext& context) {
    if (!value.is_array()) {
        return expectedButGot("a list of bindings", value);
    }
    std::vector<PreparedBinding> bindings;
    for (std::size_t i = 0; i < value.size(); ++i) {
        Result<PreparedBinding> binding = parseBinding(value[i], context);
        if (!binding) {
            return Failure{"[" + std::to_string(i) + "]: " + binding.error()};
        }
        bindings.push_back(std::move(*binding));
    }
    return Assign<BindingList>(
        [bindings = std::move(bindings)](BindingList& list, const BuildScope& scope) {
            list.clear();
            for (const PreparedBinding& binding : bindings) {
                list.add(Binding(Ref<Component>(scope.component(binding.target)), binding.operation,
                                 binding.call(scope)));
            }
        });
}

FieldReading readBindingList(const BindingList& list) {
    FieldReading reading;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Component* target = list[i].target().get();
        reading.entries.push_back(
            {(target ? objectPath(target->object()) : "none") + "." + list[i].operation(),
             target ? &target->object() : nullptr, target});
    }
    reading.text = listText(reading.entries);
    return reading;
}

}  // namespace detail
}  // namespace zarvolt::engine
