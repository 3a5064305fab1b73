/*
 * Keeps one shared object per ad unit id and takes each through loading, showing and reloading a
 * rewarded video. A loaded video waits in ad_; Show moves it into shows_, so a later load works on
 * an empty slot and cannot touch the video on screen. Each loaded video gets a serial number,
 * which its callbacks carry so that a late one can be matched to its own show. Service answers are
 * posted to the main thread and hold the unit weakly. A close or a failed show schedules the next
 * load.
 */
#include "game/services/RewardedAdUnit.h"

#include <map>

#include "engine/core/Log.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/services/AdsEnvironment.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsServices.h"

namespace quillo {
namespace {

// Owns the units, keyed by ad unit id rather than by name. A function-local static is built on
// first use.
std::map<std::string, std::shared_ptr<RewardedAdUnit>>& Units() {
    static std::map<std::string, std::shared_ptr<RewardedAdUnit>> units;
    return units;
}

}  // namespace

// The text is also the key into the configured ids: value 0 gives "Default", a value of 2 would
// give "2".
std::string RewardedUnitName(RewardedUnit unit) {
    return unit == RewardedUnit::Default ? "Default"
                                         : std::to_string(static_cast<std::int32_t>(unit));
}

// Two names configured with the same id share one object, which keeps the name it was first
// created with and reports that name in its events. The pointer is borrowed and stays valid until
// ClearUnits.
RewardedAdUnit* RewardedAdUnit::GetUnit(RewardedUnit name) {
    const auto& ids = AdsServices::Current().settings.rewardedUnitIds;
    auto id = ids.find(RewardedUnitName(name));
    if (id == ids.end() || id->second.empty()) return nullptr;
    auto& unit = Units()[id->second];
    if (!unit) unit = std::make_shared<RewardedAdUnit>(name, id->second);
    return unit.get();
}

// Drops the owning references. Callbacks and timers still pending then fail to lock their weak
// pointer and do nothing, but pointers from GetUnit must not be used any more.
void RewardedAdUnit::ClearUnits() {
    Units().clear();
}

// The object must be owned by a shared_ptr, as GetUnit arranges: otherwise weak_from_this gives an
// empty pointer and no load answer reaches it.
RewardedAdUnit::RewardedAdUnit(RewardedUnit name, std::string adUnitId)
    : name_(name), adUnitId_(std::move(adUnitId)) {}

bool RewardedAdUnit::IsReady() const {
    return ad_ && ad_->CanShowAd();
}

void RewardedAdUnit::Load(RewardedLoadScene loadScene) {
    loadScene_ = loadScene;
    // A held video that has gone stale is replaced: keeping it would block every later load.
    if (ad_ && state_ == RewardedLoadState::Loaded && ad_->CanShowAd()) return;
    if (ad_ && state_ == RewardedLoadState::Loading) return;
    // Only a video still waiting can be here, since Show has moved a shown one out.
    if (ad_) {
        ad_->Destroy();
        ad_.reset();
    }
    AnalyticsLogger::LogEvent("AdMobRewardedAdRequest");
    state_ = RewardedLoadState::Loading;
    std::weak_ptr<RewardedAdUnit> weak = weak_from_this();
    platform::AdsService* service = AdsServices::Current().ads.get();
    if (!service) {
        engine::LogError("rewarded {}: no ads service to load from", RewardedUnitName(name_));
        // The failure takes the same posted path as an answer of the service, so listeners get the
        // usual failed-to-load event.
        MainThreadDispatcher::Post([weak] {
            if (auto unit = weak.lock()) {
                unit->OnLoadCompleted(nullptr, platform::AdError{0, "no ads service"});
            }
        });
        return;
    }
    service->LoadRewarded(
        adUnitId_, platform::AdRequest{},
        [weak](std::shared_ptr<platform::RewardedAd> ad, std::optional<platform::AdError> error) {
            // The video and the error are captured by value because the service's callback has
            // returned by the time the posted task may run.
            MainThreadDispatcher::Post([weak, ad, error] {
                if (auto unit = weak.lock()) unit->OnLoadCompleted(ad, error);
            });
        });
}

void RewardedAdUnit::OnLoadCompleted(std::shared_ptr<platform::RewardedAd> ad,
                                     std::optional<platform::AdError> error) {
    auto& bus = LumoEventBus::Instance();
    if (error) {
        engine::LogInfo("rewarded {}: no video ({})", RewardedUnitName(name_), error->message);
        state_ = RewardedLoadState::None;
        bus.DispatchDeferred<EventID::OnInnerAdsRewardFailedToLoad>(name_);
        AnalyticsLogger::LogEvent("AdMobRewardedAdRequestFailed");
        return;
    }
    AnalyticsLogger::LogEvent("AdMobRewardedAdRequestSuccess");
    // An answer can carry neither an error nor a video. Listeners hear of it as a failed load, and
    // the state returns to None so that it does not stay at Loading.
    if (!ad) {
        state_ = RewardedLoadState::None;
        bus.DispatchDeferred<EventID::OnInnerAdsRewardFailedToLoad>(name_);
        return;
    }
    // A video still held is destroyed before the new one takes its place.
    if (ad_) ad_->Destroy();
    ad_ = std::move(ad);
    // The serial is taken before Subscribe, which builds it into the callbacks. Numbers start at
    // 1, so the initial adSerial_ of 0 matches no loaded video.
    adSerial_ = nextSerial_++;
    Subscribe(*ad_, adSerial_);
    state_ = RewardedLoadState::Loaded;
    bus.DispatchDeferred<EventID::OnInnerAdsRewardLoaded>(name_);
}

void RewardedAdUnit::Subscribe(platform::RewardedAd& ad, int serial) {
    ad.SetEvents(MainThreadEvents(weak_from_this(), serial, "rewarded video"));
}

// Runs for each event of a shown video. The serial says which video it belongs to, and only the
// current show may change the load state.
void RewardedAdUnit::OnCallback(Callback kind, int serial) {
    switch (kind) {
        case Callback::Opened:
            // A callback from an earlier show must not wipe the state of a load started since.
            if (shows_.Current(serial)) state_ = RewardedLoadState::None;
            AnalyticsLogger::LogEvent("AdMobRewardAdOpened",
                                      {{"scene", RewardedSceneName(SceneOf(serial))}});
            return;
        case Callback::Impression:
            AnalyticsLogger::LogEvent("AdMobDidImpression");
            AnalyticsLogger::LogEvent("AdMobRewardedDidImpression");
            return;
        case Callback::Earned:
            return OnEarned(serial);
        case Callback::FailedToShow:
            return OnFailedToShow(serial);
        case Callback::Closed:
            return OnClosed(serial);
    }
}

void RewardedAdUnit::Show(RewardedScene scene) {
    // Stored before the checks, so even a request that shows nothing becomes the fallback scene of
    // SceneOf.
    scene_ = scene;
    if (!ad_) return;
    if (!ad_->CanShowAd()) {
        // The video can no longer be shown. The reload keeps the scene of the last load, and Load
        // then replaces the stale video.
        ScheduleReload(loadScene_);
        return;
    }
    // One video at a time: the waiting one stays in ad_ and can be shown later.
    if (shows_.OnScreen()) {
        engine::LogWarning("rewarded {}: a video is still on screen", RewardedUnitName(name_));
        return;
    }
    AdsServices::Environment().SetLastFullScreenNow();
    state_ = RewardedLoadState::None;
    AnalyticsLogger::LogEvent("AdMobRewardedShow", {{"scene", RewardedSceneName(scene)}});
    std::weak_ptr<RewardedAdUnit> weak = weak_from_this();
    // Copied to a local because adSerial_ changes when the next video loads, possibly before the
    // reward of this one arrives.
    int serial = adSerial_;
    // Moving ad_ out makes IsReady false until another load succeeds. The returned reference is to
    // the video now held by shows_, and the safety timer is set up with this serial before Show is
    // called.
    platform::RewardedAd& ad =
        shows_.Start(std::move(ad_), serial, scene, {}, kSafetyDelay, [weak](int shown) {
            if (auto unit = weak.lock()) unit->OnSafetyTimer(shown);
        });
    ad.Show([weak, serial](const platform::AdReward&) {
        MainThreadDispatcher::Post([weak, serial] {
            if (auto unit = weak.lock()) unit->OnCallback(Callback::Earned, serial);
        });
    });
}

// Killing the old timer first means that several calls in a row lead to one load, with the scene
// and the full gap of the last call.
void RewardedAdUnit::ScheduleReload(RewardedLoadScene loadScene) {
    reloadTimer_.Kill();
    std::weak_ptr<RewardedAdUnit> weak = weak_from_this();
    reloadTimer_ = engine::DelayedCall(
        static_cast<float>(AdsServices::Environment().GetRewardedAdReloadGap()),
        [weak, loadScene] {
            if (auto unit = weak.lock()) unit->Load(loadScene);
        },
        true);
}

// Prefers the scene stored with the show, since scene_ may already belong to a later request.
// Without a matching show it falls back to scene_.
RewardedScene RewardedAdUnit::SceneOf(int serial) {
    ShowRecord* show = shows_.Current(serial);
    return show ? show->scene : scene_;
}

void RewardedAdUnit::OnEarned(int serial) {
    RewardedScene scene = SceneOf(serial);
    AnalyticsLogger::LogEvent("AdMobRewardAdEarned", {{"scene", RewardedSceneName(scene)}});
    LumoEventBus::Instance().DispatchDeferred<EventID::OnRewardedAdEarned>(scene);
}

// The failure event and the reload happen even when the serial has no current show; state and
// release are touched only when it has one. No close event is sent on this path.
void RewardedAdUnit::OnFailedToShow(int serial) {
    if (ShowRecord* show = shows_.Current(serial)) {
        state_ = RewardedLoadState::None;
        shows_.KillSafetyTimer();
        shows_.Release(*show, false, kReleaseDelay);
    }
    LumoEventBus::Instance().DispatchDeferred<EventID::OnRewardedAdShowFailed>();
    ScheduleReload(RewardedLoadScene::None);
    shows_.DropShowingAd(serial);
}

// The show record is looked up first and its close reported before DropShowingAd, which comes
// last. A close without a record still renews the full-screen time and schedules a reload.
void RewardedAdUnit::OnClosed(int serial) {
    ShowRecord* show = shows_.Current(serial);
    if (show) state_ = RewardedLoadState::None;
    AdsServices::Environment().SetLastFullScreenNow();
    if (show) {
        shows_.Release(*show, false, kReleaseDelay);
        shows_.KillSafetyTimer();
        ReportClosed(*show);
    }
    ScheduleReload(RewardedLoadScene::None);
    shows_.DropShowingAd(serial);
}

// Stands in for a close that has not come within kSafetyDelay, 3 seconds. If the show is no longer
// current there is nothing to finish.
void RewardedAdUnit::OnSafetyTimer(int serial) {
    ShowRecord* show = shows_.Current(serial);
    if (!show) return;
    engine::LogWarning("rewarded {}: no close within {} s; the show is finished",
                       RewardedUnitName(name_), kSafetyDelay);
    shows_.Release(*show, true, kReleaseDelay);
    ReportClosed(*show);
}

// Both the safety timer and the real close can arrive for one show. TakeCloseReport decides which
// of them sends the event; a call it refuses sends nothing.
void RewardedAdUnit::ReportClosed(ShowRecord& show) {
    if (!Shows::TakeCloseReport(show)) return;
    LumoEventBus::Instance().DispatchDeferred<EventID::OnRewardedAdClosed>();
}

}  // namespace quillo
