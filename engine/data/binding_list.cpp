/*
 * Turns a JSON list of bindings into calls on components in two stages. Parsing resolves each
 * target and operation and prepares the argument, stopping at the first error. The returned Assign
 * fills the list later, when a BuildScope can turn the slots into components. From then on invoke
 * runs the bindings and readBindingList describes them.
 */
#include "engine/data/binding_list.h"

#include "engine/data/component_type.h"
#include "engine/data/object_path.h"

namespace zarvolt::engine {
namespace {

constexpr std::string_view kBindingShape = R"({"target": "/Path#Type", "call": "operation"})";

// One checked entry. It holds a slot and not a component, so the same parsed data can be bound
// anew in each BuildScope.
struct PreparedBinding {
    ComponentSlot target;
    std::string operation;
    PreparedCall call;
};

Result<PreparedBinding> parseBinding(const JsonValue& value, FieldContext& context) {
    const std::optional<JsonValue> targetValue = value.find("target");
    const std::optional<JsonValue> callValue = value.find("call");
    if (!targetValue || !callValue) {
        return expectedButGot(kBindingShape, value);
    }
    // A misspelt key such as "args" is refused here; otherwise it would be ignored without a word.
    for (const JsonValue member : value) {
        if (member.key() != "target" && member.key() != "call" && member.key() != "arg") {
            return Failure{"unknown key \"" + std::string(member.key()) +
                           "\" (a binding has target, call and arg)"};
        }
    }
    Result<std::string> targetText = stringFromJson(*targetValue);
    Result<std::string> operationName = stringFromJson(*callValue);
    if (!targetText) {
        return Failure{"target: " + targetText.error()};
    }
    if (!operationName) {
        return Failure{"call: " + operationName.error()};
    }
    // Checked before resolving, so that a target without a component type gets a message showing
    // the form.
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
    const std::optional<JsonValue> argument = value.find("arg");
    // A missing arg reaches prepare as a null pointer; an error from it is reported under
    // Type.operation.
    Result<PreparedCall> call = operation->prepare(argument ? &*argument : nullptr, context);
    if (!call) {
        return Failure{target->type->name() + "." + operation->name + ": " + call.error()};
    }
    return PreparedBinding{target->slot, operation->name, std::move(*call)};
}

}  // namespace

void BindingList::invoke() const {
    // The copy keeps the running closure alive and the loop valid even if an operation clears or
    // refills the list.
    const std::vector<Binding> round = m_bindings;
    for (const Binding& binding : round) {
        binding.invoke();
    }
}

namespace detail {

Result<Assign<BindingList>> parseBindingList(const JsonValue& value, FieldContext& context) {
    if (!value.isArray()) {
        return expectedButGot("a list of bindings", value);
    }
    std::vector<PreparedBinding> bindings;
    for (const JsonValue entry : value) {
        Result<PreparedBinding> binding = parseBinding(entry, context);
        if (!binding) {
            // The entries before this one were all pushed, so size() is its index: a bad third
            // entry gives "[2]: ".
            return Failure{"[" + std::to_string(bindings.size()) + "]: " + binding.error()};
        }
        bindings.push_back(std::move(*binding));
    }
    return Assign<BindingList>(
        [bindings = std::move(bindings)](BindingList& list, const BuildScope& scope) {
            // Assigning replaces earlier bindings, so applying it twice does not double them.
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
        // A destroyed target is listed as "none.btnChoose" with null pointers, so entries still
        // match the list one to one.
        reading.entries.push_back(
            {(target ? objectPath(target->object()) : "none") + "." + list[i].operation(),
             target ? &target->object() : nullptr, target});
    }
    reading.text = listText(reading.entries);
    return reading;
}

}  // namespace detail
}  // namespace zarvolt::engine
