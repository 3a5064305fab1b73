/*
 * Converts text to numbers and to and from Base64. The number readers all end in ParseWhole, which
 * accepts a text only if everything left after trimming is one number; the functions around it
 * decide what the caller gets otherwise.
 */
#include "game/config/ParseUtil.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/storage/Base64.h"

namespace quillo {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes a minus but no plus sign.
std::string_view WithoutPlus(std::string_view text) {
    // A plus before another sign stays, so that from_chars refuses "+-5" instead of reading it as
    // -5. A lone "+" stays too and fails the same way.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

// Writes out only on success; TryParse relies on this to keep its default in place.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    text = WithoutPlus(Trim(text));
    if (text.empty()) return false;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use, so the end is compared as
    // well: "12a", or "1.5" read as an integer, fails here. A number outside the range of T comes
    // back as an error.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

template <class T>
bool TryParse(std::string_view text, T& value, T defaultValue) {
    value = defaultValue;
    return ParseWhole(text, value);
}

}  // namespace

double ParseUtil::ParseDouble(std::string_view text, double defaultValue) {
    double value = 0;
    // from_chars also reads "inf" and "nan", which are turned away here.
    if (!ParseWhole(text, value) || !std::isfinite(value)) return defaultValue;
    return value;
}

bool ParseUtil::TryParseLong(std::string_view text, std::int64_t& value,
                             std::int64_t defaultValue) {
    return TryParse(text, value, defaultValue);
}

bool ParseUtil::TryParseInt(std::string_view text, std::int32_t& value, std::int32_t defaultValue) {
    return TryParse(text, value, defaultValue);
}

std::int32_t ParseUtil::ParseInt(std::string_view text, std::int32_t defaultValue) {
    std::int32_t value = defaultValue;
    TryParseInt(text, value, defaultValue);
    return value;
}

std::vector<std::int32_t> ParseUtil::SplitToInts(std::string_view text,
                                                 std::string_view separator) {
    std::vector<std::int32_t> result;
    // An empty separator would be found at position 0 each time and remove nothing, so the loop
    // would never end.
    if (text.empty() || separator.empty()) return result;
    for (;;) {
        const std::size_t at = text.find(separator);
        const std::string_view part = text.substr(0, at);
        // Only parts of no length are dropped; a blank or unreadable one counts as 0. "1,,x,3"
        // split at "," gives 1, 0, 3.
        if (!part.empty()) result.push_back(ParseInt(part));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + separator.size());
    }
    return result;
}

engine::Bytes ParseUtil::GetUtf8Bytes(std::string_view text) {
    const engine::ByteView bytes = engine::AsBytes(text);
    return engine::Bytes(bytes.begin(), bytes.end());
}

std::string ParseUtil::ToBase64(std::string_view text) {
    return engine::Base64Encode(engine::AsBytes(text));
}

std::expected<std::string, engine::StorageError> ParseUtil::FromBase64(std::string_view text) {
    auto bytes = engine::Base64Decode(text);
    if (!bytes) return std::unexpected(bytes.error());
    // Copied into a string of its own, since the decoded bytes end with this function.
    return std::string(engine::AsText(*bytes));
}

}  // namespace quillo
