#include "platform/JsonNumber.h"

#include <charconv>
#include <system_error>

namespace Engine::Json {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether a number whose conversion was out of range lies below the smallest double rather
// than above the largest: the power of ten of its first non-zero digit is negative. A number
// with no such digit is zero and never out of range.
bool underflows(std::string_view text) {
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t integerStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    const auto integerDigits = static_cast<long long>(i - integerStart);
    // The power of ten of the first non-zero digit, before the exponent is applied.
    long long leading = 0;
    bool found = false;
    for (std::size_t k = integerStart; k < integerStart + static_cast<std::size_t>(integerDigits);
         ++k)
        if (text[k] != '0') {
            leading = integerDigits - 1 - static_cast<long long>(k - integerStart);
            found = true;
            break;
        }
    if (i < text.size() && text[i] == '.') {
        long long power = -1;
        for (++i; i < text.size() && isDigit(text[i]); ++i, --power)
            if (!found && text[i] != '0') {
                leading = power;
                found = true;
            }
    }
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        // Saturates: past a billion the answer no longer changes.
        for (; i < text.size() && isDigit(text[i]); ++i)
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (text[i] - '0');
        if (negative)
            exponent = -exponent;
    }
    return found && leading + exponent < 0;
}

} // namespace

ParsedNumber parseNumber(std::string_view text) {
    ParsedNumber number;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // Most numbers of a saved game are small integers: one pass reads them.
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    std::size_t digitsEnd = sign;
    std::int64_t magnitude = 0;
    while (digitsEnd < text.size() && isDigit(text[digitsEnd]) && digitsEnd - sign < 18)
        magnitude = magnitude * 10 + (text[digitsEnd++] - '0');
    if (digitsEnd == text.size() && digitsEnd > sign) {
        number.kind = ParsedNumber::Int64;
        number.int64 = sign ? -magnitude : magnitude;
        return number;
    }
    if (text.find_first_of(".eE") == std::string_view::npos) {
        if (auto [end, error] = std::from_chars(first, last, number.int64);
            error == std::errc() && end == last) {
            number.kind = ParsedNumber::Int64;
            return number;
        }
        if (auto [end, error] = std::from_chars(first, last, number.uint64);
            error == std::errc() && end == last) {
            number.kind = ParsedNumber::Uint64;
            return number;
        }
        // Integers past 64 bits read as the nearest double, as any other number would.
    }
    const auto [end, error] = std::from_chars(first, last, number.real);
    if (error == std::errc() && end == last) {
        number.kind = ParsedNumber::Double;
        return number;
    }
    if (error == std::errc::result_out_of_range && end == last && underflows(text)) {
        number.kind = ParsedNumber::Double;
        number.real = text[0] == '-' ? -0.0 : 0.0;
        return number;
    }
    number.kind = ParsedNumber::TooBig;
    return number;
}

} // namespace Engine::Json
