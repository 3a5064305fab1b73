#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Bytes.h"
#include "engine/storage/StorageError.h"

namespace quillo {

// Numbers from texts, always in the classic form (a point as decimal mark, no digit grouping),
// so stored texts read the same under every user locale. Blanks around a number and a leading
// sign are accepted.
class ParseUtil {
public:
    // The finite number the text holds (an exponent allowed), else the default.
    static double ParseDouble(std::string_view text, double defaultValue);

    // Sets value to the default first; true, with value set, when the text is a decimal integer
    // of the type's range.
    static bool TryParseLong(std::string_view text, std::int64_t& value, std::int64_t defaultValue);
    static bool TryParseInt(std::string_view text, std::int32_t& value, std::int32_t defaultValue);
    static std::int32_t ParseInt(std::string_view text, std::int32_t defaultValue = 0);
    // The text split at each separator, empty parts dropped, each part ParseInt with default 0.
    static std::vector<std::int32_t> SplitToInts(std::string_view text, std::string_view separator);

    static engine::Bytes GetUtf8Bytes(std::string_view text);
    static std::string ToBase64(std::string_view text);
    // An error for a text that is not Base64.
    static std::expected<std::string, engine::StorageError> FromBase64(std::string_view text);
};

}  // namespace quillo
