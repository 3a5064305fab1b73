/*
 * Decides when ads are loaded, shown and retried, while the ad units do the actual work.
 * Placements call the load and show methods; the units' answers come back as inner events to the
 * handlers that Init registers, which clear the in-flight marks, plan retries and send the outer
 * events that the rest of the game hears. Until Init has run, no failed load is retried and no
 * closed interstitial is replaced. In-flight marks keep the load methods for interstitials and
 * rewarded videos from asking twice, and unlocks, gaps and switches are read from
 * AdsServices::Environment() at each use.
 */
#include "game/services/AdsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/services/AdsEnvironment.h"
#include "game/services/AdsSdkController.h"
#include "game/services/AdsServices.h"
#include "game/services/BannerAdBehaviour.h"
#include "game/services/InterstitialAdBehaviour.h"

namespace quillo {

AdsManager& AdsManager::Instance() {
    static AdsManager manager;
    return manager;
}

void AdsManager::Init() {
    // The filled list doubles as the mark that registration is done, so a second call adds no
    // duplicate handlers; Reset empties it and allows a new Init.
    if (!listeners_.empty()) return;
    auto& bus = LumoEventBus::Instance();
    listeners_ = {
        bus.AddListener<EventID::OnInnerAdsInterstitialLoaded>(this,
                                                               &AdsManager::OnInterstitialLoaded),
        bus.AddListener<EventID::OnInnerAdsInterstitialFailedToLoad>(
            this, &AdsManager::OnInterstitialFailedToLoad),
        bus.AddListener<EventID::OnInnerAdsInterstitialAdFullScreenContentClosed>(
            this, &AdsManager::OnInterstitialClosed),
        bus.AddListener<EventID::OnInnerAdsInterstitialAdFullScreenContentFailed>(
            this, &AdsManager::OnInterstitialShowFailed),
        bus.AddListener<EventID::OnInnerAdsRewardLoaded>(this, &AdsManager::OnRewardedLoaded),
        bus.AddListener<EventID::OnInnerAdsRewardFailedToLoad>(this,
                                                               &AdsManager::OnRewardedFailedToLoad),
        bus.AddListener<EventID::OnInnerAdsBannerLoaded>(this, &AdsManager::OnBannerLoaded),
        bus.AddListener<EventID::OnInnerAdsBannerFailedToLoad>(this,
                                                               &AdsManager::OnBannerFailedToLoad),
    };
}

void AdsManager::Reset() {
    for (auto& listener : listeners_) listener->Unregister();
    listeners_.clear();
    // Pending timers are stopped before their entries go, as their callbacks would otherwise start
    // loads after the reset.
    for (auto& [unit, timer] : interstitialRetryTimers_) timer.Kill();
    for (auto& [unit, timer] : rewardedRetryTimers_) timer.Kill();
    bannerRetryTimer_.Kill();
    interstitialReloadTimer_.Kill();
    interstitialRetryTimers_.clear();
    rewardedRetryTimers_.clear();
    interstitialInFlight_.clear();
    rewardedInFlight_.clear();
    closeHistory_.clear();
    bannerBanCount_ = 0;
    fullScreenCount_ = 0;
    lastBannerUnit_ = BannerUnit::Default;
    // This is a static field, so it has to be put back by hand like the members.
    BannerHeight = kMinBannerHeight;
    InterstitialAdUnit::ClearUnits();
    RewardedAdUnit::ClearUnits();
    BannerAdUnit::ClearUnits();
}

// --- Interstitials ---------------------------------------------------------------------------

bool AdsManager::HoldsShowableAd(InterstitialUnit unit) const {
    // GetUnit gives null for a unit without an ad unit id, which here simply means no ad.
    InterstitialAdUnit* adUnit = InterstitialAdUnit::GetUnit(unit);
    return adUnit && adUnit->HoldsShowableAd();
}

bool AdsManager::IsInterstitialUnitReady(InterstitialUnit unit) const {
    InterstitialAdUnit* adUnit = InterstitialAdUnit::GetUnit(unit);
    return adUnit && adUnit->IsReady();
}

bool AdsManager::IsInterstitialReady(InterstitialUnit unit) const {
    return HoldsShowableAd(unit);
}

void AdsManager::LoadInterstitial(InterstitialUnit unit) {
    if (HoldsShowableAd(unit)) return;
    std::string name = InterstitialUnitName(unit);
    // The first event counts requests made while no ad is held, repeated ones included; the
    // second, further down, counts only those handed to the unit.
    AnalyticsLogger::LogEvent("LoadInterstitialAd1_" + name);
    // A load is already under way and its loaded or failed event will answer this request too.
    if (interstitialInFlight_.contains(unit)) return;
    InterstitialAdUnit* adUnit = InterstitialAdUnit::GetUnit(unit);
    if (!adUnit) {
        engine::LogWarning("ads: no ad unit id for the {} interstitial", name);
        return;
    }
    AnalyticsLogger::LogEvent("LoadInterstitialAd2_" + name);
    adUnit->Load(InterstitialLoadScene::None);
    interstitialInFlight_[unit] = InterstitialLoadScene::None;
}

// Judges the unlock, the gap and readiness only. The first-open grace and auto play are left to
// ShowInterstitial, so true here can still end in a refusal. With a gap of 30, 29.9 seconds is too
// early and 30 is enough.
bool AdsManager::IsInterstitialShowable() const {
    AdsEnvironment& environment = AdsServices::Environment();
    return environment.IsInterstitialUnlocked() &&
           environment.SecondsSinceLastFullScreen() >= environment.GetInterstitialAdGap() &&
           (IsInterstitialUnitReady(InterstitialUnit::Middle) ||
            IsInterstitialUnitReady(InterstitialUnit::Low));
}

// Deferred, so the placement hears the close after its own call to ShowInterstitial has returned,
// not in the middle of it.
void AdsManager::RefuseInterstitial(InterstitialScene scene, const std::string& tag) const {
    LumoEventBus::DispatchDeferred<EventID::OnInterstitialAdClosed>(scene, tag);
}

void AdsManager::ShowInterstitial(InterstitialScene scene, const std::string& tag, bool ignoreGap) {
    AdsEnvironment& environment = AdsServices::Environment();
    // ignoreGap lifts this check alone; the first-open grace and auto play below still refuse.
    if (!ignoreGap &&
        environment.SecondsSinceLastFullScreen() < environment.GetInterstitialAdGap()) {
        return RefuseInterstitial(scene, tag);
    }
    if (environment.SecondsSinceFirstOpen() < environment.GetFirstOpenAdGap()) {
        return RefuseInterstitial(scene, tag);
    }
    if (environment.IsAutoPlay()) return RefuseInterstitial(scene, tag);
    // Middle has priority and Low is the fallback. The first unit that holds an ad settles the
    // call: if its Show fails, the request is refused and the other unit is not tried.
    for (InterstitialUnit unit : {InterstitialUnit::Middle, InterstitialUnit::Low}) {
        if (!HoldsShowableAd(unit)) continue;
        if (!InterstitialAdUnit::GetUnit(unit)->Show(scene, tag)) RefuseInterstitial(scene, tag);
        return;
    }
    RefuseInterstitial(scene, tag);
}

void AdsManager::StopInterstitialRetry(InterstitialUnit unit) {
    auto timer = interstitialRetryTimers_.find(unit);
    if (timer == interstitialRetryTimers_.end()) return;
    timer->second.Kill();
    interstitialRetryTimers_.erase(timer);
}

// Expects the unit's earlier timer to be stopped already, as OnInterstitialFailedToLoad does;
// assigning over a pending one would lose the handle needed to kill it.
void AdsManager::StartInterstitialRetry(InterstitialUnit unit) {
    interstitialRetryTimers_[unit] = engine::DelayedCall(
        kRetryDelay,
        [this, unit] {
            interstitialRetryTimers_.erase(unit);
            // Looked up when the timer fires rather than captured, since the units may have been
            // cleared during the wait.
            InterstitialAdUnit* adUnit = InterstitialAdUnit::GetUnit(unit);
            if (!adUnit) return;
            // Goes straight to the unit to keep the load scene it reports; LoadInterstitial would
            // replace it with None.
            InterstitialLoadScene loadScene = adUnit->LoadScene();
            adUnit->Load(loadScene);
            interstitialInFlight_[unit] = loadScene;
        },
        true);
}

void AdsManager::OnInterstitialLoaded(InterstitialUnit unit) {
    interstitialInFlight_.erase(unit);
    StopInterstitialRetry(unit);
    InterstitialAdUnit* adUnit = InterstitialAdUnit::GetUnit(unit);
    InterstitialLoadScene loadScene = adUnit ? adUnit->LoadScene() : InterstitialLoadScene::None;
    LumoEventBus::DispatchDeferred(EventID::OnInterstitialAdLoaded, loadScene);
}

// With Low enabled, a failed Middle starts a Low load at once and is itself retried after 30
// seconds. With Low disabled, Middle is just retried.
void AdsManager::OnInterstitialFailedToLoad(InterstitialUnit unit) {
    StopInterstitialRetry(unit);
    interstitialInFlight_.erase(unit);
    AnalyticsLogger::LogEvent("InnerAdmobInterFTL1_" + InterstitialUnitName(unit));
    bool lowEnabled = AdsServices::Environment().IsLowInterstitialUnit();
    if (unit == InterstitialUnit::Low) {
        if (HoldsShowableAd(InterstitialUnit::Middle) || !lowEnabled) return;
    } else if (unit == InterstitialUnit::Middle && lowEnabled) {
        AnalyticsLogger::LogEvent("InnerAdmobInterFTL2_" +
                                  InterstitialUnitName(InterstitialUnit::Middle));
        LoadInterstitial(InterstitialUnit::Low);
    }
    StartInterstitialRetry(unit);
}

void AdsManager::OnInterstitialClosed(InterstitialUnit unit) {
    // Recorded before the reload is planned, because ReloadInterstitial reads the last two closes.
    // A failed show is not recorded and so never counts towards them.
    closeHistory_.push_back(unit);
    ScheduleInterstitialReload(unit);
}

void AdsManager::OnInterstitialShowFailed(InterstitialUnit unit) {
    ScheduleInterstitialReload(unit);
}

void AdsManager::ReloadInterstitial(InterstitialUnit unit) {
    StopInterstitialRetry(unit);
    // Without dropping the mark, LoadInterstitial would take the unit as still loading and return
    // early.
    interstitialInFlight_.erase(unit);
    bool lowEnabled = AdsServices::Environment().IsLowInterstitialUnit();
    if (unit == InterstitialUnit::Middle) {
        std::size_t n = closeHistory_.size();
        // For closes Low, Middle, Middle, n is 3 and entries 2 and 1 are both Middle, so this is
        // true. The size test comes first because n - 2 would wrap around for shorter histories.
        bool twoMiddleCloses = n >= 2 && closeHistory_[n - 1] == InterstitialUnit::Middle &&
                               closeHistory_[n - 2] == InterstitialUnit::Middle;
        // After two Middle ads in a row a held Low ad gets its turn: Middle stays empty, so the
        // next ShowInterstitial falls through to Low.
        if (twoMiddleCloses && lowEnabled && HoldsShowableAd(InterstitialUnit::Low)) return;
        LoadInterstitial(InterstitialUnit::Middle);
    } else if (unit == InterstitialUnit::Low) {
        // Middle would be shown first anyway, so a Low ad is not needed while it is held.
        if (HoldsShowableAd(InterstitialUnit::Middle)) return;
        LoadInterstitial(lowEnabled ? InterstitialUnit::Low : InterstitialUnit::Middle);
    }
}

void AdsManager::ScheduleInterstitialReload(InterstitialUnit unit) {
    // One timer serves both units, so a newer close or failed show replaces a reload still
    // waiting, whichever unit that was for.
    interstitialReloadTimer_.Kill();
    interstitialReloadTimer_ = engine::DelayedCall(
        static_cast<float>(AdsServices::Environment().GetInterstitialAdReloadGap()),
        [this, unit] { ReloadInterstitial(unit); }, true);
}

void AdsManager::PreloadInterstitial() {
    if (!AdsServices::Environment().IsInterstitialUnlocked()) return;
    if (AdsSdkController::IsInitialized()) {
        InterstitialAdBehaviour::LoadInterstitialAd();
    } else {
        // Only asks for the start of the service; this call loads nothing itself, so the preload
        // depends on what follows the start.
        LumoEventBus::DispatchDeferred<EventID::OnNeedAdsInitialize>();
    }
}

// --- Rewarded --------------------------------------------------------------------------------

void AdsManager::LoadRewarded(RewardedUnit unit, RewardedLoadScene loadScene) {
    // A ready video is answered with the same event as a finished load, so the caller can wait for
    // one event in both cases.
    if (IsRewardedReady(unit)) {
        LumoEventBus::DispatchDeferred<EventID::OnRewardedAdLoaded>();
        return;
    }
    // The running load keeps its own scene; the one passed here is dropped.
    if (rewardedInFlight_.contains(unit)) return;
    RewardedAdUnit* adUnit = RewardedAdUnit::GetUnit(unit);
    if (!adUnit) {
        engine::LogWarning("ads: no ad unit id for the {} rewarded video", RewardedUnitName(unit));
        return;
    }
    rewardedInFlight_[unit] = loadScene;
    adUnit->Load(loadScene);
}

bool AdsManager::IsRewardedReady(RewardedUnit unit) const {
    RewardedAdUnit* adUnit = RewardedAdUnit::GetUnit(unit);
    return adUnit && adUnit->IsReady();
}

void AdsManager::ShowRewarded(RewardedUnit unit, RewardedScene scene) {
    // Without a ready video nothing is shown and no event is sent, unlike ShowInterstitial, so
    // callers should ask IsRewardedReady first.
    if (IsRewardedReady(unit)) RewardedAdUnit::GetUnit(unit)->Show(scene);
}

void AdsManager::OnRewardedLoaded(RewardedUnit unit) {
    rewardedInFlight_.erase(unit);
    LumoEventBus::DispatchDeferred<EventID::OnRewardedAdLoaded>();
}

void AdsManager::OnRewardedFailedToLoad(RewardedUnit unit) {
    if (auto timer = rewardedRetryTimers_.find(unit); timer != rewardedRetryTimers_.end()) {
        timer->second.Kill();
        rewardedRetryTimers_.erase(timer);
    }
    rewardedInFlight_.erase(unit);
    // Sent on each failure, so a waiting caller is told at once instead of after the retry. The
    // retries go on every 30 seconds for as long as loads keep failing.
    LumoEventBus::DispatchDeferred<EventID::OnRewardedAdLoadFailed>();
    rewardedRetryTimers_[unit] = engine::DelayedCall(
        kRetryDelay,
        [this, unit] {
            rewardedRetryTimers_.erase(unit);
            RewardedAdUnit* adUnit = RewardedAdUnit::GetUnit(unit);
            if (!adUnit) return;
            RewardedLoadScene loadScene = adUnit->LoadScene();
            rewardedInFlight_[unit] = loadScene;
            adUnit->Load(loadScene);
        },
        true);
}

// --- Banner ----------------------------------------------------------------------------------

void AdsManager::LoadBanner(BannerUnit unit) {
    lastBannerUnit_ = unit;
    BannerAdUnit* adUnit = BannerAdUnit::GetUnit(unit);
    if (!adUnit) {
        engine::LogWarning("ads: no ad unit id for the {} banner", BannerUnitName(unit));
        return;
    }
    // A banner already loaded is reported again rather than loaded again, so a caller waiting for
    // the event still gets it.
    if (adUnit->IsLoaded()) {
        LumoEventBus::DispatchDeferred<EventID::OnBannerLoaded>();
        return;
    }
    adUnit->Load();
    // The load just requested takes the place of the waiting retry; its own failure would plan the
    // next one.
    bannerRetryTimer_.Kill();
}

void AdsManager::ShowBanner(BannerUnit unit, platform::AdPosition position) {
    // A ban, the first-open grace or a banner not yet loaded each end the call silently; nothing
    // is queued, so the caller has to ask again later.
    if (bannerBanCount_ > 0) return;
    AdsEnvironment& environment = AdsServices::Environment();
    if (environment.SecondsSinceFirstOpen() < environment.GetFirstOpenAdGap()) return;
    BannerAdUnit* adUnit = BannerAdUnit::GetUnit(unit);
    if (!adUnit || !adUnit->IsLoaded()) return;
    adUnit->Show(position);
}

void AdsManager::HideBanner() {
    if (BannerAdUnit* adUnit = BannerAdUnit::GetUnit(BannerUnit::Default)) adUnit->Hide();
}

bool AdsManager::IsBannerShowing(BannerUnit unit) const {
    BannerAdUnit* adUnit = BannerAdUnit::GetUnit(unit);
    return adUnit && adUnit->IsShowing();
}

bool AdsManager::IsBannerLoaded(BannerUnit unit) const {
    BannerAdUnit* adUnit = BannerAdUnit::GetUnit(unit);
    return adUnit && adUnit->IsLoaded();
}

void AdsManager::ShowBannerIfUnlocked() {
    // A locked banner must not even cause the service to start, so this comes before the
    // initialization check.
    if (!AdsServices::Environment().IsBannerUnlocked()) return;
    if (!AdsSdkController::IsInitialized()) {
        LumoEventBus::DispatchDeferred<EventID::OnNeedAdsInitialize>();
        return;
    }
    if (BannerAdBehaviour* banner = BannerAdBehaviour::Instance()) {
        banner->ShowBanner();
    } else {
        engine::LogWarning("ads: no banner behaviour to show the banner");
    }
}

void AdsManager::OnBannerLoaded(BannerUnit, float heightPixels, float widthPixels) {
    bannerRetryTimer_.Kill();
    // Scales pixels to the 720-wide design. A banner 1080 wide and 168 high has a scale of 1.5 and
    // a height of 112; one 90 high gives 60 and is raised to 100. A width of 0 skips the division
    // and also ends at 100.
    float height = widthPixels == 0 ? 0 : heightPixels / (widthPixels / kDesignWidth);
    BannerHeight = std::max(height, kMinBannerHeight);
    LumoEventBus::DispatchDeferred<EventID::OnBannerLoaded>();
}

void AdsManager::OnBannerFailedToLoad(BannerUnit unit) {
    bannerRetryTimer_.Kill();
    // Retries through LoadBanner, which looks the unit up afresh and copes with one that is gone
    // or loaded by then.
    bannerRetryTimer_ = engine::DelayedCall(
        kRetryDelay, [this, unit] { LoadBanner(unit); }, true);
}

// --- Counters --------------------------------------------------------------------------------

void AdsManager::BanBanner() {
    // Bans are counted, so each BanBanner needs its own UnbanBanner: after two bans and one unban
    // the count is 1 and ShowBanner still refuses. The count changes before the event, so
    // listeners read the new value.
    ++bannerBanCount_;
    LumoEventBus::Instance().Dispatch<EventID::OnBannerBaned>();
}

void AdsManager::UnbanBanner() {
    --bannerBanCount_;
    // Sent for every unban, even while other bans remain; a listener should check IsBannerBanned
    // before showing the banner.
    LumoEventBus::Instance().Dispatch<EventID::OnBannerUnBaned>();
}

void AdsManager::DecreaseFullScreenCountLater(float seconds) {
    // The count stays raised during the delay, so features reading FullScreenCount still see the
    // full screen as taken.
    engine::DelayedCall(
        seconds, [this] { DecreaseFullScreenCount(); }, true);
}

}  // namespace quillo
