#pragma once

// The conversion of one JSON number's text to its value, exact and safe whatever the text:
// integers that fit 64 bits stay integers, everything else is the double nearest to the
// decimal value (std::from_chars rounds correctly), a value too small for a double reads as
// zero of its sign, and one too large for a double is refused.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace Engine::Json {

struct ParsedNumber {
    enum Kind { Int64, Uint64, Double, TooBig };
    Kind kind = TooBig;
    std::int64_t int64 = 0;
    std::uint64_t uint64 = 0;
    double real = 0;
};

// `text` follows the JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
ParsedNumber parseNumber(std::string_view text);

// What a number reads as through Json::Value (and every reader that must agree with it).

// The integer a double holds, when it is whole and fits 64 bits.
inline std::optional<std::int64_t> wholeOf(double d) {
    // 2^63 is exact as a double; anything from there up does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (d >= -kLimit && d < kLimit && std::trunc(d) == d)
        return static_cast<std::int64_t>(d);
    return std::nullopt;
}

// The float a double rounds to, unless that is infinite. Everything short of the midpoint
// between the largest float and 2^128 rounds to a finite float: the shortest text of FLT_MAX,
// 3.4028235e38, reads as a double just above it.
inline std::optional<float> finiteFloatOf(double d) {
    constexpr double kRoundsToInfinity = 0x1.ffffffp127;
    if (!(std::fabs(d) < kRoundsToInfinity))
        return std::nullopt;
    return static_cast<float>(d);
}

inline std::optional<int> intOf(const ParsedNumber& number) {
    std::optional<std::int64_t> whole;
    if (number.kind == ParsedNumber::Int64)
        whole = number.int64;
    else if (number.kind == ParsedNumber::Double)
        whole = wholeOf(number.real);
    if (whole && *whole >= std::numeric_limits<int>::min() &&
        *whole <= std::numeric_limits<int>::max())
        return static_cast<int>(*whole);
    return std::nullopt;
}

inline std::optional<float> floatOf(const ParsedNumber& number) {
    switch (number.kind) {
    case ParsedNumber::Int64:
        return finiteFloatOf(static_cast<double>(number.int64));
    case ParsedNumber::Uint64:
        return finiteFloatOf(static_cast<double>(number.uint64));
    case ParsedNumber::Double:
        return finiteFloatOf(number.real);
    case ParsedNumber::TooBig:
        break;
    }
    return std::nullopt;
}

} // namespace Engine::Json
