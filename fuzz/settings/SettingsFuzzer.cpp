// Remote-configuration texts as the fetch delivers them, separated by NUL bytes: "GlobalConfig",
// "AdStrategyConfig", "AdAreaConfig" and "AdsLTVThreshold". The settings read them over the
// shipped tables; every getter must answer and a bad text must leave usable values.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Host.h"
#include "game/config/AdStrategyManager.h"
#include "game/config/GlobalConfigManager.h"
#include "game/config/IRemoteConfigSource.h"
#include "game/config/JsonUtil.h"
#include "game/data/AdsLTVThresholdConfig.h"
#include "game/frame/LumoEventBus.h"

namespace {

using namespace quillo;

struct Remote final : IRemoteConfigSource {
    std::string global, strategies, area;
    std::string GetGlobalConfig() const override { return global; }
    std::string GetAdStrategyConfig() const override { return strategies; }
    std::string GetAdAreaConfig() const override { return area; }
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
void Start(Module& module) {
    module.AsyncInitialize([](ILaunchModule&, LaunchDepend) {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Host host;
    static Remote remote;
    static GlobalConfigManager* global = [] {
        auto* m = new GlobalConfigManager(Loader(SeedTable("global")), &remote);
        Start(*m);
        return m;
    }();
    static AdStrategyManager* strategy = [] {
        auto* m = new AdStrategyManager(Loader(SeedTable("adstrategy")), &remote);
        Start(*m);
        return m;
    }();

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::string parts[4];
    for (std::string& part : parts) {
        const auto cut = rest.find('\0');
        part = std::string(rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    remote.global = parts[0];
    remote.strategies = parts[1];
    remote.area = parts[2];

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

    // The thresholds are read the way the revenue reports read them.
    (void)JsonUtil::ToObject<AdsLTVThresholdConfingWrapper>(parts[3]);

    host.Step(1.0 / 60);
    LumoEventBus::Instance().ClearAll();
    return 0;
}
