/*
 * Turns ad results and amounts into log text without locale rules or exceptions for bad values.
 */
#include "ads/ui/AdResultNames.h"

#include <array>
#include <charconv>

namespace Oskel {

std::string_view ResultName(AdResult result) {
    switch (result) {
    case AdResult::Skipped:
        return "Skipped";
    case AdResult::Failed:
        return "Failed";
    case AdResult::NotReady:
        return "NotReady";
    case AdResult::Closed:
        return "Closed";
    case AdResult::Rewarded:
        return "Rewarded";
    case AdResult::Shown:
        return "Shown";
    }
    return {};
}

std::string AmountText(double amount) {
    // The longest shortest form of a double has 24 characters, as in -2.2250738585072014e-308, so
    // 32 are enough.
    std::array<char, 32> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), amount);
    if (error != std::errc())
        return {};
    return std::string(buffer.data(), end);
}

} // namespace Oskel
