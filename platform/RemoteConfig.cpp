/*
 * Reads remote values as strict 64-bit integers: GetInt64 takes the active text from GetString,
 * and ParseRemoteInt64 accepts it only as a whole.
 */
#include "platform/RemoteConfig.h"

#include <charconv>

namespace platform {

std::expected<std::int64_t, Error> RemoteConfigService::GetInt64(std::string_view key) const {
    auto text = GetString(key);
    if (!text) return std::unexpected(Error{"no remote value for " + std::string(key)});
    return ParseRemoteInt64(*text);
}

std::expected<std::int64_t, Error> ParseRemoteInt64(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops quietly at the first foreign character: "12ab" yields 12 with stop before
    // end, so it is refused.
    if (text.empty() || ec != std::errc() || stop != end) {
        return std::unexpected(Error{"not a 64-bit integer: \"" + std::string(text) + "\""});
    }
    return value;
}

}  // namespace platform
