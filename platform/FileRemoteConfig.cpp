/*
 * Serves string settings from a JSON file in two stages. FetchAsync runs Fetch on a worker, which
 * parses the file into fetched_; ActivateAsync moves that into active_, the only map GetString
 * reads, so new values stay invisible until activated. The mutex guards info_, fetched_ and
 * active_, which worker and callers share, and callbacks go out through the executor.
 */
#include "platform/FileRemoteConfig.h"
#include "engine/core/JsonNesting.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/Files.h"

namespace platform {

std::expected<std::map<std::string, std::string, std::less<>>, Error> ParseRemoteValues(
    std::string_view text) {
    if (!engine::JsonNestingWithin(text)) return std::unexpected(Error{"JSON nested too deeply"});
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::unexpected(Error{"not valid JSON"});
    if (!json.is_object()) return std::unexpected(Error{"not a JSON object"});
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : json.items()) {
        // A null member is dropped, so its key looks the same as one that is absent.
        if (value.is_null()) continue;
        // A string is stored without its quotes, anything else as compact JSON on one line: true
        // becomes "true" and {"a": 1} becomes {"a":1}.
        values[key] = value.is_string()
                          ? value.get<std::string>()
                          : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return values;
}

std::filesystem::path FileRemoteConfig::ChoosePath(const std::filesystem::path& dataFolder,
                                                   const std::filesystem::path& commandLineFile) {
    return commandLineFile.empty() ? dataFolder / kDefaultFileName : commandLineFile;
}

FileRemoteConfig::FileRemoteConfig(std::filesystem::path file, Executor& completions,
                                   std::chrono::milliseconds fetchDelay)
    : file_(std::move(file)), completions_(completions), fetchDelay_(fetchDelay) {}

void FileRemoteConfig::FetchAsync(std::chrono::seconds,
                                  std::function<void(const FetchResult&)> onDone) {
    // Every fetch reads the file anew, which satisfies any cache expiry.
    workers_.Run([this, onDone = std::move(onDone)](std::stop_token stop) {
        // A stop during the delay yields Cancelled and leaves info_ untouched, but the callback is
        // still posted.
        FetchResult result = WorkerThreads::SleepUnlessStopped(stop, fetchDelay_)
                                 ? Fetch()
                                 : FetchResult{FetchOutcome::Cancelled, {}};
        completions_.Post([onDone, result] { onDone(result); });
    });
}

FetchResult FileRemoteConfig::Fetch() {
    // Records the failure but leaves fetched_ and active_ as they were. It takes the mutex itself,
    // so it must not be called with the mutex held.
    auto fail = [this](std::string why) {
        engine::LogWarning("remote config: fetch failed: {}", why);
        std::lock_guard lock(mutex_);
        info_ = FetchInfo{LastFetchStatus::Failure};
        return FetchResult{FetchOutcome::Error, std::move(why)};
    };
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        // The usual desktop case, like a phone without network: quiet.
        engine::LogInfo("remote config: no {}; the game runs on its tables", file_.string());
        std::lock_guard lock(mutex_);
        info_ = FetchInfo{LastFetchStatus::Failure};
        return FetchResult{FetchOutcome::Error, "no remote configuration at " + file_.string()};
    }
    auto text = ReadSmallFile(file_, kMaxFileBytes);
    if (!text) return fail(text.error().message);
    auto values = ParseRemoteValues(*text);
    if (!values) return fail(file_.string() + ": " + values.error().message);
    engine::LogInfo("remote config: fetched {} values from {}", values->size(), file_.string());
    // Locked only now, so reading and parsing never hold up GetString. Values and status change
    // under one lock, so nobody sees Success before there is something to activate. A second fetch
    // before activation replaces the first as a whole.
    std::lock_guard lock(mutex_);
    fetched_ = std::move(*values);
    info_ = FetchInfo{LastFetchStatus::Success};
    return FetchResult{FetchOutcome::Ok, {}};
}

std::optional<FetchInfo> FileRemoteConfig::GetInfo() const {
    std::lock_guard lock(mutex_);
    return info_;
}

void FileRemoteConfig::ActivateAsync(std::function<void(bool activated)> onDone) {
    bool activated = false;
    {
        // The lock ends with this block, before Post: an inline executor runs onDone at once, and
        // a GetString call in there would otherwise lock the same mutex twice.
        std::lock_guard lock(mutex_);
        if (fetched_) {
            active_ = std::move(*fetched_);
            // A moved-from optional still holds a value. Without the reset, the next activation
            // would put the moved-from map in place of the active one and report true.
            fetched_.reset();
            activated = true;
        }
    }
    if (onDone) completions_.Post([onDone = std::move(onDone), activated] { onDone(activated); });
}

std::optional<std::string> FileRemoteConfig::GetString(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = active_.find(key);
    if (it == active_.end()) return std::nullopt;
    // Returned as a copy, because an activation may replace the map once the lock is released.
    return it->second;
}

}  // namespace platform
