#pragma once

// The numbers of the driver's command words, read one way for every command: the whole word in
// plain decimal digits (decimals may have a point and an exponent), with nothing before or after
// it: no space, no '+', no hex prefix, no "inf" or "nan". A '-' is taken only where the range
// reaches below zero, so "-0" is no card, pile or duration. A number outside [lowest, highest],
// or one the type cannot hold, is refused like any other malformed word: the caller answers
// with an error sentence naming the accepted range.

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace Cardora::App {

// Defined for int, std::uint64_t, float and double.
template <class Number>
std::optional<Number> readNumber(std::string_view word,
                                 Number lowest = std::numeric_limits<Number>::lowest(),
                                 Number highest = std::numeric_limits<Number>::max());

// The card or pile number in a word: a whole number from 0 up.
inline std::optional<int> readIndex(std::string_view word) {
    return readNumber<int>(word, 0);
}

} // namespace Cardora::App
