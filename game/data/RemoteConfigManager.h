#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/IRemoteConfigSource.h"
#include "game/data/AdsLTVThresholdConfig.h"
#include "game/data/MessageFile.h"
#include "game/data/schemas/RemoteConfigData.pb.h"
#include "game/frame/startup/ILaunchModule.h"
#include "platform/RemoteConfig.h"
#include "platform/WorkerThreads.h"

namespace quillo {

// The game's one contact with remote configuration: fetches the remote values once per launch,
// starts their activation, announces them with OnRemoteConfigFetchSucceed and hands them out by
// key. The texts of "WatchDogConfig" and "UtmSourceConfig" are also kept in
// "Data/RemoteConfig.d", so that each launch starts from those of the last successful fetch.
//
// Threads: the start-up read runs on a worker before the ready report; the fetch completion
// runs wherever the service delivers it and sets only the fetched flag before it posts the two
// cache writes and the event to the main thread, in that order. Everything else is main thread.
class RemoteConfigManager final : public ILaunchModule, public IRemoteConfigSource {
public:
    static constexpr std::string_view kPath = "Data/RemoteConfig.d";
    static constexpr std::string_view kWatchDogConfigKey = "WatchDogConfig";
    static constexpr std::string_view kUtmSourceConfigKey = "UtmSourceConfig";
    static constexpr std::int64_t kDefaultBackupIntervalMinutes = 720;

    // The process-wide one; it is also the remote source of the settings providers.
    static RemoteConfigManager& Instance();
    // Drops the singleton so that the next Instance() opens the file again; for tests.
    static void ResetInstance();

    // Opens the file object under the data folder; nothing is read yet.
    RemoteConfigManager();

    // The device service the values come from; without one a fetch does nothing.
    void SetService(std::shared_ptr<platform::RemoteConfigService> service);

    // --- Launch module ---
    void AsyncInitialize(ReportCallback report) override;
    LaunchDepend GetMyLaunchDepend() const override { return LaunchDepend::RemoteConfigManager; }
    std::optional<std::vector<LaunchDepend>> GetLaunchDepends() const override {
        return std::nullopt;
    }

    // --- Fetching ---
    // Starts the fetch and returns at once.
    void Fetch() { FetchAsync(); }
    void FetchAsync();
    bool IsFetched() const { return fetch_->fetched.load(); }

    // --- Remote values; before a successful fetch of this launch, the not-fetched answers ---
    // "" before the fetch and when the key has no value.
    std::string GetGlobalConfig() const override;
    std::string GetAdStrategyConfig() const override;
    std::string GetAdAreaConfig() const override;
    // None before the fetch and when the key has no value.
    std::optional<std::string> GetUpgradeConfig() const;
    std::optional<std::string> GetWatchDogConfig() const;
    std::optional<std::string> GetUtmSourceConfig() const;
    // Read also before the fetch. None without a text, for a blank one and for one that does
    // not read as the wrapper (logged).
    std::optional<AdsLTVThresholdConfingWrapper> GetAdsLTVThreshold() const;
    // 720 before the fetch and when the value is not an integer.
    std::int64_t GetGameDataAutoBackupIntervalMinutes() const;

    // --- The cache of the previous fetch ---
    void LoadCache();
    void SaveCache();
    // Keeps the fetched "WatchDogConfig"; an absent or empty text keeps the cached one.
    void CacheWatchDogConfig();
    // Keeps the fetched "UtmSourceConfig"; only an absent text keeps the cached one.
    void CacheUtmSourceConfig();
    // "" without a cached value.
    std::string GetCachedWatchDogConfig() const;
    std::string GetCachedUtmSourceConfig() const;

private:
    // What the fetch completion may touch from its thread.
    struct FetchState {
        std::atomic<bool> fetched{false};
    };

    std::optional<std::string> Value(std::string_view key) const;
    std::optional<std::string> FetchedValue(std::string_view key) const;
    // Runs on the thread that completed the fetch; it reaches this object only through posts
    // that find it still alive.
    static void OnFetchCompleted(const platform::FetchResult& result,
                                 const std::weak_ptr<platform::RemoteConfigService>& service,
                                 const std::shared_ptr<FetchState>& fetch, std::weak_ptr<int> alive,
                                 RemoteConfigManager* self);
    void Cache(std::string_view key, std::optional<std::string> text, bool keepOnEmpty);
    std::string Cached(std::string_view key) const;

    std::shared_ptr<platform::RemoteConfigService> service_;
    std::shared_ptr<FetchState> fetch_ = std::make_shared<FetchState>();
    // Main thread only: whether this object still exists when a posted cache write runs.
    std::shared_ptr<int> alive_ = std::make_shared<int>();
    std::unique_ptr<MessageFile> file_;
    std::optional<Lumora::Proto::PRemoteConfigCache> cache_;
    // Last: its destructor waits for the start-up read before the state above goes.
    platform::WorkerThreads workers_;
};

}  // namespace quillo
