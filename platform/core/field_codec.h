// Reading field values from template JSON: numbers, booleans, text, vectors, colours, enums by member
// name, lists, references to objects and components inside the template by path, references to other
// templates and to assets. Each C++ field type has a FieldCodec.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gg {

class SceneObject;
class Component;
class World;
struct TemplateData;

// A malformed template, scene or field value. The message names the file, the object path and the field.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a codec may ask of the loader: where it is (for errors) and how to resolve references.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual SceneObject* resolveObject(std::string_view path) = 0;  // throws when missing
    virtual std::shared_ptr<const TemplateData> loadTemplate(std::string_view path) = 0;
    virtual std::shared_ptr<void> loadAsset(std::type_index type, std::string_view path) = 0;
    [[noreturn]] virtual void fail(const std::string& what) = 0;
    // Something the load goes on without (a missing asset), logged with the place it was met.
    virtual void warn(const std::string& what);
    void pushField(std::string name) { fieldStack_.push_back(std::move(name)); }
    void popField() { fieldStack_.pop_back(); }
    std::string fieldPath() const;

private:
    std::vector<std::string> fieldStack_;
};

// A reference to another template (a field such as a list of templates to instantiate).
struct TemplateRef {
    std::string path;
    std::shared_ptr<const TemplateData> data;
    explicit operator bool() const { return data != nullptr; }
};

// A text asset from the resource store.
struct TextAsset {
    std::string name;
    std::string text;
};

// Enum member names, registered next to the enum with GG_ENUM.
class EnumNames {
public:
    static void add(std::type_index t, std::vector<std::pair<std::string, int>> members);
    static const std::vector<std::pair<std::string, int>>* members(std::type_index t);
    static bool parse(std::type_index t, std::string_view name, int& out);
    static std::string name(std::type_index t, int value);
};

template <class T>
bool enumFromName(std::string_view name, T& out) {
    int v;
    if (!EnumNames::parse(typeid(T), name, v)) return false;
    out = static_cast<T>(v);
    return true;
}
template <class T>
std::string enumName(T value) {
    return EnumNames::name(typeid(T), static_cast<int>(value));
}

template <class T, class = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static void read(const nlohmann::json& j, T& out, LoadContext& ctx) {
        if constexpr (std::is_same_v<T, bool>) {
            if (j.is_boolean())
                out = j.get<bool>();
            else if (j.is_number_integer())
                out = j.get<int>() != 0;
            else
                ctx.fail("expected true or false");
        } else {
            if (!j.is_number()) ctx.fail("expected a number");
            // Out of the field's range, the conversion would wrap (or be undefined) and load a
            // different value than the file says.
            if constexpr (std::is_integral_v<T>) {
                if (!j.is_number_integer()) ctx.fail("expected a whole number");
                const bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>())
                                                         : std::in_range<T>(j.get<std::int64_t>());
                if (!fits) ctx.fail("the number " + j.dump() + " is out of range");
            } else {
                const double d = j.get<double>();
                if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max())))
                    ctx.fail("the number " + j.dump() + " is out of range");
            }
            out = j.get<T>();
        }
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void read(const nlohmann::json& j, T& out, LoadContext& ctx) {
        if (j.is_number_integer()) {
            out = static_cast<T>(j.get<int>());
        } else if (j.is_string()) {
            if (!enumFromName(j.get<std::string>(), out))
                ctx.fail("unknown enum member '" + j.get<std::string>() + "'");
        } else {
            ctx.fail("expected an enum member name");
        }
    }
};

template <>
struct FieldCodec<std::string> {
    static void read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) ctx.fail("expected text");
        out = j.get<std::string>();
    }
};

void readFloats(const nlohmann::json& j, float* out, int n, LoadContext& ctx);

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static void read(const nlohmann::json& j, glm::vec<N, float, glm::defaultp>& out, LoadContext& ctx) {
        readFloats(j, &out[0], N, ctx);
    }
};

template <>
struct FieldCodec<quat> {
    static void read(const nlohmann::json& j, quat& out, LoadContext& ctx);  // Euler degrees [x, y, z]
};

template <>
struct FieldCodec<Color> {
    static void read(const nlohmann::json& j, Color& out, LoadContext& ctx);  // [r,g,b,a] or "#RRGGBB[AA]"
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) ctx.fail("expected a list");
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.pushField("[" + std::to_string(i) + "]");
            FieldCodec<T>::read(j[i], out[i], ctx);
            ctx.popField();
        }
    }
};

// Raw JSON, for fields that a component reads in its own format (e.g. a track's segments).
template <>
struct FieldCodec<nlohmann::json> {
    static void read(const nlohmann::json& j, nlohmann::json& out, LoadContext&) { out = j; }
};

template <>
struct FieldCodec<TemplateRef> {
    static void read(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx);  // {"template": path}
};

template <>
struct FieldCodec<TextAsset> {
    static void read(const nlohmann::json& j, TextAsset& out, LoadContext& ctx);  // {"asset": path}
};

// Reads {"ref": "path/below/root"}; null or absent means none.
SceneObject* readObjectRef(const nlohmann::json& j, LoadContext& ctx);
Component* readComponentRef(const nlohmann::json& j, LoadContext& ctx, bool (*matches)(const Component*));

template <class T>
struct FieldCodec<Ref<T>> {
    static void read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            out = Ref<T>(readObjectRef(j, ctx));
        } else {
            Component* c = readComponentRef(
                j, ctx, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
            out = Ref<T>(dynamic_cast<T*>(c));
        }
    }
};

// Assets held by shared pointer ({"asset": "UI/Coin"}), loaded by the loader registered for T.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static void read(const nlohmann::json& j, std::shared_ptr<T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string())
            ctx.fail("expected {\"asset\": path}");
        const std::string path = j["asset"].get<std::string>();
        out = std::static_pointer_cast<T>(ctx.loadAsset(typeid(T), path));
        if (!out) ctx.warn("no asset '" + path + "'; the field stays empty");
    }
};

}  // namespace gg

#define GG_ENUM(Enum, ...)                                                                         \
    [[maybe_unused]] static const bool GG_ENUM_CONCAT(ggEnum_, __LINE__) = [] {                    \
        ::gg::EnumNames::add(typeid(Enum), std::vector<std::pair<std::string, int>>{__VA_ARGS__}); \
        return true;                                                                               \
    }()
#define GG_ENUM_CONCAT_INNER(a, b) a##b
#define GG_ENUM_CONCAT(a, b) GG_ENUM_CONCAT_INNER(a, b)
