/*
 * Converts the optional call argument to the type a method expects. Numeric targets share one
 * helper, while text accepts every kind of value.
 */
#include "platform/core/value.h"

#include <stdexcept>

namespace gg {

namespace {
template <class T>
T number(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return static_cast<T>(*i);
    // Converting to int drops the fraction, so 2.7 becomes 2.
    if (auto* f = std::get_if<float>(&v)) return static_cast<T>(*f);
    if (auto* b = std::get_if<bool>(&v)) return static_cast<T>(*b ? 1 : 0);
    // A missing argument counts as zero, so a method with a numeric parameter can be called
    // without one.
    if (std::holds_alternative<std::monostate>(v)) return T{};
    throw std::invalid_argument("argument is text, a number was expected");
}
}  // namespace

template <>
int valueAs<int>(const Value& v) {
    return number<int>(v);
}
template <>
float valueAs<float>(const Value& v) {
    return number<float>(v);
}
template <>
double valueAs<double>(const Value& v) {
    return number<double>(v);
}
template <>
bool valueAs<bool>(const Value& v) {
    return number<int>(v) != 0;
}
template <>
std::string valueAs<std::string>(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    // Floats print with six decimals: 0.5 becomes "0.500000".
    if (auto* f = std::get_if<float>(&v)) return std::to_string(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return {};
}

}  // namespace gg
