/*
 * Checks the cipher that turns a text into Base64 and back. A key is made from a constant and a
 * stamp, and the same eight bytes also serve as the starting block, so equal texts under one key
 * give equal output and can be compared with fixed values. Decryption returns nothing and fills in
 * a reason when the data cannot be read.
 */
#include "framework/PlayerPrefsCipher.h"

#include <gtest/gtest.h>

using namespace Norvell;

namespace {

const PlayerPrefsCipher::Key TestKey = PlayerPrefsCipher::MakeKey("Nv7q", "abcd-1234");

TEST(PlayerPrefsCipher, MatchesTheStandardDesCbcWithPkcs7AndTheKeyAsIv) {
    // Reference values from an independent DES-CBC implementation, key and IV "Nv7qabcd".
    PlayerPrefsCipher cipher(TestKey);
    // Five bytes are padded to one block of 8, which makes 12 Base64 characters. The 20 bytes in
    // the next line become 24, or 32 characters.
    EXPECT_EQ(cipher.Encrypt("hello"), "Celu6bt73VQ=");
    EXPECT_EQ(cipher.Encrypt("k : 5 : System.Int32"), "Epj03gh39FvQdC6qIPtCRhDsVGFeNQWG");
    EXPECT_EQ(cipher.Encrypt("12345678"), "wQCfZKcTDwyFcdr+gwCULA=="); // a whole padding block
}

TEST(PlayerPrefsCipher, RoundTripsTextsOfEveryLengthAroundTheBlockSize) {
    PlayerPrefsCipher cipher(TestKey);
    std::string reason;
    for (std::string text : {"", "a", "1234567", "12345678", "123456789", "ünïcode ☃ text"}) {
        std::optional<std::string> back = cipher.Decrypt(cipher.Encrypt(text), reason);
        ASSERT_TRUE(back) << reason;
        EXPECT_EQ(*back, text);
    }
    // An empty text stays empty instead of becoming a block of padding, and the loop above shows
    // that it also decrypts to an empty text.
    EXPECT_EQ(cipher.Encrypt(""), "");
}

TEST(PlayerPrefsCipher, RejectsDamagedDataAndOtherKeysWithAReason) {
    PlayerPrefsCipher cipher(TestKey);
    PlayerPrefsCipher other(PlayerPrefsCipher::MakeKey("Nv7q", "wxyz"));
    std::string sealed = cipher.Encrypt("k : 5 : System.Int32");
    // "Celu6bt7" is valid Base64 but decodes to 6 bytes, short of a whole block. The last sample
    // has whole blocks, made under another key.
    for (std::string damaged : {std::string("not base64 !"), std::string("Celu6bt7"),
                                other.Encrypt("k : 5 : System.Int32")}) {
        std::string reason;
        EXPECT_FALSE(cipher.Decrypt(damaged, reason)) << damaged;
        EXPECT_FALSE(reason.empty());
    }
    std::string reason;
    EXPECT_FALSE(other.Decrypt(sealed, reason));
}

TEST(PlayerPrefsCipher, KeyIsFourConstantAndFourStampBytesPaddedWhenShort) {
    PlayerPrefsCipher::Key key = PlayerPrefsCipher::MakeKey("Nv7q", "ab");
    // The filling is the character '0', not a zero byte. Two stamp characters are followed by two
    // of them, and an empty stamp by four.
    EXPECT_EQ(std::string(key.begin(), key.end()), "Nv7qab00");
    key = PlayerPrefsCipher::MakeKey("LongerConstant", "");
    EXPECT_EQ(std::string(key.begin(), key.end()), "Long0000");
}

} // namespace
