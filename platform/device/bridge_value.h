// The typed values that cross the bridge to platform objects: arguments and results of calls and
// field reads. Integer widths matter: a method taking a 64-bit "long" is not found with a 32-bit int.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace gg {

class BridgeObject;

struct BridgeNone {};

class BridgeValue {
public:
    using Storage =
        std::variant<BridgeNone, bool, std::int32_t, std::int64_t, double, std::string,
                     std::vector<std::int64_t>, std::vector<std::int32_t>, std::shared_ptr<BridgeObject>>;

    BridgeValue() = default;
    BridgeValue(BridgeNone) {}
    BridgeValue(bool v) : value_(v) {}
    BridgeValue(std::int32_t v) : value_(v) {}
    BridgeValue(std::int64_t v) : value_(v) {}
    BridgeValue(double v) : value_(v) {}
    BridgeValue(std::string v) : value_(std::move(v)) {}
    BridgeValue(const char* v) : value_(std::string(v)) {}
    BridgeValue(std::vector<std::int64_t> v) : value_(std::move(v)) {}
    BridgeValue(std::vector<std::int32_t> v) : value_(std::move(v)) {}
    // A null object is none.
    template <class T, class = std::enable_if_t<std::is_base_of_v<BridgeObject, T>>>
    BridgeValue(std::shared_ptr<T> object) {
        if (object) value_ = std::shared_ptr<BridgeObject>(std::move(object));
    }

    bool isNone() const { return std::holds_alternative<BridgeNone>(value_); }
    template <class T>
    bool is() const {
        return std::holds_alternative<T>(value_);
    }
    // Throws BridgeError naming both types when the value holds another type.
    template <class T>
    const T& as() const;
    // The object, or null when the value is none; throws BridgeError for any other type.
    std::shared_ptr<BridgeObject> object() const;

    const Storage& storage() const { return value_; }
    // The platform's name of the type: none, boolean, int, long, double, string, long[], int[], object.
    std::string_view typeName() const;
    // Readable text: 20, "vibrator", [0, 20, 20, 80], true, or the object's own description.
    std::string describe() const;

private:
    [[noreturn]] void wrongType(std::string_view wanted) const;
    Storage value_;
};

// "method(long[], int)": how the platform picks an overload from the argument types.
std::string callSignature(std::string_view method, const std::vector<BridgeValue>& args);
// "20, 255": the arguments as readable text.
std::string describeArgs(const std::vector<BridgeValue>& args);

template <class T>
constexpr std::string_view bridgeTypeName() {
    if constexpr (std::is_same_v<T, BridgeNone>)
        return "none";
    else if constexpr (std::is_same_v<T, bool>)
        return "boolean";
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return "int";
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return "long";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_same_v<T, std::vector<std::int64_t>>)
        return "long[]";
    else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>)
        return "int[]";
    else
        return "object";
}

template <class T>
const T& BridgeValue::as() const {
    if (const T* v = std::get_if<T>(&value_)) return *v;
    wrongType(bridgeTypeName<T>());
}

}  // namespace gg
