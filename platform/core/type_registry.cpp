/*
 * Owns the descriptions of all registered types and finds them by name or by type. Member look-ups
 * start at the type itself and climb through its bases, which are resolved through the registry at
 * each step, so a base may be registered after the types derived from it.
 */
#include "platform/core/type_registry.h"

#include <stdexcept>

#include "platform/core/behaviour.h"

namespace gg {

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::byName(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::byType(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
}

TypeInfo& TypeRegistry::add(TypeInfo info) {
    if (byName_.count(info.name)) throw std::logic_error("type '" + info.name + "' registered twice");
    auto stored = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo& ref = *stored;
    // Both maps lead to one heap object: the name map owns it, this one only points to it. Its
    // address stays fixed as the maps grow, so the returned reference remains valid while fields
    // are added.
    byType_[ref.type] = &ref;
    byName_[ref.name] = std::move(stored);
    return ref;
}

const TypeInfo* TypeInfo::base() const {
    // A root type has void as its base; with no entry for void this gives null, which ends the
    // walks.
    return TypeRegistry::instance().byType(baseType);
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == &other) return true;
    return false;
}

const FieldInfo* TypeInfo::findField(std::string_view n) const {
    // The nearest class wins, so a derived field hides a base field of the same name.
    for (const TypeInfo* t = this; t; t = t->base())
        if (auto it = t->fields.find(n); it != t->fields.end()) return &it->second;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (auto it = t->methods.find(n); it != t->methods.end()) return &it->second;
    return nullptr;
}

const RoutineInfo* TypeInfo::findRoutine(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (auto it = t->routines.find(n); it != t->routines.end()) return &it->second;
    return nullptr;
}

// The engine's own base classes, so that lookups by base walk to them.
GG_REGISTER(Component, void, "Component") {}
GG_REGISTER(Behaviour, Component, "Behaviour") {}

}  // namespace gg
