/*
 * Turns the JSON form of a binding into a checked ClickBinding and finds the behaviour it calls.
 * Loading and clicking both go through findReceiver, so they choose by the same rule. The result
 * is not stored: receiver searches again on each call and so notices components destroyed since
 * loading.
 */
#include "platform/ui/click_binding.h"

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"

namespace gg {

namespace {

Behaviour* findReceiver(const SceneObject& target, const std::string& component, const std::string& method) {
    const TypeInfo* wanted = component.empty() ? nullptr : TypeRegistry::instance().byName(component);
    // An unregistered type name gives no receiver; it must not pass for an absent filter.
    if (!component.empty() && !wanted) return nullptr;
    for (auto& c : target.components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || c->isDestroyed()) continue;
        const TypeInfo* t = b->typeInfo();
        // A behaviour without type info can satisfy only a binding that names no component.
        if (wanted && !(t && t->isA(*wanted))) continue;
        if (b->hasMethod(method)) return b;
    }
    return nullptr;
}

}  // namespace

Behaviour* ClickBinding::receiver() const {
    const SceneObject* t = target.get();
    return t ? findReceiver(*t, component, method) : nullptr;
}

void FieldCodec<ClickBinding>::read(const nlohmann::json& j, ClickBinding& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected {\"target\": {\"ref\": path}, \"method\": name}");
    // Reporting unknown keys exposes a misspelt "argument", which would otherwise be dropped
    // silently.
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "method" && key != "argument")
            ctx.fail("unknown key '" + key + "' in a click binding");
    if (!j.contains("method") || !j["method"].is_string() || j["method"].get<std::string>().empty())
        ctx.fail("a click binding needs a method name");
    if (j.contains("component") && !j["component"].is_string()) ctx.fail("'component' must be a type name");
    // Clears whatever out held, so an omitted component or argument does not keep an earlier
    // value.
    out = {};
    out.method = j["method"].get<std::string>();
    out.component = j.value("component", std::string());
    if (j.contains("argument")) {
        const auto& a = j["argument"];
        // The integer test comes before the float test and keeps the kinds apart: 3 is stored as
        // an int, 3.0 as a float. A null leaves the argument as if it had been omitted.
        if (a.is_boolean())
            out.argument = a.get<bool>();
        else if (a.is_number_integer())
            out.argument = a.get<int>();
        else if (a.is_number_float())
            out.argument = a.get<float>();
        else if (a.is_string())
            out.argument = a.get<std::string>();
        else if (!a.is_null())
            ctx.fail("the argument must be a number, true or false, or a text");
    }
    if (!j.contains("target")) ctx.fail("a click binding needs a target");
    SceneObject* target = readObjectRef(j["target"], ctx);
    if (!target) ctx.fail("a click binding needs a target");
    out.target = Ref<SceneObject>(target);
    // The search below would also fail for an unknown type; testing it first gives a more exact
    // message.
    if (!out.component.empty() && !TypeRegistry::instance().byName(out.component))
        ctx.fail("unknown component type '" + out.component + "'");
    // The target's behaviours must already be attached when this runs. The dereference also relies
    // on the null check above not returning from fail.
    if (!findReceiver(*target, out.component, out.method))
        ctx.fail("no " + (out.component.empty() ? std::string("behaviour") : out.component) + " on '" +
                 target->name() + "' has a method '" + out.method + "'");
}

}  // namespace gg
