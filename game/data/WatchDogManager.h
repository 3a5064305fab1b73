#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/core/Tween.h"
#include "game/config/TableLaunchModule.h"
#include "game/config/TbTables.h"
#include "game/frame/events/IEventListener.h"
#include "platform/WatchDog.h"

namespace quillo {

// Switches the freeze watchdog on for a random share of launches and turns a freeze report into
// an error log entry, the event "WatchDogCatch" and a restart of the app. The chance, the check
// interval and the timeout come key by key from the "WatchDogConfig" cached by the previous
// launch, else from the first row of the watchdog table, brought into sane ranges either way.
// A freeze within a minute of a restart made by the watchdog itself does not restart again, so
// a freeze at every start cannot loop. A launch module that waits for RemoteConfigManager.
// Main thread only.
class WatchDogManager final : public TableLaunchModule<TbWatchDog> {
public:
    static constexpr int kMinProbability = 0;
    static constexpr int kMaxProbability = 100;
    static constexpr int kMinCheckIntervalMs = 100;
    static constexpr int kMaxCheckIntervalMs = 60 * 1000;
    static constexpr int kMinTimeoutMs = 1000;
    static constexpr int kMaxTimeoutMs = 10 * 60 * 1000;
    static constexpr float kPollSeconds = 2.0f;
    static constexpr std::chrono::seconds kRestartLoopWindow{60};
    // Beside the save data, so that deleting the player's data does not matter to it.
    static constexpr std::string_view kRestartMarkFile = "WatchDogRestart.txt";

    static WatchDogManager& Instance();
    // Drops the singleton; for tests.
    static void ResetInstance();

    explicit WatchDogManager(AsyncAssetLoad load);
    ~WatchDogManager() override;
    WatchDogManager(const WatchDogManager&) = delete;
    WatchDogManager& operator=(const WatchDogManager&) = delete;

    // The device's watchdog, created on demand; without one the watchdog cannot run.
    void SetWatchDog(std::shared_ptr<platform::WatchDog> watchDog) {
        watchDog_ = std::move(watchDog);
    }

    std::optional<std::vector<LaunchDepend>> GetLaunchDepends() const override {
        return std::vector{LaunchDepend::RemoteConfigManager};
    }

    // Once per launch, after the first scene.
    void StartWatchDog();
    // Reads the cached "WatchDogConfig"; an empty text keeps the settings held, one that is not
    // JSON keeps them too, a JSON value that is not an object drops them for the table's.
    void LoadConfig();
    void LoadConfig(std::string_view cachedText);
    // The first call of a launch decides; later ones do nothing.
    void ApplyConfig();
    void CreateWatchDog(int timeoutMs, int checkIntervalMs);
    void PollReport();
    // A fetch of this launch reaches the watchdog only through the cache, at the next launch.
    void OnRemoteConfigFetched() {}
    // Provokes a freeze of the main thread.
    void GenerateANROnMainThreadTEST();

    int GetProbability() const;
    int GetCheckInterval() const;
    int GetTimeoutCheckDuration() const;

    // What ApplyConfig stored; none before it ran.
    std::optional<int> AppliedProbability() const { return probability_; }
    std::optional<int> AppliedCheckInterval() const { return checkInterval_; }
    std::optional<int> AppliedTimeout() const { return timeout_; }
    bool IsRunning() const { return running_; }

protected:
    void OnTableLoaded(bool replaced) override;

private:
    int Parameter(std::string_view key, std::int32_t (WatchDogRow::*field)() const, int low,
                  int high) const;
    std::filesystem::path RestartMarkPath() const;
    // Whether this run was started by a watchdog restart less than a minute ago.
    bool RestartedByWatchDogRecently() const;
    void MarkRestart() const;

    const WatchDogRow* row_ = nullptr;
    std::optional<nlohmann::json> settings_;
    std::optional<int> probability_;
    std::optional<int> checkInterval_;
    std::optional<int> timeout_;
    bool applied_ = false;
    bool running_ = false;
    std::shared_ptr<platform::WatchDog> watchDog_;
    engine::Tween pollTimer_;
    engine::Host* heartbeatHost_ = nullptr;
    engine::Host::HookId heartbeatHook_ = 0;
    std::shared_ptr<IEventListener> fetchListener_;
};

}  // namespace quillo
