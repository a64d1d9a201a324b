/*
 * Turns bridge values into text: type names for call signatures and type errors, contents for
 * readable descriptions. Both visit the variant, so a type added to Storage needs its own branch
 * in bridgeTypeName and in describe, whose last branches catch whatever is left.
 */
#include "platform/device/bridge_value.h"

#include <charconv>

#include "platform/device/platform_bridge.h"

namespace gg {

namespace {
template <class T>
std::string joinNumbers(const std::vector<T>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ", ";
        out += std::to_string(values[i]);
    }
    return out + "]";
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // Only quotes and backslashes are escaped, so a"b becomes "a\"b" while a line break passes
        // through as it is.
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}
}  // namespace

std::shared_ptr<BridgeObject> BridgeValue::object() const {
    // None is handled first because as would throw for it.
    if (isNone()) return nullptr;
    return as<std::shared_ptr<BridgeObject>>();
}

std::string_view BridgeValue::typeName() const {
    return std::visit([](const auto& v) { return bridgeTypeName<std::decay_t<decltype(v)>>(); }, value_);
}

std::string BridgeValue::describe() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, BridgeNone>) {
                return "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                // Must come before the integral branch: bool is integral too and would print as 1
                // or 0.
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, double>) {
                char buf[32];
                auto res = std::to_chars(buf, buf + sizeof buf, v);
                // to_chars writes no terminator, so res.ptr marks the end; 20.0 gives "20", which
                // reads like an integer.
                return std::string(buf, res.ptr);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return quoted(v);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<BridgeObject>>) {
                // The constructor stores a null object as none, so the pointer is used unchecked.
                return v->describe();
            } else if constexpr (std::is_integral_v<T>) {
                return std::to_string(v);
            } else {
                // Only the two number arrays reach this branch; an empty one gives "[]".
                return joinNumbers(v);
            }
        },
        value_);
}

void BridgeValue::wrongType(std::string_view wanted) const {
    // Calling as<std::int32_t> on a 64-bit value reports "bridge value is long, not int".
    throw BridgeError("bridge value is " + std::string(typeName()) + ", not " + std::string(wanted),
                      "    at gg::BridgeValue::as<" + std::string(wanted) + ">");
}

std::string callSignature(std::string_view method, const std::vector<BridgeValue>& args) {
    std::string out(method);
    out += '(';
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += args[i].typeName();
    }
    return out + ')';
}

std::string describeArgs(const std::vector<BridgeValue>& args) {
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += args[i].describe();
    }
    return out;
}

}  // namespace gg
