#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "engine/storage/Bytes.h"
#include "engine/storage/StorageError.h"

namespace quillo {

// AES over a whole buffer in one step: ECB mode, PKCS7 padding, the key being the UTF-8 bytes of
// a key text of 16, 24 or 32 bytes. A bad key length, a cipher text that is not whole blocks,
// padding that does not check out and (for the text forms) bad Base64 are errors; no partial
// result is ever returned. No state is kept, so it is safe from any thread.
class SecurityHelper {
public:
    static std::expected<engine::Bytes, engine::StorageError> Decrypt(engine::ByteView data,
                                                                      std::string_view keyText);
    static std::expected<engine::Bytes, engine::StorageError> Encrypt(engine::ByteView data,
                                                                      std::string_view keyText);
    // The Base64 text (RFC 4648, padded) of the encryption of the text's UTF-8 bytes.
    static std::expected<std::string, engine::StorageError> Encrypt(std::string_view text,
                                                                    std::string_view keyText);
    // The Base64 text decoded, decrypted and read as UTF-8.
    static std::expected<std::string, engine::StorageError> Decrypt(std::string_view base64,
                                                                    std::string_view keyText);
};

}  // namespace quillo
