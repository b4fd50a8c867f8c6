/*
 * Walks text byte by byte to test it as UTF-8 or to rewrite what is ill-formed. Both public
 * functions step over ASCII themselves and hand other lead bytes to one shared decoder, which
 * judges a single sequence. The check stops at the first bad one; the repair writes U+FFFD and
 * goes on after the bytes the decoder counted as bad.
 */
#include "platform/JsonUtf8.h"

#include <cstdint>

namespace Engine::Json::Utf8 {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence starting at `at`, or 0 when it is ill-formed; `invalid`
// then tells how many bytes form the maximal ill-formed subpart to replace.
std::size_t sequenceLength(std::string_view text, std::size_t at, std::size_t* invalid) {
    // Reading past the end gives 0, which is below 0x80 and so can't pass for a continuation byte.
    const auto byte = [&](std::size_t i) {
        return i < text.size() ? static_cast<std::uint8_t>(text[i]) : std::uint8_t{0};
    };
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    // Callers must handle ASCII first: a byte below 0x80 lands in the last branch and counts as
    // ill-formed, as do stray continuation bytes and 0xC0, 0xC1.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90; // overlong
        if (lead == 0xF4)
            high = 0x8F; // past U+10FFFF
    } else {
        *invalid = 1;
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t next = byte(at + i);
        const std::uint8_t min = i == 1 ? low : std::uint8_t{0x80};
        const std::uint8_t max = i == 1 ? high : std::uint8_t{0xBF};
        // The `i` bytes before this one were fine, so only they are replaced. In E2 82 41 the
        // check fails at i = 2: E2 82 becomes one replacement and 41 is read again as "A".
        if (at + i >= text.size() || next < min || next > max) {
            *invalid = i;
            return 0;
        }
    }
    return length;
}

} // namespace

bool isValid(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        std::size_t invalid = 0;
        const std::size_t length = sequenceLength(text, at, &invalid);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string repaired(std::string_view text) {
    std::string result;
    result.reserve(text.size() + kReplacement.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            result.push_back(text[at++]);
            continue;
        }
        std::size_t invalid = 0;
        const std::size_t length = sequenceLength(text, at, &invalid);
        if (length > 0) {
            result.append(text.substr(at, length));
            at += length;
        } else {
            result.append(kReplacement);
            // `invalid` is at least 1 here, so the loop moves forward.
            at += invalid;
        }
    }
    return result;
}

} // namespace Engine::Json::Utf8
