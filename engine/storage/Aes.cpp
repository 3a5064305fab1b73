/*
 * Runs AES-ECB through OpenSSL's EVP interface, with one routine for both directions. The key's
 * length picks the cipher, then the whole input goes through a context made for that call and
 * freed on every return. Failures come back as a StorageError whose code tells a bad key length, a
 * bad input length and bad padding apart from an OpenSSL failure.
 */
#include "engine/storage/Aes.h"

#include <openssl/evp.h>

#include <memory>

namespace engine {
namespace {

constexpr std::size_t BlockSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Null for any other length, which Run reports as BadKey before touching OpenSSL.
const EVP_CIPHER* CipherForKey(std::size_t keyBytes) {
    switch (keyBytes) {
        case 16:
            return EVP_aes_128_ecb();
        case 24:
            return EVP_aes_192_ecb();
        case 32:
            return EVP_aes_256_ecb();
        default:
            return nullptr;
    }
}

StorageError Fail(StorageErrc code) {
    return {code, std::string(Describe(code))};
}

std::expected<Bytes, StorageError> Run(ByteView input, std::string_view keyText, bool encrypt) {
    const EVP_CIPHER* cipher = CipherForKey(keyText.size());
    if (cipher == nullptr) return std::unexpected(Fail(StorageErrc::BadKey));
    // Padded output is a whole number of blocks. Empty input passes this test and is left to the
    // padding check.
    if (!encrypt && input.size() % BlockSize != 0)
        return std::unexpected(Fail(StorageErrc::BadInputLength));

    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::unexpected(Fail(StorageErrc::CryptoFailure));
    const auto* key = reinterpret_cast<const unsigned char*>(keyText.data());
    // Padding is on by default in EVP: PKCS7 added on encryption, checked on decryption.
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key, nullptr, encrypt ? 1 : 0) != 1)
        return std::unexpected(Fail(StorageErrc::CryptoFailure));

    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes encrypt to 32, within the
    // 36 reserved.
    Bytes out(input.size() + BlockSize);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1)
        return std::unexpected(Fail(StorageErrc::CryptoFailure));
    int tail = 0;
    // Handles the last block. Encrypting 20 bytes, the update writes 16 and this adds 16 more;
    // decrypting those 32, it adds the last 4. On decryption a failure here is usually a wrong key
    // or damaged data.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
        return std::unexpected(
            Fail(encrypt ? StorageErrc::CryptoFailure : StorageErrc::BadPadding));
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

}  // namespace

std::expected<Bytes, StorageError> AesEcbEncrypt(ByteView plain, std::string_view keyText) {
    return Run(plain, keyText, true);
}

std::expected<Bytes, StorageError> AesEcbDecrypt(ByteView cipher, std::string_view keyText) {
    return Run(cipher, keyText, false);
}

}  // namespace engine
