#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Tween.h"
#include "game/frame/events/IEventListener.h"
#include "game/services/AdPlacements.h"
#include "game/services/BannerAdUnit.h"
#include "game/services/InterstitialAdUnit.h"
#include "game/services/RewardedAdUnit.h"
#include "platform/Ads.h"

namespace quillo {

// The ads core: the pacing of interstitials (gaps, first-open grace, the choice between the
// Middle and Low units and their reloads), the loading and retry of every format, the banner's
// load, show and height, and two counters other features read: the banner ban count and the
// full-screen count. Placements call it; it drives the ad units and hears their inner events.
// Every timer runs in real time. The process-wide one; main thread only.
class AdsManager {
public:
    // Seconds between retries of a failed load.
    static constexpr float kRetryDelay = 30;
    // The design width the banner height is given in.
    static constexpr float kDesignWidth = 720;
    static constexpr float kMinBannerHeight = 100;

    // The banner's height in design units, at least 100; read by the banner safe areas.
    static inline float BannerHeight = kMinBannerHeight;

    static AdsManager& Instance();

    // Registers the eight handlers of the units' inner events; once.
    void Init();

    // --- Interstitials ---
    void LoadInterstitial(InterstitialUnit unit);
    // The unit holds an ad the service can show.
    bool IsInterstitialReady(InterstitialUnit unit) const;
    // Unlocked, the gap since the last full-screen ad passed, and Middle or Low ready.
    bool IsInterstitialShowable() const;
    // Shows one, or refuses by sending OnInterstitialAdClosed (deferred), so the placement's
    // callback comes either way.
    void ShowInterstitial(InterstitialScene scene, const std::string& tag, bool ignoreGap);
    void ReloadInterstitial(InterstitialUnit unit);
    void ScheduleInterstitialReload(InterstitialUnit unit);
    void PreloadInterstitial();

    // --- Rewarded ---
    void LoadRewarded(RewardedUnit unit, RewardedLoadScene loadScene);
    bool IsRewardedReady(RewardedUnit unit) const;
    void ShowRewarded(RewardedUnit unit, RewardedScene scene);

    // --- Banner ---
    void LoadBanner(BannerUnit unit);
    void ShowBanner(BannerUnit unit, platform::AdPosition position);
    void HideBanner();
    bool IsBannerShowing(BannerUnit unit) const;
    bool IsBannerLoaded(BannerUnit unit) const;
    bool IsBannerBanned() const { return bannerBanCount_ > 0; }
    void ShowBannerIfUnlocked();

    // --- Counters ---
    void BanBanner();
    void UnbanBanner();
    void IncreaseFullScreenCount() { ++fullScreenCount_; }
    void DecreaseFullScreenCount() { --fullScreenCount_; }
    void DecreaseFullScreenCountLater(float seconds);
    int BannerBanCount() const { return bannerBanCount_; }
    int FullScreenCount() const { return fullScreenCount_; }

    // One entry per interstitial close, in order.
    const std::vector<InterstitialUnit>& CloseHistory() const { return closeHistory_; }
    bool IsInterstitialLoadInFlight(InterstitialUnit unit) const {
        return interstitialInFlight_.contains(unit);
    }
    bool IsRewardedLoadInFlight(RewardedUnit unit) const {
        return rewardedInFlight_.contains(unit);
    }

    // Back to the state of first use: handlers removed, timers stopped, counters cleared and
    // every ad unit forgotten. For tests.
    void Reset();

private:
    AdsManager() = default;

    bool HoldsShowableAd(InterstitialUnit unit) const;
    bool IsInterstitialUnitReady(InterstitialUnit unit) const;
    void RefuseInterstitial(InterstitialScene scene, const std::string& tag) const;
    void StopInterstitialRetry(InterstitialUnit unit);
    void StartInterstitialRetry(InterstitialUnit unit);

    void OnInterstitialLoaded(InterstitialUnit unit);
    void OnInterstitialFailedToLoad(InterstitialUnit unit);
    void OnInterstitialClosed(InterstitialUnit unit);
    void OnInterstitialShowFailed(InterstitialUnit unit);
    void OnRewardedLoaded(RewardedUnit unit);
    void OnRewardedFailedToLoad(RewardedUnit unit);
    void OnBannerLoaded(BannerUnit unit, float heightPixels, float widthPixels);
    void OnBannerFailedToLoad(BannerUnit unit);

    int bannerBanCount_ = 0;
    int fullScreenCount_ = 0;
    std::map<InterstitialUnit, engine::Tween> interstitialRetryTimers_;
    std::map<RewardedUnit, engine::Tween> rewardedRetryTimers_;
    std::map<InterstitialUnit, InterstitialLoadScene> interstitialInFlight_;
    std::map<RewardedUnit, RewardedLoadScene> rewardedInFlight_;
    BannerUnit lastBannerUnit_ = BannerUnit::Default;
    engine::Tween bannerRetryTimer_;
    engine::Tween interstitialReloadTimer_;
    std::vector<InterstitialUnit> closeHistory_;
    std::vector<std::shared_ptr<IEventListener>> listeners_;
};

}  // namespace quillo
