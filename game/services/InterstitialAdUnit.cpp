/*
 * Takes one interstitial ad unit through loading, showing and closing. Load requests an ad and
 * OnLoadCompleted stores it under a new serial; Show moves it into shows_ with a safety timer, and
 * the ad's callbacks come back through OnCallback with that serial. A close, a failed show and the
 * timer all lead to ReportClosed, which sends the event the waiting placement listens for.
 * Callbacks reach the unit through weak pointers, so a late one is dropped once the unit is gone.
 */
#include "game/services/InterstitialAdUnit.h"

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

// Keyed by ad unit id, not by name: two names configured with the same id share one unit, which
// keeps the name that asked first.
std::map<std::string, std::shared_ptr<InterstitialAdUnit>>& Units() {
    static std::map<std::string, std::shared_ptr<InterstitialAdUnit>> units;
    return units;
}

}  // namespace

InterstitialAdUnit* InterstitialAdUnit::GetUnit(InterstitialUnit name) {
    const auto& ids = AdsServices::Current().settings.interstitialUnitIds;
    auto id = ids.find(InterstitialUnitName(name));
    // A name with no id, or an empty one, has no unit, so callers must be ready for null.
    if (id == ids.end() || id->second.empty()) return nullptr;
    // Indexing adds an empty slot for a new id, which the next line fills. The unit has to be made
    // as a shared_ptr because weak_from_this is used for its callbacks.
    auto& unit = Units()[id->second];
    if (!unit) unit = std::make_shared<InterstitialAdUnit>(name, id->second);
    return unit.get();
}

void InterstitialAdUnit::ClearUnits() {
    Units().clear();
}

InterstitialAdUnit::InterstitialAdUnit(InterstitialUnit name, std::string adUnitId)
    : name_(name), adUnitId_(std::move(adUnitId)) {}

std::string InterstitialAdUnit::EventName(std::string_view prefix) const {
    return std::string(prefix) + InterstitialUnitName(name_);
}

bool InterstitialAdUnit::HoldsShowableAd() const {
    return ad_ && ad_->CanShowAd();
}

// Stricter than HoldsShowableAd: for an owner of the ad removal the unit is never ready, even with
// an ad loaded before the purchase.
bool InterstitialAdUnit::IsReady() const {
    return !AdsServices::Environment().OwnsAdRemoval() && HoldsShowableAd();
}

void InterstitialAdUnit::Load(InterstitialLoadScene loadScene) {
    // Recorded even when the load is then skipped, so it names the latest request rather than the
    // latest ad.
    loadScene_ = loadScene;
    if (HoldsShowableAd() || AdsServices::Environment().OwnsAdRemoval()) return;
    // An ad still held at this point can no longer be shown, so it is destroyed to make room for a
    // new one.
    if (ad_) {
        ad_->Destroy();
        ad_.reset();
    }
    AnalyticsLogger::LogEvent(EventName("AdMobInterRequest_"));
    std::weak_ptr<InterstitialAdUnit> weak = weak_from_this();
    platform::AdsService* service = AdsServices::Current().ads.get();
    if (!service) {
        engine::LogError("interstitial {}: no ads service to load from",
                         InterstitialUnitName(name_));
        // Reports the missing service as an ordinary load failure through the dispatcher, so
        // listeners get the same failed event as for a refused request.
        MainThreadDispatcher::Post([weak] {
            if (auto unit = weak.lock()) {
                unit->OnLoadCompleted(nullptr, platform::AdError{0, "no ads service"});
            }
        });
        return;
    }
    service->LoadInterstitial(adUnitId_, platform::AdRequest{},
                              [weak](std::shared_ptr<platform::InterstitialAd> ad,
                                     std::optional<platform::AdError> error) {
                                  // The service's answer is first posted to the main thread, and
                                  // the unit is locked only there, so its state is not touched
                                  // from the service's callback.
                                  MainThreadDispatcher::Post([weak, ad, error] {
                                      if (auto unit = weak.lock()) unit->OnLoadCompleted(ad, error);
                                  });
                              });
}

void InterstitialAdUnit::OnLoadCompleted(std::shared_ptr<platform::InterstitialAd> ad,
                                         std::optional<platform::AdError> error) {
    auto& bus = LumoEventBus::Instance();
    // An answer with neither ad nor error counts as a failure, and so does one that brings both.
    if (error || !ad) {
        engine::LogInfo("interstitial {}: no ad ({})", InterstitialUnitName(name_),
                        error ? error->message : "none and no error");
        bus.DispatchDeferred<EventID::OnInnerAdsInterstitialFailedToLoad>(name_);
        AnalyticsLogger::LogEvent(EventName("AdMobInterLoadFailed_"));
        return;
    }
    AnalyticsLogger::LogEvent(EventName("AdMobInterLoadSucceed_"));
    bus.DispatchDeferred<EventID::OnInnerAdsInterstitialLoaded>(name_);
    // Load does not check for a request under way, so two answers can arrive in turn; the later ad
    // replaces the earlier one, which is destroyed first.
    if (ad_) ad_->Destroy();
    ad_ = std::move(ad);
    // Each stored ad gets its own number, so that a late callback can be told apart by ad: after
    // ad 4 is replaced by ad 5, a callback bearing 4 does not belong to the new one.
    adSerial_ = nextSerial_++;
    Subscribe(*ad_, adSerial_);
}

void InterstitialAdUnit::Subscribe(platform::InterstitialAd& ad, int serial) {
    ad.SetEvents(MainThreadEvents(weak_from_this(), serial, "interstitial"));
}

void InterstitialAdUnit::OnCallback(Callback kind, int serial) {
    switch (kind) {
        case Callback::Opened:
            return OnOpened(serial);
        case Callback::FailedToShow:
            return OnFailedToShow(serial);
        case Callback::Closed:
            return OnClosed(serial);
        // Only logged, so the serial is not needed.
        case Callback::Impression:
            AnalyticsLogger::LogEvent("AdMobInterstitialDidImpression");
            AnalyticsLogger::LogEvent("AdMobDidImpression");
            return;
    }
}

bool InterstitialAdUnit::Show(InterstitialScene scene, std::string tag) {
    AdsEnvironment& environment = AdsServices::Environment();
    if (environment.OwnsAdRemoval()) return false;
    // A show whose close was lost is over once its safety timer has released it, so the unit
    // is not stuck on it for the rest of the run.
    if (shows_.OnScreen()) return false;
    if (!HoldsShowableAd()) return false;

    // Set at the start of the show and again in OnClosed, so after a normal close the time counts
    // from the end of the ad.
    environment.SetLastFullScreenNow();
    AnalyticsLogger::LogEvent(EventName("AdMobInterShowAd_"),
                              {{"scene", InterstitialSceneName(scene)}});
    std::weak_ptr<InterstitialAdUnit> weak = weak_from_this();
    // Moving the ad out leaves ad_ null, so the unit holds nothing showable and Load can already
    // fetch the next ad during this show. adSerial_ keeps its value until then and ties the show
    // to the moved ad's callbacks.
    shows_
        .Start(std::move(ad_), adSerial_, scene, std::move(tag), kSafetyDelay,
               [weak](int serial) {
                   if (auto unit = weak.lock()) unit->OnSafetyTimer(serial);
               })
        .Show();
    // True means the show was started; a failure to appear is reported later through
    // OnFailedToShow.
    return true;
}

void InterstitialAdUnit::OnOpened(int serial) {
    ShowRecord* show = shows_.Current(serial);
    // Ignores a callback whose serial has no current show.
    if (!show) return;
    state_ = InterstitialShowState::Opened;
    AnalyticsLogger::LogEvent(EventName("AdMobInterOpened_"),
                              {{"scene", InterstitialSceneName(show->scene)}});
}

void InterstitialAdUnit::OnFailedToShow(int serial) {
    ShowRecord* show = shows_.Current(serial);
    if (show) {
        state_ = InterstitialShowState::Closed;
        // Stopped so that the timer does not finish a show that has already ended here.
        shows_.KillSafetyTimer();
        shows_.Release(*show, false, kReleaseDelay);
    }
    LumoEventBus::Instance()
        .DispatchDeferred<EventID::OnInnerAdsInterstitialAdFullScreenContentFailed>(name_);
    // A failed show is reported as closed too, otherwise the placement's callback would keep
    // waiting for an ad that never appeared.
    if (show) ReportClosed(*show);
    shows_.DropShowingAd(serial);
}

void InterstitialAdUnit::OnClosed(int serial) {
    ShowRecord* show = shows_.Current(serial);
    if (show) {
        shows_.KillSafetyTimer();
        shows_.Release(*show, false, kReleaseDelay);
    }
    // Stands outside the check on show, so a close that matches no current show still updates the
    // time.
    AdsServices::Environment().SetLastFullScreenNow();
    if (show) state_ = InterstitialShowState::Closed;
    LumoEventBus::Instance()
        .DispatchDeferred<EventID::OnInnerAdsInterstitialAdFullScreenContentClosed>(name_);
    if (show) ReportClosed(*show);
    shows_.DropShowingAd(serial);
}

void InterstitialAdUnit::OnSafetyTimer(int serial) {
    ShowRecord* show = shows_.Current(serial);
    if (!show) return;
    engine::LogWarning("interstitial {}: no close within {} s; the show is finished",
                       InterstitialUnitName(name_), kSafetyDelay);
    // The timer passes true where the real callbacks pass false. The ad itself is not dropped
    // here; OnClosed or OnFailedToShow does that if its callback still arrives.
    shows_.Release(*show, true, kReleaseDelay);
    ReportClosed(*show);
}

void InterstitialAdUnit::ReportClosed(ShowRecord& show) {
    // The timer and a late callback can both get here for one show, so the report is taken from
    // the record first and the event is skipped when there is none left to take.
    if (!Shows::TakeCloseReport(show)) return;
    LumoEventBus::Instance().DispatchDeferred<EventID::OnInterstitialAdClosed>(show.scene,
                                                                               show.tag);
}

}  // namespace quillo
