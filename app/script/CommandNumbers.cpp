#include "app/script/CommandNumbers.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace Cardora::App {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The word begins as a written number of this type does: a digit (a decimal may also begin with
// its point), after a '-' only when negative numbers are allowed. This keeps out what
// std::from_chars would take but a command never means: "inf", "nan", "infinity".
template <class Number>
bool beginsLikeANumber(std::string_view word, bool negativeAllowed) {
    if (negativeAllowed && !word.empty() && word.front() == '-')
        word.remove_prefix(1);
    if (word.empty())
        return false;
    return isDigit(word.front()) || (std::is_floating_point_v<Number> && word.front() == '.');
}

// The whole word as a number of the type, or none when any of it is left over or the type
// cannot hold it.
template <class Number>
std::optional<Number> wholeWord(std::string_view word) {
    Number value{};
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc{} || stop != end)
        return std::nullopt;
    return value;
}

// Text too small for a float still names a number: it rounds to zero or the nearest tiny
// float, as it does through a double. Text too large for a float names none (it would be
// infinity).
std::optional<float> wholeWordAsFloat(std::string_view word) {
    if (std::optional<float> value = wholeWord<float>(word))
        return value;
    std::optional<double> wide = wholeWord<double>(word);
    if (wide && std::fabs(*wide) < static_cast<double>(std::numeric_limits<float>::min()))
        return static_cast<float>(*wide);
    return std::nullopt;
}

} // namespace

template <class Number>
std::optional<Number> readNumber(std::string_view word, Number lowest, Number highest) {
    bool negativeAllowed = false;
    if constexpr (std::is_signed_v<Number>)
        negativeAllowed = lowest < 0;
    if (!beginsLikeANumber<Number>(word, negativeAllowed))
        return std::nullopt;
    std::optional<Number> value;
    if constexpr (std::is_same_v<Number, float>)
        value = wholeWordAsFloat(word);
    else
        value = wholeWord<Number>(word);
    if (!value)
        return std::nullopt;
    // A NaN would pass the range check below, as every comparison with it is false.
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(*value))
            return std::nullopt;
    if (*value < lowest || *value > highest)
        return std::nullopt;
    return value;
}

template std::optional<int> readNumber<int>(std::string_view, int, int);
template std::optional<std::uint64_t> readNumber<std::uint64_t>(std::string_view, std::uint64_t,
                                                                std::uint64_t);
template std::optional<float> readNumber<float>(std::string_view, float, float);
template std::optional<double> readNumber<double>(std::string_view, double, double);

} // namespace Cardora::App
