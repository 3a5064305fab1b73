#include "game/config/SecurityHelper.h"

#include "engine/storage/Aes.h"
#include "engine/storage/Base64.h"

namespace quillo {

std::expected<engine::Bytes, engine::StorageError> SecurityHelper::Decrypt(
    engine::ByteView data, std::string_view keyText) {
    return engine::AesEcbDecrypt(data, keyText);
}

std::expected<engine::Bytes, engine::StorageError> SecurityHelper::Encrypt(
    engine::ByteView data, std::string_view keyText) {
    return engine::AesEcbEncrypt(data, keyText);
}

std::expected<std::string, engine::StorageError> SecurityHelper::Encrypt(std::string_view text,
                                                                         std::string_view keyText) {
    auto cipher = engine::AesEcbEncrypt(engine::AsBytes(text), keyText);
    if (!cipher) return std::unexpected(cipher.error());
    return engine::Base64Encode(*cipher);
}

std::expected<std::string, engine::StorageError> SecurityHelper::Decrypt(std::string_view base64,
                                                                         std::string_view keyText) {
    auto cipher = engine::Base64Decode(base64);
    if (!cipher) return std::unexpected(cipher.error());
    auto plain = engine::AesEcbDecrypt(*cipher, keyText);
    if (!plain) return std::unexpected(plain.error());
    return std::string(engine::AsText(*plain));
}

}  // namespace quillo
