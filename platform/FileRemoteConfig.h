#pragma once

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/Executor.h"
#include "platform/RemoteConfig.h"
#include "platform/WorkerThreads.h"

namespace platform {

// Desktop remote configuration: a fetch reads a JSON object from a file on a worker thread after
// a short delay. A string member is the value's text; any other member (an object, a number) is
// its JSON text, so {"GlobalConfig": {"notification_support": 1}, "AdsLTVThreshold": "..."}
// both work. A missing, unreadable or malformed file fails the fetch and keeps the values
// held before. Activation is immediate: the values are active when ActivateAsync returns.
class FileRemoteConfig final : public RemoteConfigService {
public:
    static constexpr const char* kDefaultFileName = "remote_config.json";
    // Larger files are refused rather than read into memory.
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

    // The file a run uses: the one given on the command line, else the data folder's.
    static std::filesystem::path ChoosePath(const std::filesystem::path& dataFolder,
                                            const std::filesystem::path& commandLineFile);

    FileRemoteConfig(std::filesystem::path file, Executor& completions,
                     std::chrono::milliseconds fetchDelay = std::chrono::milliseconds(500));

    void FetchAsync(std::chrono::seconds cacheExpiry,
                    std::function<void(const FetchResult&)> onDone) override;
    std::optional<FetchInfo> GetInfo() const override;
    void ActivateAsync(std::function<void(bool activated)> onDone) override;
    std::optional<std::string> GetString(std::string_view key) const override;

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    FetchResult Fetch();

    std::filesystem::path file_;
    Executor& completions_;
    std::chrono::milliseconds fetchDelay_;
    mutable std::mutex mutex_;
    std::optional<FetchInfo> info_;
    std::optional<Values> fetched_;  // fetched and not yet activated
    Values active_;
    WorkerThreads workers_;
};

// Reads a JSON object of remote values; the error names what is wrong with the text.
std::expected<std::map<std::string, std::string, std::less<>>, Error> ParseRemoteValues(
    std::string_view text);

}  // namespace platform
