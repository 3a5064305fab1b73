/*
 * Turns show requests, ad events and the player's unlocks into load, show and hide calls on
 * AdsManager. Each trigger ends in Refresh, which reads the current state afresh and keeps nothing
 * between passes but the request count, so the triggers may come in any order.
 */
#include "game/services/BannerAdBehaviour.h"

#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/services/AdsEnvironment.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsServices.h"

namespace quillo {

void BannerAdBehaviour::Awake() {
    instance_ = this;
}

void BannerAdBehaviour::Start() {
    auto& bus = LumoEventBus::Instance();
    listeners_.push_back(
        bus.AddListener<EventID::OnBannerLoaded>(this, &BannerAdBehaviour::Refresh));
    listeners_.push_back(
        bus.AddListener<EventID::OnBannerBaned>(this, &BannerAdBehaviour::Refresh));
    listeners_.push_back(
        bus.AddListener<EventID::OnBannerUnBaned>(this, &BannerAdBehaviour::Refresh));
    listeners_.push_back(bus.AddListener<EventID::OnInAppPurchaseSucceed>(
        this, &BannerAdBehaviour::OnPurchaseSucceeded));
    listeners_.push_back(
        bus.AddListener<EventID::OnAdStrategyChanged>(this, &BannerAdBehaviour::Refresh));
}

// The handlers are kept for the run; the component only goes at exit (or in a test).
void BannerAdBehaviour::OnDestroy() {
    for (auto& listener : listeners_) listener->Unregister();
    listeners_.clear();
}

void BannerAdBehaviour::ShowBanner() {
    // Counted at once, so a refresh set off by an event before the posted one already sees the
    // request.
    ++showRequests_;
    engine::Handle<BannerAdBehaviour> self(this);
    MainThreadDispatcher::Post([self] {
        if (self) self->Refresh();
    });
}

// Only adapts the event's signature; Refresh asks about ownership itself, so the product id is not
// needed.
void BannerAdBehaviour::OnPurchaseSucceeded(const std::string&) {
    Refresh();
}

void BannerAdBehaviour::Refresh() {
    AdsEnvironment& environment = AdsServices::Environment();
    AdsManager& manager = AdsManager::Instance();
    // Comes first so that an owner of ad removal gets no banner load either.
    if (environment.OwnsAdRemoval()) {
        manager.HideBanner();
        return;
    }
    bool showing = manager.IsBannerShowing(BannerUnit::Default);
    bool loaded = manager.IsBannerLoaded(BannerUnit::Default);
    bool banned = manager.IsBannerBanned();
    bool unlocked = environment.IsBannerUnlocked();
    bool supported = environment.IsBannerSupport();
    // Loading does not wait for a show request or the end of a ban. The local loaded stays false
    // in this pass, so showing is left to a later one, such as that after OnBannerLoaded.
    if (unlocked && !loaded) manager.LoadBanner(BannerUnit::Default);
    if (showing) {
        if (banned || showRequests_ <= 0) manager.HideBanner();
        return;
    }
    if (unlocked && supported && loaded && !banned && showRequests_ > 0) {
        manager.ShowBanner(BannerUnit::Default, platform::AdPosition::Bottom);
    }
}

}  // namespace quillo
