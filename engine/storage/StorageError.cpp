/*
 * Turns each storage error code into a short fixed phrase that can be put in a message. The
 * phrases are string literals, so the returned view stays valid for the whole run and the caller
 * owns nothing.
 */
#include "engine/storage/StorageError.h"

namespace engine {

std::string_view Describe(StorageErrc code) {
    switch (code) {
        case StorageErrc::NotFound:
            return "not found";
        case StorageErrc::ReadFailed:
            return "read failed";
        case StorageErrc::WriteFailed:
            return "write failed";
        case StorageErrc::Truncated:
            return "truncated";
        case StorageErrc::UnknownFormat:
            return "unknown format";
        case StorageErrc::AuthenticationFailed:
            return "authentication failed";
        case StorageErrc::Malformed:
            return "malformed content";
        case StorageErrc::BadKey:
            return "key must be 16, 24 or 32 bytes";
        case StorageErrc::BadInputLength:
            return "length is not a multiple of the block size";
        case StorageErrc::BadPadding:
            return "bad padding";
        case StorageErrc::BadBase64:
            return "invalid Base64 text";
        case StorageErrc::CryptoFailure:
            return "cipher failure";
        case StorageErrc::InUse:
            return "in use by another process";
    }
    // Reached only when `code` holds a value outside the listed cases, such as an integer cast to
    // the enum. With no default label, compilers can warn when a new enumerator lacks a case.
    return "unknown error";
}

}  // namespace engine
