#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "engine/storage/Bytes.h"
#include "engine/storage/StorageError.h"

namespace engine {

// Standard Base64 (RFC 4648 alphabet, with padding).
std::string Base64Encode(ByteView bytes);
// Strict: the length must be a multiple of 4 and '=' may only end the text.
std::expected<Bytes, StorageError> Base64Decode(std::string_view text);

}  // namespace engine
