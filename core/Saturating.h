#pragma once

// Counters that a long life of play (or a stored value near the limit) could push past their
// type: they stop at the type's end instead of wrapping, which for signed integers would be
// undefined behaviour and would store a negative count.

#include <concepts>
#include <limits>

namespace Cardora::Model {

// a + b, held at the type's maximum or minimum when the sum does not fit.
template <std::signed_integral Int>
constexpr Int saturatingAdd(Int a, Int b) {
    Int sum{};
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
}

} // namespace Cardora::Model
