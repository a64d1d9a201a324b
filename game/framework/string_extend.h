// Text conversions of the framework: numbers with the process's number format, truth values,
// enumeration members by name (enums registered with GG_ENUM) and lower camel case.
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "game/framework/framework_error.h"
#include "game/framework/game_namespace.h"
#include "platform/core/field_codec.h"

namespace gallop {

class StringExtend {
public:
    // `str` as a T: text as it is, numbers, truth values ("true"/"false" in any case) and enum members
    // by name. Throws ConversionError for text that does not convert.
    template <class T>
    static T ToT(std::string_view str);
    // The member of T named exactly `typeStr`.
    template <class T>
    static T ToEnum(std::string_view typeStr);
    // A decimal 32-bit signed integer; white space around it and a leading sign are allowed.
    static int32_t ToInt(std::string_view str);
    // A single-precision number in the process's current number format (its decimal separator).
    static float ToFloat(std::string_view str);
    // The first character lower-cased by the current locale, the rest unchanged; throws for empty text.
    static std::string ToLowerCamelCase(std::string_view str);

    static bool ToBool(std::string_view str);
    static double ToDouble(std::string_view str);
    static int64_t ToInt64(std::string_view str);
    static uint64_t ToUInt64(std::string_view str);

private:
    [[noreturn]] static void failEnum(std::type_index type, std::string_view typeStr);
    [[noreturn]] static void failRange(std::string_view str);
    template <class>
    static constexpr bool unsupported = false;
};

template <class T>
T StringExtend::ToEnum(std::string_view typeStr) {
    static_assert(std::is_enum_v<T>, "ToEnum: T must be an enumeration");
    T out{};
    if (!enumFromName(typeStr, out)) failEnum(typeid(T), typeStr);
    return out;
}

template <class T>
T StringExtend::ToT(std::string_view str) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(str);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ToBool(str);
    } else if constexpr (std::is_enum_v<T>) {
        return ToEnum<T>(str);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        const int64_t v = ToInt64(str);
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) failRange(str);
        return static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T>) {
        const uint64_t v = ToUInt64(str);
        if (v > std::numeric_limits<T>::max()) failRange(str);
        return static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return ToFloat(str);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(ToDouble(str));
    } else {
        static_assert(unsupported<T>, "ToT: no conversion from text to this type");
    }
}

}  // namespace gallop
