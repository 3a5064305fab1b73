/*
 * Checks the AES-ECB and Base64 helpers against known answers, then by round trips, then with
 * input they must refuse. Keys and vectors are written as hex and turned into bytes by small
 * helpers, while ErrorOf reduces a result to its error code so that refusals can be compared in
 * one line. Keys, data and damage are fixed, so the outcome does not vary between runs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/Aes.h"
#include "engine/storage/Base64.h"

namespace engine {
namespace {

// Turns two digits at a time into one byte, so "2b7e" gives 0x2b, 0x7e. A single digit left at the
// end is ignored, and a pair without any hex digit makes std::stoi throw.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// The error code, or nothing when the call unexpectedly succeeded.
std::optional<StorageErrc> ErrorOf(const std::expected<Bytes, StorageError>& result) {
    if (result) return std::nullopt;
    return result.error().code;
}

// The AES functions take the key as text, so the raw bytes are put into a string of the same
// length. They need not be printable. The string owns its copy, because the local bytes end with
// this function.
std::string KeyText(std::string_view hex) {
    const Bytes key = FromHex(hex);
    return std::string(AsText(key));
}

// Published ECB vectors: the first block must match whatever padding follows it.
TEST(AesEcb, MatchesPublishedVectorsForEveryKeySize) {
    struct Case {
        std::string_view key;
        std::string_view firstBlock;
    };
    const Case cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c", "3ad77bb40d7a3660a89ecaf32466ef97"},
        {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b", "bd334f1d6e45f25ff712a214571fa5cc"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "f3eed1bdb5d2a03c064b5a7e3db181f8"},
    };
    const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    for (const Case& c : cases) {
        const auto cipher = AesEcbEncrypt(plain, KeyText(c.key));
        ASSERT_TRUE(cipher) << c.key;
        ASSERT_EQ(cipher->size(), 32u) << "a whole block of plain data gains a full padding block";
        // Compares the first 16 bytes alone, as the second block holds the encrypted padding,
        // which is not part of the vector.
        EXPECT_EQ(Bytes(cipher->begin(), cipher->begin() + 16), FromHex(c.firstBlock)) << c.key;
        const auto back = AesEcbDecrypt(*cipher, KeyText(c.key));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, plain);
    }
}

TEST(AesEcb, RoundTripsEveryLengthAroundTheBlockSize) {
    const std::string key = "0123456789abcdef";
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
        Bytes plain(length);
        // The pattern wraps at 256 and repeats only after 256 bytes, so neighbouring blocks differ
        // and a swapped or repeated block would show.
        for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<std::uint8_t>(i * 7);
        const auto cipher = AesEcbEncrypt(plain, key);
        ASSERT_TRUE(cipher);
        // Padding is added even to whole blocks: 0 gives 16, 15 gives 16, 16 gives 32 and 17 gives
        // 32.
        EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16) << length;
        const auto back = AesEcbDecrypt(*cipher, key);
        ASSERT_TRUE(back) << length;
        EXPECT_EQ(*back, plain) << length;
    }
}

TEST(AesEcb, EqualPlainBlocksGiveEqualCipherBlocks) {
    // Two blocks with the same content. ECB encrypts each block on its own, without chaining, so
    // their cipher blocks must match; the padding block that follows is not compared.
    const Bytes plain(32, 0x5A);
    const auto cipher = AesEcbEncrypt(plain, "0123456789abcdef");
    ASSERT_TRUE(cipher);
    EXPECT_TRUE(std::equal(cipher->begin(), cipher->begin() + 16, cipher->begin() + 16));
}

TEST(AesEcb, RefusesBadKeysLengthsAndPadding) {
    const std::string good = "0123456789abcdef";
    const Bytes plain = {1, 2, 3};
    const Bytes cipher = *AesEcbEncrypt(plain, good);

    // 16 characters, one of them two bytes in UTF-8: 17 bytes.
    const std::string umlaut = "0123456789abcde\xC3\xA4";
    // Key length is counted in bytes, and these have 15, 17, 17 and 0. Both directions must refuse
    // them before looking at the data.
    for (const std::string& key : {std::string("0123456789abcde"), std::string("0123456789abcdefg"),
                                   umlaut, std::string()}) {
        EXPECT_EQ(ErrorOf(AesEcbEncrypt(plain, key)), StorageErrc::BadKey) << key.size();
        EXPECT_EQ(ErrorOf(AesEcbDecrypt(cipher, key)), StorageErrc::BadKey) << key.size();
    }

    // None of these lengths is a multiple of 16, so the input cannot be whole cipher blocks.
    for (std::size_t length : {15u, 17u, 1u}) {
        EXPECT_EQ(ErrorOf(AesEcbDecrypt(Bytes(length, 0), good)), StorageErrc::BadInputLength)
            << length;
    }

    // A damaged last block no longer ends in valid padding.
    Bytes damaged = cipher;
    // One changed bit scrambles the whole decrypted block. Such a block could by chance end in
    // bytes that look like padding, but key and data are fixed here, so the result is repeatable.
    damaged.back() ^= 0x01;
    EXPECT_EQ(ErrorOf(AesEcbDecrypt(damaged, good)), StorageErrc::BadPadding);
    // A wrong key of the right length passes the key check and shows up as bad padding.
    EXPECT_EQ(ErrorOf(AesEcbDecrypt(cipher, "fedcba9876543210")), StorageErrc::BadPadding);
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    // The last pair yields the digits 62 and 63, which the standard alphabet writes as + and /.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF", "+/8="},
    };
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(Base64Encode(AsBytes(plain)), text);
        const auto decoded = Base64Decode(text);
        ASSERT_TRUE(decoded) << text;
        EXPECT_EQ(AsText(*decoded), plain);
    }
}

TEST(Base64, RefusesTextThatIsNotBase64) {
    // Covers a wrong length, too much padding, a foreign character, padding at the front, data
    // after padding, a space, and a letter after the equals sign.
    for (std::string_view text : {"Zg=", "Z===", "Zm9v!A==", "=Zg=", "Zg==Zg==", "Zm 9v", "Zg=A"}) {
        EXPECT_FALSE(Base64Decode(text)) << text;
    }
}

}  // namespace
}  // namespace engine
