#include <gtest/gtest.h>

#include <string>

#include "game/config/SecurityHelper.h"

namespace quillo {
namespace {

using engine::Bytes;
using engine::StorageErrc;

Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

const std::string kKey = "K3y-Of-16-Chars!";

// FIPS-197 appendix C.1: AES-128 with key 00..0f.
TEST(SecurityHelperTest, MatchesTheFips197KnownAnswerFollowedByAPaddingBlock) {
    Bytes keyBytes = FromHex("000102030405060708090a0b0c0d0e0f");
    std::string key(keyBytes.begin(), keyBytes.end());
    Bytes plain = FromHex("00112233445566778899aabbccddeeff");
    Bytes expected = FromHex("69c4e0d86a7b0430d8cdb78070b4c55a");

    auto cipher = SecurityHelper::Encrypt(plain, key);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 32u);  // one full padding block after the vector
    EXPECT_EQ(Bytes(cipher->begin(), cipher->begin() + 16), expected);

    auto back = SecurityHelper::Decrypt(*cipher, key);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, plain);
}

TEST(SecurityHelperTest, RefusesBadKeysLengthsAndPadding) {
    Bytes block = *SecurityHelper::Encrypt(Bytes(20, 7), kKey);
    struct Case {
        const char* what;
        Bytes data;
        std::string key;
        StorageErrc code;
    };
    const std::vector<Case> cases = {
        {"15 bytes", Bytes(15, 1), kKey, StorageErrc::BadInputLength},
        {"17 bytes", Bytes(block.begin(), block.begin() + 17), kKey, StorageErrc::BadInputLength},
        {"empty", Bytes{}, kKey, StorageErrc::BadPadding},
        {"15-character key", block, kKey.substr(0, 15), StorageErrc::BadKey},
        {"17-character key", block, kKey + "x", StorageErrc::BadKey},
        // 16 characters, one of them two bytes in UTF-8: 17 bytes.
        {"two-byte character", block, "K3y-Of-16-Chars\xC3\xA9", StorageErrc::BadKey},
        {"wrong key", block, "Other-Key-16-chr", StorageErrc::BadPadding},
    };
    for (const Case& c : cases) {
        auto result = SecurityHelper::Decrypt(c.data, c.key);
        ASSERT_FALSE(result) << c.what;
        EXPECT_EQ(result.error().code, c.code) << c.what;
    }
    EXPECT_FALSE(SecurityHelper::Encrypt(Bytes(16, 0), kKey.substr(0, 15)));
}

TEST(SecurityHelperTest, EcbMapsEqualBlocksToEqualBlocksAndPadsWholeBlocks) {
    Bytes twoEqual(32, 0x42);
    auto cipher = SecurityHelper::Encrypt(twoEqual, kKey);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 48u);
    EXPECT_EQ(Bytes(cipher->begin(), cipher->begin() + 16),
              Bytes(cipher->begin() + 16, cipher->begin() + 32));
    EXPECT_EQ(SecurityHelper::Encrypt(Bytes(5, 1), kKey)->size(), 16u);
    for (std::string key : {kKey, std::string(24, 'k'), std::string(32, 'k')}) {
        EXPECT_EQ(*SecurityHelper::Decrypt(*SecurityHelper::Encrypt(twoEqual, key), key), twoEqual);
    }
}

TEST(SecurityHelperTest, TextFormsGoThroughBase64) {
    auto text = SecurityHelper::Encrypt(std::string_view("déjà vu"), kKey);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size() % 4, 0u);
    EXPECT_EQ(*SecurityHelper::Decrypt(std::string_view(*text), kKey), "déjà vu");
    auto bad = SecurityHelper::Decrypt(std::string_view("not base64!"), kKey);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().code, StorageErrc::BadBase64);
}

}  // namespace
}  // namespace quillo
