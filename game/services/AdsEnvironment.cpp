/*
 * Answers the ads' questions by asking the game's singletons at the moment of each call, keeping
 * no state of its own, so a changed strategy, unlock or purchase shows in the next answer. Times
 * are worked out here: stored moments are turned into local time and compared with the current
 * one. The loading screen and dialog calls allow for their owner not existing yet and then report
 * false or do nothing.
 */
#include "game/services/AdsEnvironment.h"

#include <chrono>

#include "engine/core/Log.h"
#include "game/config/AdStrategyManager.h"
#include "game/config/BuildConfig.h"
#include "game/config/GlobalConfigManager.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GamePrefs.h"
#include "game/data/LocalCalendar.h"
#include "game/data/RemoteConfigManager.h"
#include "game/data/UnlockManager.h"
#include "game/data/UserCacheData.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/startup/LauncherLoading.h"
#include "game/services/DlgRewardAdLoading.h"

namespace quillo {
namespace {

// The result is in seconds with their fraction and is signed: 10:00:00 to 10:00:45 gives 45, and
// swapping the two gives -45.
double SecondsBetween(engine::LocalTime earlier, engine::LocalTime later) {
    return std::chrono::duration<double>(later - earlier).count();
}

// Goes through the packed form, so the current time and the stored last-show time pass through the
// same conversion before they are compared.
engine::LocalTime Now() {
    return LocalCalendar::ToLocal(LocalCalendar::NowPacked());
}

}  // namespace

bool GameAdsEnvironment::IsInterstitialUnlocked() const {
    return UnlockManager::Instance().IsInterstitialUnlocked();
}

bool GameAdsEnvironment::IsBannerUnlocked() const {
    return UnlockManager::Instance().IsBannerUnlocked();
}

bool GameAdsEnvironment::IsInterstitialSupport() const {
    return AdStrategyManager::Instance().IsInterstitialSupport();
}

bool GameAdsEnvironment::IsBannerSupport() const {
    return AdStrategyManager::Instance().IsBannerSupport();
}

bool GameAdsEnvironment::IsInterstitialForOpenApp() const {
    return AdStrategyManager::Instance().IsInterstitialForOpenApp();
}

int GameAdsEnvironment::GetInterstitialAdGap() const {
    return AdStrategyManager::Instance().GetInterstitialAdGap();
}

int GameAdsEnvironment::GetInterstitialAdReloadGap() const {
    return AdStrategyManager::Instance().GetInterstitialAdReloadGap();
}

int GameAdsEnvironment::GetRewardedAdReloadGap() const {
    return AdStrategyManager::Instance().GetRewardedAdReloadGap();
}

int GameAdsEnvironment::GetRewardedAdLoadWaitingTime() const {
    return AdStrategyManager::Instance().GetRewardedAdLoadWaitingTime();
}

int GameAdsEnvironment::GetFirstOpenAdGap() const {
    return GlobalConfigManager::Instance().GetFirstOpenAdGap();
}

bool GameAdsEnvironment::IsLowInterstitialUnit() const {
    return GlobalConfigManager::Instance().IsLowInterstitialUnit();
}

double GameAdsEnvironment::SecondsSinceLastFullScreen() const {
    return SecondsBetween(
        LocalCalendar::ToLocal(UserCacheData::Instance().GetInterstitialLastShow()), Now());
}

// Stores the packed form that SecondsSinceLastFullScreen unpacks; the two must keep to the same
// format, or the interstitial gap is measured wrongly.
void GameAdsEnvironment::SetLastFullScreenNow() {
    UserCacheData::Instance().SetInterstitialLastShow(LocalCalendar::NowPacked());
}

double GameAdsEnvironment::SecondsSinceFirstOpen() const {
    return SecondsBetween(GamePrefs::Instance().GetFirstOpenTime(), Now());
}

// Ownership is a count above zero; an item record whose count is 0 reads as not owned.
bool GameAdsEnvironment::OwnsAdRemoval() const {
    return AssetDataManager::Instance().GetOrCreateItem(kAdRemovalGoodsId).count > 0;
}

std::optional<AdsLTVThresholdConfingWrapper> GameAdsEnvironment::GetAdsLTVThreshold() const {
    return RemoteConfigManager::Instance().GetAdsLTVThreshold();
}

bool GameAdsEnvironment::IsAutoPlay() const {
    return BuildConfig::AutoPlay();
}

bool GameAdsEnvironment::IsDebugBuild() const {
    return BuildConfig::Type() == BuildType::Debug;
}

bool GameAdsEnvironment::IsSplashLoaded() const {
    // Before the loading screen exists there is no instance, which counts as not loaded.
    LauncherLoading* loading = LauncherLoading::Instance();
    return loading && loading->SplashLoaded();
}

void GameAdsEnvironment::ReplayLoadingScreen() {
    if (LauncherLoading* loading = LauncherLoading::Instance()) loading->DoLoadingAnimation();
}

bool GameAdsEnvironment::OpenRewardAdLoading(RewardAdLoadingData data) {
    DialogManager* dialogs = DialogManager::Instance();
    // Checked before data is moved, and reported as false so the caller knows no dialog will carry
    // its request on.
    if (!dialogs) return false;
    // The dialog takes its data through a shared pointer, so the argument is moved into a new one;
    // a null dialog from OpenDialog becomes false.
    return dialogs->OpenDialog<DlgRewardAdLoading>(
               std::make_shared<RewardAdLoadingData>(std::move(data)), DialogPriority::High) !=
           nullptr;
}

}  // namespace quillo
