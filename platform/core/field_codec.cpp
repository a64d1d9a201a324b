/*
 * Each read checks the shape of the JSON before converting it and reports a mismatch through
 * LoadContext::fail, which never returns, so the lines after a check may rely on it. Templates,
 * assets and scene objects are requested from the context by path, and nothing is opened here.
 * Enum names sit in one process-wide table that EnumNames::add fills and the enum codec searches.
 * The context also keeps the stack of field names from which fieldPath builds the place shown in
 * errors.
 */
#include "platform/core/field_codec.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/type_registry.h"

namespace gg {

void LoadContext::warn(const std::string& what) {
    Log::warning(what);
}

// Joins the stack with dots, except before a list index: "waves", "[2]", "delay" gives
// "waves[2].delay".
std::string LoadContext::fieldPath() const {
    std::string out;
    for (auto& f : fieldStack_) {
        if (!out.empty() && f[0] != '[') out += '.';
        out += f;
    }
    return out;
}

namespace {
// GG_ENUM registers from static initialisers in other translation units, whose order is
// unspecified, so the table is built on first use.
std::map<std::type_index, std::vector<std::pair<std::string, int>>>& enumTable() {
    static std::map<std::type_index, std::vector<std::pair<std::string, int>>> table;
    return table;
}
}  // namespace

// Registering a type again replaces its whole list.
void EnumNames::add(std::type_index t, std::vector<std::pair<std::string, int>> members) {
    enumTable()[t] = std::move(members);
}

const std::vector<std::pair<std::string, int>>* EnumNames::members(std::type_index t) {
    auto it = enumTable().find(t);
    return it == enumTable().end() ? nullptr : &it->second;
}

// An unregistered type and an unknown name both return false and leave out untouched.
bool EnumNames::parse(std::type_index t, std::string_view name, int& out) {
    if (auto* m = members(t))
        for (auto& [n, v] : *m)
            if (n == name) {
                out = v;
                return true;
            }
    return false;
}

// When two members share a value the first registered name wins; a value without a name comes back
// as its decimal digits.
std::string EnumNames::name(std::type_index t, int value) {
    if (auto* m = members(t))
        for (auto& [n, v] : *m)
            if (v == value) return n;
    return std::to_string(value);
}

void readFloats(const nlohmann::json& j, float* out, int n, LoadContext& ctx) {
    if (!j.is_array() || static_cast<int>(j.size()) != n)
        ctx.fail("expected a list of " + std::to_string(n) + " numbers");
    // Elements are stored as they pass, so a failure at index 2 leaves out[0] and out[1] already
    // overwritten.
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) ctx.fail("expected a list of " + std::to_string(n) + " numbers");
        // Beyond the float range the value would load as infinity.
        if (!(std::abs(j[i].get<double>()) <= std::numeric_limits<float>::max()))
            ctx.fail("the number " + j[i].dump() + " is out of range");
        out[i] = j[i].get<float>();
    }
}

void FieldCodec<quat>::read(const nlohmann::json& j, quat& out, LoadContext& ctx) {
    vec3 e;
    readFloats(j, &e[0], 3, ctx);
    out = fromEuler(e);
}

void FieldCodec<Color>::read(const nlohmann::json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length is tested because sscanf would accept the first three pairs of a longer
        // string. "#FF8000" reads 255, 128, 0 and a keeps its 255, giving about (1, 0.502, 0, 1).
        const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                        (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
        if (!ok) ctx.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    if (j.is_array() && j.size() == 3) {
        float v[3];
        readFloats(j, v, 3, ctx);
        out = {v[0], v[1], v[2], 1.0f};
        return;
    }
    // Any shape not handled above lands here, so its error asks for four numbers.
    float v[4];
    readFloats(j, v, 4, ctx);
    out = {v[0], v[1], v[2], v[3]};
}

void FieldCodec<TemplateRef>::read(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return;
    }
    // contains must come before the lookup: operator[] on a const json is undefined for a missing
    // key.
    if (!j.is_object() || !j.contains("template") || !j["template"].is_string())
        ctx.fail("expected {\"template\": path}");
    out.path = j["template"].get<std::string>();
    out.data = ctx.loadTemplate(out.path);
    if (!out.data) ctx.fail("no template '" + out.path + "'");
}

void FieldCodec<TextAsset>::read(const nlohmann::json& j, TextAsset& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string())
        ctx.fail("expected {\"asset\": path}");
    // The cast is unchecked: what loadAsset returns for this type must really be a TextAsset.
    auto p =
        std::static_pointer_cast<TextAsset>(ctx.loadAsset(typeid(TextAsset), j["asset"].get<std::string>()));
    // A missing text asset stops the load, while the shared_ptr codec only warns and leaves its
    // field empty.
    if (!p) ctx.fail("no text asset '" + j["asset"].get<std::string>() + "'");
    out = *p;
}

SceneObject* readObjectRef(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) ctx.fail("expected {\"ref\": path}");
    return ctx.resolveObject(j["ref"].get<std::string>());
}

// A null reference gives null quietly, but an object that lacks the component is an error.
Component* readComponentRef(const nlohmann::json& j, LoadContext& ctx, bool (*matches)(const Component*)) {
    SceneObject* o = readObjectRef(j, ctx);
    if (!o) return nullptr;
    Component* c = nullptr;
    if (j.contains("component")) {
        const TypeInfo* t = TypeRegistry::instance().byName(j["component"].get<std::string>());
        if (!t) ctx.fail("unknown component type '" + j["component"].get<std::string>() + "'");
        c = o->getComponentByType(*t);
    } else {
        // Without a type name, the first live component that matches accepts is taken, so the
        // order of components() decides between several.
        for (auto& comp : o->components())
            if (!comp->isDestroyed() && matches(comp.get())) {
                c = comp.get();
                break;
            }
    }
    if (!c) ctx.fail("'" + j["ref"].get<std::string>() + "' has no component of the field's type");
    return c;
}

}  // namespace gg
