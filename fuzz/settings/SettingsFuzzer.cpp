// Remote-configuration values as the fetch delivers them, separated by NUL bytes:
//   0 "GlobalConfig"  1 "AdStrategyConfig"  2 "AdAreaConfig"  3 "AdsLTVThreshold"
//   4 "WatchDogConfig"  5 "UtmSourceConfig"  6 an install referrer  7 the backup interval
//   "GameDataAutoBackupIntervalMinutes"  8 "UpgradeConfig" (also read as the update notice
//   reads it)  9 a whole remote-configuration file, whose values, when it reads, take the place
//   of those above.
// They reach the readers through the remote-configuration manager, as in the app, over the
// shipped tables; every getter must answer and a bad text must leave usable values.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Host.h"
#include "fuzz/ScratchFolder.h"
#include "game/config/AdStrategyManager.h"
#include "game/config/AppVersion.h"
#include "game/config/DataPath.h"
#include "game/config/GlobalConfigManager.h"
#include "game/data/RemoteConfigManager.h"
#include "game/data/UpgradeConfig.h"
#include "game/data/WatchDogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/services/UtmSourceReporter.h"
#include "platform/FileRemoteConfig.h"

namespace {

using namespace quillo;

constexpr std::string_view kKeys[] = {
    "GlobalConfig",
    "AdStrategyConfig",
    "AdAreaConfig",
    "AdsLTVThreshold",
    "WatchDogConfig",
    "UtmSourceConfig",
    "",
    "GameDataAutoBackupIntervalMinutes",
    "UpgradeConfig",
};
constexpr std::size_t kReferrer = 6;
constexpr std::size_t kRemoteFile = std::size(kKeys);

// A fetch that always succeeds at once, with the values this input sets.
struct Service final : platform::RemoteConfigService {
    std::map<std::string, std::string, std::less<>> values;

    void FetchAsync(std::chrono::seconds,
                    std::function<void(const platform::FetchResult&)> onDone) override {
        onDone({});
    }
    std::optional<platform::FetchInfo> GetInfo() const override {
        return platform::FetchInfo{platform::LastFetchStatus::Success};
    }
    void ActivateAsync(std::function<void(bool)> onDone) override {
        if (onDone) onDone(true);
    }
    std::optional<std::string> GetString(std::string_view key) const override {
        const auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
};

// The table seeds of the table fuzzer are the build's tables behind one selector byte.
std::vector<std::uint8_t> SeedTable(std::string_view name) {
    std::ifstream file(
        std::filesystem::path(QUILLO_SOURCE_DIR) / "fuzz/tables/corpus" / std::string(name),
        std::ios::binary);
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
    if (bytes.empty()) __builtin_trap();
    bytes.erase(bytes.begin());
    return bytes;
}

auto Loader(std::vector<std::uint8_t> bytes) {
    return [bytes = std::move(bytes)](std::string_view, auto onLoaded) {
        onLoaded(std::span<const std::uint8_t>(bytes));
    };
}

template <class Module>
Module* Started(Module* module) {
    module->AsyncInitialize([](ILaunchModule&, LaunchDepend) {});
    return module;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Host host;
    static const std::shared_ptr<Service> service = std::make_shared<Service>();
    // The manager's cache file goes to a folder of the fuzzer's own.
    static RemoteConfigManager* remote = [] {
        DataPath::SetRoot(fuzz::ScratchFolder("settings"));
        auto* manager = new RemoteConfigManager();
        manager->SetService(service);
        manager->FetchAsync();
        host.Step(1.0 / 60);
        if (!manager->IsFetched()) __builtin_trap();
        return manager;
    }();
    static GlobalConfigManager* global =
        Started(new GlobalConfigManager(Loader(SeedTable("global")), remote));
    static AdStrategyManager* strategy =
        Started(new AdStrategyManager(Loader(SeedTable("adstrategy")), remote));
    static WatchDogManager* watchDog = Started(new WatchDogManager(Loader(SeedTable("watchdog"))));

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::string parts[kRemoteFile + 1];
    for (std::string& part : parts) {
        const auto cut = rest.find('\0');
        part = std::string(rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    service->values.clear();
    for (std::size_t i = 0; i < std::size(kKeys); ++i)
        if (!kKeys[i].empty()) service->values[std::string(kKeys[i])] = parts[i];
    if (auto file = platform::ParseRemoteValues(parts[kRemoteFile])) service->values = *file;

    global->ReloadRemoteConfig();
    (void)global->GetFreeRewardRefreshTime();
    (void)global->GetDailyAdLuckyWheel();
    (void)global->GetDailyAdDailyBonus();
    (void)global->GetDailyMultipleFrequency();
    (void)global->GetAutoPopInAppReview10();
    (void)global->GetNewbieGameProtectCount();
    (void)global->GetFirstOpenAdGap();
    (void)global->IsLowInterstitialUnit();
    (void)global->IsMiddleInterstitialUnit();
    (void)global->GetCardCollectVersion();
    (void)global->GetCardCollectEndDate();
    (void)global->GetCardPackFromGameEveryday();
    (void)global->GetNotificationSupport();

    strategy->LoadRemoteStrategies();
    (void)strategy->GetInterstitialAdGap();
    (void)strategy->GetDailyExtraRewardAd();
    (void)strategy->GetRewardedAdLoadWaitingTime();
    (void)strategy->IsInterstitialForOpenApp();
    (void)strategy->IsBannerSupport();
    (void)strategy->IsInterstitialSupport();
    (void)strategy->GetRewardedAdReloadGap();
    (void)strategy->GetInterstitialAdReloadGap();
    (void)strategy->IsInterstitialWhenStart();
    (void)strategy->IsInterstitialWhenLobbyDialogClick();
    (void)strategy->IsInterstitialWhenEnd();

    (void)remote->GetAdsLTVThreshold();
    (void)remote->GetGameDataAutoBackupIntervalMinutes();
    if (const auto upgrade = remote->GetUpgradeConfig())
        (void)SelectUpgradeEntry(*upgrade, AppVersion::ApplicationVersion());

    // Both are read from the cache of the last fetch, which holds the fetched text as it came.
    watchDog->LoadConfig(remote->GetWatchDogConfig().value_or(""));
    (void)watchDog->GetProbability();
    (void)watchDog->GetCheckInterval();
    (void)watchDog->GetTimeoutCheckDuration();
    UtmSourceReporter& utm = UtmSourceReporter::Instance();
    utm.LoadConfig(remote->GetUtmSourceConfig().value_or(""));
    utm.OnReferrer(InstallReferrerDetails::Of(parts[kReferrer], 0, 0));
    UtmSourceReporter::ResetInstance();

    host.Step(1.0 / 60);
    LumoEventBus::Instance().ClearAll();
    return 0;
}
