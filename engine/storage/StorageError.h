#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class StorageErrc {
    NotFound,              // no file at the path
    ReadFailed,            // the file exists but could not be read
    WriteFailed,           // the new content could not be committed; the old file is intact
    Truncated,             // shorter than its format allows
    UnknownFormat,         // not one of our files, or a version we cannot read
    AuthenticationFailed,  // damaged, written under another password, or another file's content
    Malformed,             // authentic but its content does not parse
    BadKey,                // key text of the wrong length
    BadInputLength,        // cipher text not a whole number of blocks
    BadPadding,            // padding does not check out (wrong key or damaged data)
    BadBase64,             // text is not valid Base64
    CryptoFailure,         // the cipher library itself failed
    InUse,                 // another process holds the lock
};

std::string_view Describe(StorageErrc code);

struct StorageError {
    StorageErrc code;
    std::string message;  // for logs; never holds a password or key
};

}  // namespace engine
