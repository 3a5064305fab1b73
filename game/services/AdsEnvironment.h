#pragma once

#include <optional>

#include "game/data/AdsLTVThresholdConfig.h"
#include "game/services/RewardAdLoadingData.h"

namespace quillo {

// What the ads read of, and ask of, the rest of the game: unlocks, the ad strategy, the global
// settings, the stores, the build switches, the loading screen and the dialogs. The game's own
// (GameAdsEnvironment) asks the game's services; tests put a fake in its place. Main thread only.
class AdsEnvironment {
public:
    virtual ~AdsEnvironment() = default;

    virtual bool IsInterstitialUnlocked() const = 0;
    virtual bool IsBannerUnlocked() const = 0;

    virtual bool IsInterstitialSupport() const = 0;
    virtual bool IsBannerSupport() const = 0;
    virtual bool IsInterstitialForOpenApp() const = 0;
    // Seconds.
    virtual int GetInterstitialAdGap() const = 0;
    virtual int GetInterstitialAdReloadGap() const = 0;
    virtual int GetRewardedAdReloadGap() const = 0;
    virtual int GetRewardedAdLoadWaitingTime() const = 0;

    virtual int GetFirstOpenAdGap() const = 0;
    virtual bool IsLowInterstitialUnit() const = 0;

    // Since the last full-screen ad (interstitial or rewarded), fractional.
    virtual double SecondsSinceLastFullScreen() const = 0;
    virtual void SetLastFullScreenNow() = 0;
    virtual double SecondsSinceFirstOpen() const = 0;
    // The ad-removal goods is owned.
    virtual bool OwnsAdRemoval() const = 0;
    virtual std::optional<AdsLTVThresholdConfingWrapper> GetAdsLTVThreshold() const = 0;

    virtual bool IsAutoPlay() const = 0;
    // Test devices and the consent debug settings apply to debug builds only.
    virtual bool IsDebugBuild() const = 0;

    // The first scene's loading bar has completed.
    virtual bool IsSplashLoaded() const = 0;
    // Plays the start-up loading screen again, on return to the foreground.
    virtual void ReplayLoadingScreen() = 0;
    // Opens DlgRewardAdLoading at priority High; false when it could not be opened.
    virtual bool OpenRewardAdLoading(RewardAdLoadingData data) = 0;
};

// The game's services behind the ads.
class GameAdsEnvironment : public AdsEnvironment {
public:
    // Goods id of the ad-removal item.
    static constexpr int kAdRemovalGoodsId = 1010;

    bool IsInterstitialUnlocked() const override;
    bool IsBannerUnlocked() const override;
    bool IsInterstitialSupport() const override;
    bool IsBannerSupport() const override;
    bool IsInterstitialForOpenApp() const override;
    int GetInterstitialAdGap() const override;
    int GetInterstitialAdReloadGap() const override;
    int GetRewardedAdReloadGap() const override;
    int GetRewardedAdLoadWaitingTime() const override;
    int GetFirstOpenAdGap() const override;
    bool IsLowInterstitialUnit() const override;
    double SecondsSinceLastFullScreen() const override;
    void SetLastFullScreenNow() override;
    double SecondsSinceFirstOpen() const override;
    bool OwnsAdRemoval() const override;
    std::optional<AdsLTVThresholdConfingWrapper> GetAdsLTVThreshold() const override;
    bool IsAutoPlay() const override;
    bool IsDebugBuild() const override;
    bool IsSplashLoaded() const override;
    void ReplayLoadingScreen() override;
    bool OpenRewardAdLoading(RewardAdLoadingData data) override;
};

}  // namespace quillo
