#pragma once

// The conversion of one JSON number's text to its value, exact and safe whatever the text:
// integers that fit 64 bits stay integers, everything else is the double nearest to the
// decimal value (std::from_chars rounds correctly), a value too small for a double reads as
// zero of its sign, and one too large for a double is refused.

#include <cstdint>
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

} // namespace Engine::Json
