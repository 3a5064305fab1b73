#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillo {

// Why the store's install-referrer service gave no details.
struct InstallReferrerError {
    int responseCode = 0;
    // The message of the exception behind it; none when the service answered with the code.
    std::optional<std::string> exception;
};

// How the app was installed, as the store's install-referrer service tells it, or why not.
struct InstallReferrerDetails {
    std::optional<std::string> referrer;
    std::optional<std::int64_t> referrerClickTimestampSeconds;
    std::optional<std::int64_t> installBeginTimestampSeconds;
    // None on success.
    std::optional<InstallReferrerError> error;

    static InstallReferrerDetails Of(std::string referrer, std::int64_t clickSeconds,
                                     std::int64_t installBeginSeconds) {
        return {std::move(referrer), clickSeconds, installBeginSeconds, std::nullopt};
    }
    static InstallReferrerDetails Failed(int responseCode,
                                         std::optional<std::string> exception = std::nullopt) {
        return {std::nullopt, std::nullopt, std::nullopt,
                InstallReferrerError{responseCode, std::move(exception)}};
    }
};

}  // namespace quillo
