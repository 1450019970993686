#include "engine/scene/binding.hpp"

#include <limits>

#include "engine/core/component.hpp"
#include "engine/engine.hpp"
#include "engine/scene/field_codec.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

namespace {

[[noreturn]] void failAt(const std::string& key, const std::string& message) {
    throw FieldError(message, "." + key);
}

const std::string& textAt(const Json& v, const char* key) {
    const auto it = v.find(key);
    if (it == v.end()) failAt(key, "missing");
    if (!it->is_string()) failAt(key, "expected a text, got " + codec::describe(*it));
    return it->get_ref<const std::string&>();
}

Component* componentOfType(const SceneObject& object, const TypeInfo& type) {
    for (const auto& c : object.components())
        if (!c->isDestroyQueued() && c->typeInfo() && c->typeInfo()->isA(type)) return c.get();
    return nullptr;
}

const char* argKind(OperationInfo::Arg arg) {
    switch (arg) {
    case OperationInfo::Arg::Int:
        return "an integer";
    case OperationInfo::Arg::String:
        return "a text";
    default:
        return "no argument";
    }
}

OperationArg readArg(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return static_cast<int>(i);
    }
    failAt("arg", "expected an integer or a text, got " + codec::describe(v));
}

void readBinding(const Json& v, Binding& out, FieldContext& ctx, bool valueMayBeArg) {
    if (!v.is_object()) codec::fail("a binding {\"target\", \"component\", \"op\"}", v);
    for (const auto& [key, value] : v.items())
        if (key != "target" && key != "component" && key != "op" && key != "arg")
            failAt(key, "unknown key (known: target, component, op, arg)");

    if (!v.contains("target")) failAt("target", "missing");
    SceneObject* object = nullptr;
    try {
        object = &codec::objectAt(v["target"], ctx);
    } catch (FieldError& e) {
        e.where = ".target";
        throw;
    }

    const std::string& typeName = textAt(v, "component");
    const TypeInfo* type = ctx.registry().find(typeName);
    if (!type || type->kind != TypeInfo::Kind::Component)
        failAt("component", "no component type '" + typeName + "'");
    Component* component = componentOfType(*object, *type);
    if (!component)
        failAt("component", "object '" + object->path() + "' has no " + typeName + " component");

    const std::string& opName = textAt(v, "op");
    const OperationInfo* op = type->findOperation(opName);
    if (!op) failAt("op", typeName + " has no operation '" + opName + "'");

    OperationArg arg;
    if (const auto it = v.find("arg"); it != v.end()) arg = readArg(*it);
    const OperationInfo::Arg given = std::holds_alternative<int>(arg) ? OperationInfo::Arg::Int
                                     : std::holds_alternative<std::string>(arg)
                                         ? OperationInfo::Arg::String
                                         : OperationInfo::Arg::None;
    const bool takesValue =
        valueMayBeArg && op->arg == OperationInfo::Arg::Int && given == OperationInfo::Arg::None;
    if (given != op->arg && !takesValue)
        failAt("arg", typeName + "." + opName + " takes " + argKind(op->arg) + ", given " +
                          argKind(given));

    out.target = component;
    out.type = type;
    out.operation = op;
    out.arg = std::move(arg);
}

} // namespace

void Binding::call() const {
    invoke(arg);
}

void Binding::call(int value) const {
    if (operation && operation->arg == OperationInfo::Arg::Int &&
        std::holds_alternative<std::monostate>(arg))
        invoke(OperationArg(value));
    else
        invoke(arg);
}

void Binding::invoke(const OperationArg& with) const {
    Component* c = target.get();
    if (!c || !operation) return;
    try {
        operation->call(type->cast(*c), with);
    } catch (const std::exception& e) {
        c->engine().log().error("Binding " + type->name + "." + operation->name + " on '" +
                                c->gameObject().path() + "' failed: " + e.what());
    }
}

void FieldCodec<Binding>::read(const Json& v, Binding& out, FieldContext& ctx) {
    readBinding(v, out, ctx, false);
}

void FieldCodec<ValueBinding>::read(const Json& v, ValueBinding& out, FieldContext& ctx) {
    readBinding(v, out, ctx, true);
}

} // namespace engine
