#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Error.h"

namespace platform {

// How a fetch task ended.
enum class FetchOutcome { Ok, Cancelled, Error };

struct FetchResult {
    FetchOutcome outcome = FetchOutcome::Ok;
    std::string error;  // why, when the outcome is Error
};

enum class LastFetchStatus { Success, Failure, Pending };

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
};

// The remote-configuration side of the analytics and remote-configuration service. Values are
// fetched, then activated; reads see only the active values. Every operation is safe from any
// thread, so a fetch continuation may run on the worker that completed it.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // Fetches the values. A cache expiry of zero always asks the source. The answer comes
    // through the service's executor.
    virtual void FetchAsync(std::chrono::seconds cacheExpiry,
                            std::function<void(const FetchResult&)> onDone) = 0;
    // None before the first fetch has ended.
    virtual std::optional<FetchInfo> GetInfo() const = 0;
    // Makes the last fetched values the active ones; the answer (true when values changed)
    // comes through the executor. onDone may be empty.
    virtual void ActivateAsync(std::function<void(bool activated)> onDone) = 0;

    // The active value of a key; none when the key has no value.
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    // The active value of a key as a 64-bit integer; an error when absent or not an integer.
    std::expected<std::int64_t, Error> GetInt64(std::string_view key) const;
};

// The integer a remote value's text holds (decimal, optional minus sign, nothing else); an error
// for anything else, including values outside 64 bits.
std::expected<std::int64_t, Error> ParseRemoteInt64(std::string_view text);

}  // namespace platform
