// The type registry: each component class declares, once and next to the class, its name, its base,
// the fields that templates may set, the methods callable by name (delayed calls, by-name messages,
// button bindings, clip events) and its timed routines. See GG_REGISTER below.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/core/routine.h"
#include "platform/core/value.h"

namespace gg {

class Component;

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
};

struct MethodInfo {
    std::function<void(Component&, const Value&)> call;
};

struct RoutineInfo {
    std::function<Routine(Component&, const Value&)> start;
};

struct TypeInfo {
    std::string name;
    std::type_index type{typeid(void)};
    std::type_index baseType{typeid(void)};
    std::function<std::unique_ptr<Component>()> make;  // empty for abstract classes
    std::map<std::string, FieldInfo, std::less<>> fields;
    std::map<std::string, MethodInfo, std::less<>> methods;
    std::map<std::string, RoutineInfo, std::less<>> routines;
    int order = 0;            // creation and before-first-frame hooks of one batch run by ascending order
    bool frameHook = true;    // false when the class keeps the empty per-frame hook: the loop skips it
    bool overlayHook = true;  // false when the class keeps the empty overlay hook: the pass skips it

    const TypeInfo* base() const;
    bool isA(const TypeInfo& other) const;
    // Look-ups that walk the base chain.
    const FieldInfo* findField(std::string_view n) const;
    const MethodInfo* findMethod(std::string_view n) const;
    const RoutineInfo* findRoutine(std::string_view n) const;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();
    const TypeInfo* byName(std::string_view name) const;
    const TypeInfo* byType(std::type_index t) const;
    TypeInfo& add(TypeInfo info);

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

namespace detail {
template <class F>
struct FirstArg;
template <class R, class C, class A>
struct FirstArg<R (C::*)(A)> {
    using type = A;
};
template <class T, class M>
MethodInfo makeMethod(M T::*m) {
    using F = M T::*;
    F fn = m;
    if constexpr (std::is_invocable_v<F, T&>) {
        return {[fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); }};
    } else {
        return {[fn](Component& c, const Value& v) {
            using Arg = typename detail::FirstArg<F>::type;
            (static_cast<T&>(c).*fn)(valueAs<std::decay_t<Arg>>(v));
        }};
    }
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& field(const std::string& name, F T::*member) {
        info_.fields[name] =
            FieldInfo{name, [member, name](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                          ctx.pushField(name);
                          FieldCodec<F>::read(j, static_cast<T&>(c).*member, ctx);
                          ctx.popField();
                      }};
        return *this;
    }
    template <class M>
    TypeBuilder& method(const std::string& name, M T::*fn) {
        info_.methods[name] = detail::makeMethod<T>(fn);
        return *this;
    }
    TypeBuilder& routine(const std::string& name, Routine (T::*fn)()) {
        info_.routines[name] = {[fn](Component& c, const Value&) { return (static_cast<T&>(c).*fn)(); }};
        return *this;
    }
    template <class A>
    TypeBuilder& routine(const std::string& name, Routine (T::*fn)(A)) {
        info_.routines[name] = {[fn](Component& c, const Value& v) {
            return (static_cast<T&>(c).*fn)(valueAs<std::decay_t<A>>(v));
        }};
        return *this;
    }
    TypeBuilder& order(int o) {
        info_.order = o;
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T, class Base>
bool registerType(const char* name, void (*declare)(TypeBuilder<T>&)) {
    TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    info.baseType = typeid(Base);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.make = [] { return std::unique_ptr<Component>(new T()); };
    // A class that does not override the per-frame hook names Behaviour's own.
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        info.frameHook = !std::is_same_v<decltype(&T::everyFrame), void (Behaviour::*)()>;
        info.overlayHook = !std::is_same_v<decltype(&T::overlayPass), void (Behaviour::*)(Overlay&)>;
    }
    TypeInfo& stored = TypeRegistry::instance().add(std::move(info));
    TypeBuilder<T> builder(stored);
    if (declare) declare(builder);
    return true;
}

}  // namespace gg

#define GG_CONCAT_INNER(a, b) a##b
#define GG_CONCAT(a, b) GG_CONCAT_INNER(a, b)

// GG_REGISTER(Class, Base, "Name") { t.field("speed", &Class::speed).method("OnClick", &Class::OnClick); }
#define GG_REGISTER(Class, Base, Name)                                           \
    static void GG_CONCAT(ggDeclare_, __LINE__)(::gg::TypeBuilder<Class> & t);   \
    [[maybe_unused]] static const bool GG_CONCAT(ggRegistered_, __LINE__) =      \
        ::gg::registerType<Class, Base>(Name, &GG_CONCAT(ggDeclare_, __LINE__)); \
    static void GG_CONCAT(ggDeclare_, __LINE__)([[maybe_unused]] ::gg::TypeBuilder<Class> & t)
