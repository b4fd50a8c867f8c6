#pragma once

// The encryption of the framework preferences file: DES in CBC mode with PKCS#7 padding, the
// 8-byte file key serving as both key and initialisation vector, and the cipher bytes stored
// as Base64. Text is taken as its UTF-8 bytes.
//
// This keeps the file from being read or edited casually; it is not protection against
// someone who has the application, since the key is built from a setting and the device stamp.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Norvell {

class PlayerPrefsCipher {
public:
    using Key = std::array<std::uint8_t, 8>;

    // The file key: the first four bytes of the key constant and the first four of the stamp,
    // each padded with '0' when shorter.
    static Key MakeKey(std::string_view keyConstant, std::string_view stamp);

    explicit PlayerPrefsCipher(const Key& key) : _key(key) {}

    // An empty text stays empty.
    std::string Encrypt(std::string_view text) const;
    // nullopt, with the reason, when the text is not Base64 of a padded cipher text made with
    // this key.
    std::optional<std::string> Decrypt(std::string_view base64, std::string& reason) const;

private:
    Key _key;
};

} // namespace Norvell
