// The one optional argument that by-name calls carry (delayed calls carry none, button bindings and
// routine starts may pass one constant).
#pragma once
#include <string>
#include <variant>

namespace gg {

using Value = std::variant<std::monostate, int, float, bool, std::string>;

inline bool hasValue(const Value& v) {
    return !std::holds_alternative<std::monostate>(v);
}

// Converts an argument to the type a method takes; numbers convert between int, float and bool.
template <class T>
T valueAs(const Value& v);

}  // namespace gg
