/*
 * Converts text to numbers, truth values and camel-case names, and throws `ConversionError`
 * instead of returning a default. The number parsers trim the text, reject forms the standard
 * function would let through or misread, then require the whole remainder to be consumed. Messages
 * quote the caller's untrimmed text.
 */
#include "game/framework/string_extend.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cwctype>

#include "game/framework/game_namespace.h"

namespace gallop {

namespace {

// The result is a view into the caller's buffer, so it must not outlive that buffer. Text made
// only of white space gives an empty view.
std::string_view trim(std::string_view s) {
    constexpr std::string_view ws = " \t\r\n\v\f";
    const size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

std::string quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// Decimal digits with an optional sign, nothing else (no hexadecimal, no group separators).
template <class I>
I parseWhole(std::string_view str) {
    std::string_view t = trim(str);
    // `std::from_chars` does not accept a plus sign, so one is removed by hand. The next check
    // then stops "++5" and "+-5", and a minus for unsigned types.
    const bool plus = !t.empty() && t[0] == '+';
    if (plus) t.remove_prefix(1);
    if (t.empty() || t[0] == '+' || (t[0] == '-' && (plus || std::is_unsigned_v<I>)))
        throw ConversionError(quoted(str) + " is not a decimal whole number");
    I v{};
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec == std::errc::result_out_of_range) throw ConversionError(quoted(str) + " is out of range");
    // Parsing stops at the first character that does not fit, so "12a" leaves `end` before the "a"
    // and is refused.
    if (ec != std::errc() || end != t.data() + t.size())
        throw ConversionError(quoted(str) + " is not a decimal whole number");
    return v;
}

// strtof/strtod follow the process's LC_NUMERIC, which is the "current number format" here.
template <class F>
F parseReal(std::string_view str, F (*conv)(const char*, char**)) {
    // The conversion function needs a terminated string, which a view does not promise, hence the
    // copy.
    const std::string t(trim(str));
    // The C functions also read hexadecimal, so it is ruled out beforehand.
    const bool hex = t.find("0x") != std::string::npos || t.find("0X") != std::string::npos;
    if (t.empty() || hex) throw ConversionError(quoted(str) + " is not a number");
    char* end = nullptr;
    // `errno` is cleared first because a successful conversion leaves an old value in place.
    errno = 0;
    const F v = conv(t.c_str(), &end);
    if (end != t.c_str() + t.size()) throw ConversionError(quoted(str) + " is not a number");
    // Underflow may also set `ERANGE`, but its result is zero or tiny and is accepted. Only a
    // range error with an infinite result is refused.
    if (errno == ERANGE && std::isinf(v)) throw ConversionError(quoted(str) + " is out of range");
    return v;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: `std::tolower` is undefined for negative values, which a plain `char`
    // above 0x7F can have.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// One UTF-8 code point at the start of `s`: its value and byte length (a stray byte counts as itself).
std::pair<char32_t, size_t> firstCodePoint(std::string_view s) {
    // `s` must not be empty; `ToLowerCamelCase` checks this before calling.
    const auto b0 = static_cast<unsigned char>(s[0]);
    size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 1;
    if (len > s.size()) len = 1;
    if (len == 1) return {b0, 1};
    // The mask keeps the payload bits of the lead byte. For C3 A9, `len` is 2, the mask is 0x1F
    // and `cp` starts at 3; the second byte adds 0x29, giving 0xE9.
    char32_t cp = b0 & (0x7F >> len);
    for (size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return {b0, 1};
        cp = (cp << 6) | (b & 0x3F);
    }
    return {cp, len};
}

// The reverse of `firstCodePoint`: 0xE9 falls in the two-byte branch and becomes C3 A9.
std::string encodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace

int32_t StringExtend::ToInt(std::string_view str) {
    return parseWhole<int32_t>(str);
}
int64_t StringExtend::ToInt64(std::string_view str) {
    return parseWhole<int64_t>(str);
}
uint64_t StringExtend::ToUInt64(std::string_view str) {
    return parseWhole<uint64_t>(str);
}

float StringExtend::ToFloat(std::string_view str) {
    return parseReal<float>(str, &std::strtof);
}
double StringExtend::ToDouble(std::string_view str) {
    return parseReal<double>(str, &std::strtod);
}

bool StringExtend::ToBool(std::string_view str) {
    const std::string_view t = trim(str);
    if (equalsIgnoreCase(t, "true")) return true;
    if (equalsIgnoreCase(t, "false")) return false;
    throw ConversionError(quoted(str) + " is not a truth value (true or false)");
}

std::string StringExtend::ToLowerCamelCase(std::string_view str) {
    if (str.empty()) throw ConversionError("ToLowerCamelCase: the text is empty");
    const auto [cp, len] = firstCodePoint(str);
    std::string first;
    // A value of 0x80 or more with length 1 is a stray byte. It is copied raw, since encoding it
    // would turn it into two bytes.
    if (cp < 0x80)
        first = static_cast<char>(std::tolower(static_cast<unsigned char>(cp)));
    else if (len == 1)
        first = str.substr(0, 1);
    else
        first = encodeUtf8(static_cast<char32_t>(std::towlower(static_cast<wint_t>(cp))));
    // `len` is the length in the source text, so the rest is cut correctly even if the lower-case
    // letter takes a different number of bytes.
    return first + std::string(str.substr(len));
}

void StringExtend::failEnum(std::type_index type, std::string_view typeStr) {
    std::string names;
    if (const auto* members = EnumNames::members(type))
        for (const auto& [name, value] : *members) names += (names.empty() ? "" : ", ") + name;
    throw ConversionError(
        quoted(typeStr) + " is not a member of the enumeration" +
        (names.empty() ? std::string(" (its members are not registered)") : " (" + names + ")"));
}

// Used by `ToT` after parsing at 64 bits: "300" parses, but does not fit an 8-bit type.
void StringExtend::failRange(std::string_view str) {
    throw ConversionError(quoted(str) + " is out of range");
}

}  // namespace gallop
