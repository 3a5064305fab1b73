#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/ReferenceCollector.h"
#include "engine/core/Host.h"
#include "engine/core/WallClock.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#include "game/services/AdsEnvironment.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsSdkController.h"
#include "game/services/AdsServices.h"
#include "game/services/BannerAdBehaviour.h"
#include "game/services/DlgRewardAdLoading.h"
#include "game/services/InterstitialAdBehaviour.h"
#include "game/services/RewardAdBehaviour.h"
#include "platform/MainThreadExecutor.h"
#include "platform/doubles/AdsDouble.h"
#include "platform/doubles/AnalyticsDouble.h"
#include "platform/doubles/ConsentDouble.h"

namespace quillo::test {

// The game as the ads see it, every answer set by the test. Times are seconds on the host's
// clock; "long ago" by default, so no gap or grace holds anything back.
class FakeAdsEnvironment final : public AdsEnvironment {
public:
    explicit FakeAdsEnvironment(const engine::Clock& clock) : clock_(clock) {}

    bool interstitialUnlocked = true;
    bool bannerUnlocked = true;
    bool interstitialSupport = true;
    bool bannerSupport = true;
    bool interstitialForOpenApp = true;
    int interstitialAdGap = 0;
    int interstitialAdReloadGap = 10;
    int rewardedAdReloadGap = 10;
    int rewardedAdLoadWaitingTime = 8;
    int firstOpenAdGap = 0;
    bool lowInterstitialUnit = true;
    double lastFullScreenAt = -1e9;
    double firstOpenAt = -1e9;
    bool ownsAdRemoval = false;
    std::optional<AdsLTVThresholdConfingWrapper> ltvThresholds;
    bool autoPlay = false;
    bool debugBuild = false;
    bool splashLoaded = false;
    int loadingReplays = 0;
    // False: the dialog framework cannot open the loading dialog.
    bool dialogsOpen = true;
    // Dialogs opened, with the data they were given; each built in code like its template.
    std::vector<engine::Handle<DlgRewardAdLoading>> loadingDialogs;

    bool IsInterstitialUnlocked() const override { return interstitialUnlocked; }
    bool IsBannerUnlocked() const override { return bannerUnlocked; }
    bool IsInterstitialSupport() const override { return interstitialSupport; }
    bool IsBannerSupport() const override { return bannerSupport; }
    bool IsInterstitialForOpenApp() const override { return interstitialForOpenApp; }
    int GetInterstitialAdGap() const override { return interstitialAdGap; }
    int GetInterstitialAdReloadGap() const override { return interstitialAdReloadGap; }
    int GetRewardedAdReloadGap() const override { return rewardedAdReloadGap; }
    int GetRewardedAdLoadWaitingTime() const override { return rewardedAdLoadWaitingTime; }
    int GetFirstOpenAdGap() const override { return firstOpenAdGap; }
    bool IsLowInterstitialUnit() const override { return lowInterstitialUnit; }
    double SecondsSinceLastFullScreen() const override { return clock_.Now() - lastFullScreenAt; }
    void SetLastFullScreenNow() override { lastFullScreenAt = clock_.Now(); }
    double SecondsSinceFirstOpen() const override { return clock_.Now() - firstOpenAt; }
    bool OwnsAdRemoval() const override { return ownsAdRemoval; }
    std::optional<AdsLTVThresholdConfingWrapper> GetAdsLTVThreshold() const override {
        return ltvThresholds;
    }
    bool IsAutoPlay() const override { return autoPlay; }
    bool IsDebugBuild() const override { return debugBuild; }
    bool IsSplashLoaded() const override { return splashLoaded; }
    void ReplayLoadingScreen() override { ++loadingReplays; }
    bool OpenRewardAdLoading(RewardAdLoadingData data) override {
        if (!dialogsOpen) return false;
        loadingDialogs.emplace_back(BuildLoadingDialog(std::move(data)));
        return true;
    }

    // The loading dialog's tree as its template holds it: the close button hidden.
    static DlgRewardAdLoading* BuildLoadingDialog(RewardAdLoadingData data) {
        engine::Node* root = engine::Host::Current()->Root().AddChild("DlgRewardAdLoading");
        root->SetActive(false);
        auto* references = root->AddComponent<engine::ReferenceCollector>();
        engine::Node* close = root->AddChild("ImageClose");
        close->AddComponent<engine::Button>();
        close->SetActive(false);
        engine::Node* label = root->AddChild("TmpLoading");
        label->AddComponent<engine::Text>();
        references->Add("ImageClose", close);
        references->Add("TmpLoading", label);
        root->SetActive(true);
        auto* dialog = root->AddComponent<DlgRewardAdLoading>();
        dialog->SetDialogData(std::make_shared<RewardAdLoadingData>(std::move(data)));
        return dialog;
    }

private:
    const engine::Clock& clock_;
};

// A folder of its own under the system's temporary folder, removed afterwards.
struct AdsTempFolder {
    std::filesystem::path path;
    AdsTempFolder() {
        std::random_device seed;
        path = std::filesystem::temp_directory_path() /
               ("quillo-ads-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(path);
    }
    ~AdsTempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// A headless host on the manual clock with the ads wired to doubles: the ad network and the
// consent service answer through the main-thread queue (inline unless a test sets other
// timings), analytics is enabled and kept in memory, and the three placement components live
// on a keep-alive node. Unit ids: interstitial Middle "mid", Low "low", rewarded "rw", banner
// "bn".
class AdsTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    AdsTest() {
        LumoEventBus::Instance().ClearAll();
        AdsManager::Instance().Reset();
        AdsSdkController::ResetStatus();
        host.SetWallClock(wall);
        ads->SetInitStatus(platform::InitializationStatus{});
        LaunchContext::Instance().Services().analytics = analytics;
        AnalyticsLogger::enabled = true;
        Install();
        AdsManager::Instance().Init();
        keepAlive = host.Root().AddChild("LumoKeepALive");
        interstitials = keepAlive->AddComponent<InterstitialAdBehaviour>();
        rewarded = keepAlive->AddComponent<RewardAdBehaviour>();
        banner = keepAlive->AddComponent<BannerAdBehaviour>();
        Step();
    }
    ~AdsTest() override {
        AdsManager::Instance().Reset();
        AdsSdkController::ResetStatus();
        AdsServices::Install({});
        AnalyticsLogger::enabled = false;
        LaunchContext::Instance().Services().analytics = nullptr;
        LumoEventBus::Instance().ClearAll();
    }

    // Installs the doubles with these settings (the default ids unless given).
    void Install(std::optional<platform::AdsSettings> settings = std::nullopt) {
        if (!settings) settings = DefaultSettings();
        AdsServices::Install(
            AdsServices{ads, consent, analytics, preferences, *settings, environment});
    }
    static platform::AdsSettings DefaultSettings() {
        platform::AdsSettings settings;
        settings.interstitialUnitIds = {{"Middle", "mid"}, {"Low", "low"}};
        settings.rewardedUnitIds = {{"Default", "rw"}};
        settings.bannerUnitIds = {{"Default", "bn"}};
        settings.testDeviceIds = {"SIMULATOR", "TESTDEVICE1"};
        return settings;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) host.Step(kFrame);
    }
    // Runs frames until the clock has moved on by the given seconds.
    void Advance(double seconds) {
        double until = host.GetClock().Now() + seconds;
        while (host.GetClock().Now() + 1e-9 < until) host.Step(kFrame);
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& name : analytics->EventNames()) n += name == event ? 1 : 0;
        return n;
    }
    // Counts deliveries of an event from now on.
    template <EventID Id, class... Args>
    std::shared_ptr<int> Listen() {
        auto count = std::make_shared<int>(0);
        LumoEventBus::Instance().AddListener<Id>([count](const Args&...) { ++*count; });
        return count;
    }
    // Interstitial Middle loaded and showable.
    void LoadMiddle() {
        AdsManager::Instance().LoadInterstitial(InterstitialUnit::Middle);
        Step(2);
    }
    void LoadRewardedVideo() {
        AdsManager::Instance().LoadRewarded(RewardedUnit::Default, RewardedLoadScene::None);
        Step(2);
    }

    engine::Host host;
    // Answers through this run on the double's worker thread.
    platform::InlineExecutor onWorker;
    std::shared_ptr<engine::ManualWallClock> wall = std::make_shared<engine::ManualWallClock>(
        engine::WallClock::SysTime{std::chrono::hours(24 * 19000 + 10)}, std::chrono::hours(2));
    platform::MainThreadExecutor executor{host.Queue()};
    std::shared_ptr<platform::AdsDouble> ads =
        std::make_shared<platform::AdsDouble>(executor, &host.GetClock());
    std::shared_ptr<platform::ConsentDouble> consent =
        std::make_shared<platform::ConsentDouble>(executor, &host.GetClock());
    std::shared_ptr<platform::AnalyticsDouble> analytics =
        std::make_shared<platform::AnalyticsDouble>(executor);
    AdsTempFolder folder;
    std::shared_ptr<engine::PreferenceStore> preferences =
        std::make_shared<engine::PreferenceStore>(folder.path, engine::FolderSync::Off);
    std::shared_ptr<FakeAdsEnvironment> environment =
        std::make_shared<FakeAdsEnvironment>(host.GetClock());
    engine::Node* keepAlive = nullptr;
    InterstitialAdBehaviour* interstitials = nullptr;
    RewardAdBehaviour* rewarded = nullptr;
    BannerAdBehaviour* banner = nullptr;
};

}  // namespace quillo::test
