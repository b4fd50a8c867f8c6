/*
 * Encrypts and decrypts a whole text in memory. MakeKey builds the eight key bytes; Encrypt pads,
 * chains the blocks and turns them into Base64, and Decrypt undoes those steps in reverse,
 * checking the data on the way. The key also starts the chain in both directions, so both sides
 * need the same key bytes.
 */
#include "framework/PlayerPrefsCipher.h"

#include <algorithm>
#include <nettle/base64.h>
#include <nettle/des.h>
#include <vector>

namespace Norvell {

namespace {

constexpr std::size_t BlockSize = DES_BLOCK_SIZE;

des_ctx makeContext(const PlayerPrefsCipher::Key& key) {
    des_ctx context;
    // A zero result only flags a weak key, which nettle still uses; the four constant bytes
    // of the file key keep it clear of the weak patterns anyway.
    (void)des_set_key(&context, key.data());
    return context;
}

std::string toBase64(const std::vector<std::uint8_t>& bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

// The buffer is sized for the longest possible result and then cut to the real length: 12
// characters reserve 9 bytes and decode to 8 when the last one is '='.
std::optional<std::vector<std::uint8_t>> fromBase64(std::string_view text) {
    std::vector<std::uint8_t> bytes(BASE64_DECODE_LENGTH(text.size()));
    base64_decode_ctx context;
    base64_decode_init(&context);
    std::size_t length = bytes.size();
    if (!base64_decode_update(&context, &length, bytes.data(), text.size(), text.data()) ||
        !base64_decode_final(&context))
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

} // namespace

PlayerPrefsCipher::Key PlayerPrefsCipher::MakeKey(std::string_view keyConstant,
                                                  std::string_view stamp) {
    Key key;
    // Filling first settles short inputs: constant "ab" with stamp "12345" gives "ab001234".
    key.fill('0');
    // Index by index: g++ 12 at -O3 takes copy_n into the second half for an overflow.
    for (std::size_t i = 0; i < 4; ++i) {
        if (i < keyConstant.size())
            key[i] = keyConstant[i];
        if (i < stamp.size())
            key[4 + i] = stamp[i];
    }
    return key;
}

std::string PlayerPrefsCipher::Encrypt(std::string_view text) const {
    if (text.empty())
        return {};
    // PKCS#7: always 1 to 8 bytes of padding, each holding the padding length.
    std::size_t padding = BlockSize - text.size() % BlockSize;
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // 13 bytes get 3 more and make two blocks; 8 bytes get a full block of 8, so the last byte
    // tells the padding length for any text.
    bytes.insert(bytes.end(), padding, static_cast<std::uint8_t>(padding));

    des_ctx context = makeContext(_key);
    std::array<std::uint8_t, BlockSize> chain;
    std::copy(_key.begin(), _key.end(), chain.begin());
    // The chain holds the previous cipher block, so the blocks have to be done in order; each
    // result is both stored and mixed into the next one.
    for (std::size_t offset = 0; offset < bytes.size(); offset += BlockSize) {
        for (std::size_t i = 0; i < BlockSize; ++i)
            chain[i] ^= bytes[offset + i];
        des_encrypt(&context, BlockSize, chain.data(), chain.data());
        std::copy(chain.begin(), chain.end(), bytes.begin() + static_cast<long>(offset));
    }
    return toBase64(bytes);
}

std::optional<std::string> PlayerPrefsCipher::Decrypt(std::string_view base64,
                                                      std::string& reason) const {
    if (base64.empty())
        return std::string();
    std::optional<std::vector<std::uint8_t>> bytes = fromBase64(base64);
    if (!bytes) {
        reason = "the text is not valid Base64";
        return std::nullopt;
    }
    // An empty result would break the back() call below, and a partial block cannot be decrypted.
    if (bytes->empty() || bytes->size() % BlockSize != 0) {
        reason = "the data is not a whole number of cipher blocks";
        return std::nullopt;
    }

    des_ctx context = makeContext(_key);
    std::array<std::uint8_t, BlockSize> previous;
    std::copy(_key.begin(), _key.end(), previous.begin());
    std::array<std::uint8_t, BlockSize> block;
    for (std::size_t offset = 0; offset < bytes->size(); offset += BlockSize) {
        std::uint8_t* cipherBlock = bytes->data() + offset;
        des_decrypt(&context, BlockSize, block.data(), cipherBlock);
        for (std::size_t i = 0; i < BlockSize; ++i)
            block[i] ^= previous[i];
        // The block is decrypted in place, so its cipher bytes are saved before the plain text
        // overwrites them; the next block is mixed with them.
        std::copy(cipherBlock, cipherBlock + BlockSize, previous.begin());
        std::copy(block.begin(), block.end(), cipherBlock);
    }

    std::uint8_t padding = bytes->back();
    // The range test comes first: a last byte of 200 on 8 bytes of data would otherwise step back
    // before the start of the buffer.
    bool paddingValid = padding >= 1 && padding <= BlockSize &&
                        std::all_of(bytes->end() - padding, bytes->end(),
                                    [padding](std::uint8_t b) { return b == padding; });
    if (!paddingValid) {
        reason = "the padding is invalid (wrong key or damaged data)";
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end() - padding);
}

} // namespace Norvell
