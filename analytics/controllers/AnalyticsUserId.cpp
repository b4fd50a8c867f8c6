/*
 * Supplies the analytics user ID: the stored one if there is one, otherwise a random version 4
 * GUID in lower-case text.
 */
#include "analytics/controllers/AnalyticsUserId.h"

#include "framework/PlayerPrefs.h"

#include <array>
#include <cstdint>
#include <random>

namespace Oskel {

std::string NewGuid() {
    // Fresh entropy, not the shared game generator: a replay seed must not repeat user IDs.
    static std::mt19937_64 generator{std::random_device{}()};
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        std::uint64_t draw = generator();
        for (std::size_t j = 0; j < 8; ++j)
            bytes[i + j] = static_cast<std::uint8_t>(draw >> (8 * j));
    }
    // The version replaces the high four bits, so 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant

    constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens give groups of 8, 4, 4, 4 and 12 digits, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

// A new ID is not saved here, so until one is stored each call returns a different ID.
std::string StoredOrNewUserId() {
    if (std::optional<std::string> stored = Norvell::PlayerPrefs::GetString(SingularUserIdKey))
        return *stored;
    return NewGuid();
}

} // namespace Oskel
