#pragma once

#include <expected>
#include <string_view>

#include "engine/storage/Bytes.h"
#include "engine/storage/StorageError.h"

namespace engine {

// AES in ECB mode with PKCS7 padding over a whole buffer at once, as the asset bundles are stored.
// The key is the UTF-8 bytes of keyText and must be 16, 24 or 32 bytes (AES-128/192/256).
// Nothing is cached between calls, so both are safe from any thread.
std::expected<Bytes, StorageError> AesEcbEncrypt(ByteView plain, std::string_view keyText);
std::expected<Bytes, StorageError> AesEcbDecrypt(ByteView cipher, std::string_view keyText);

}  // namespace engine
