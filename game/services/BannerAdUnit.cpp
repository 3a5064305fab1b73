/*
 * Wraps a platform banner view for each ad unit id and tracks two separate things, how far its
 * load has come and whether it is shown. GetUnit finds or makes the unit and its view, Load sends
 * the request, and the platform's callbacks are posted to the main thread, where OnCallback
 * updates the state and sends the bus events. Show and Hide leave the load state alone.
 */
#include "game/services/BannerAdUnit.h"

#include <map>

#include "engine/core/Log.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/services/AdsEnvironment.h"
#include "game/services/AdsServices.h"

namespace quillo {
namespace {

std::map<std::string, std::shared_ptr<BannerAdUnit>>& Units() {
    static std::map<std::string, std::shared_ptr<BannerAdUnit>> units;
    return units;
}

}  // namespace

// The result is the key into bannerUnitIds in the ads settings, so a change here breaks the match
// with the configured names.
std::string BannerUnitName(BannerUnit unit) {
    return unit == BannerUnit::Default ? "Default"
                                       : std::to_string(static_cast<std::int32_t>(unit));
}

BannerAdUnit* BannerAdUnit::GetUnit(BannerUnit name) {
    const auto& ids = AdsServices::Current().settings.bannerUnitIds;
    auto id = ids.find(BannerUnitName(name));
    if (id == ids.end() || id->second.empty()) return nullptr;
    // The subscript inserts an empty pointer for a new id, which the next line fills. Names
    // configured with the same id share one unit, which keeps the name it was first made with.
    auto& unit = Units()[id->second];
    if (!unit) unit = std::make_shared<BannerAdUnit>(name, id->second);
    // A unit asked for before the ads service was installed gets its view once there is one.
    if (!unit->view_ && AdsServices::Current().ads) unit->CreateView();
    return unit.get();
}

// Gives up the registry's ownership, so pointers obtained from GetUnit must not be used
// afterwards. Callbacks still queued find their weak pointer expired and do nothing.
void BannerAdUnit::ClearUnits() {
    Units().clear();
}

// Makes no view, because CreateView needs weak_from_this(), which is empty until a shared_ptr owns
// the object.
BannerAdUnit::BannerAdUnit(BannerUnit name, std::string adUnitId)
    : name_(name), adUnitId_(std::move(adUnitId)) {}

void BannerAdUnit::CreateView() {
    if (view_) {
        view_->Destroy();
        view_.reset();
    }
    platform::AdsService* service = AdsServices::Current().ads.get();
    if (!service) {
        engine::LogError("banner {}: no ads service to make the view with", BannerUnitName(name_));
        return;
    }
    view_ = service->CreateBannerView(adUnitId_, service->FullWidthAdaptiveBannerSize(),
                                      platform::AdPosition::Bottom);
    // Marks the callbacks of this view: the first view gets 1, and once a second has raised the
    // serial to 2, a queued callback carrying 1 is dropped in OnCallback.
    int serial = ++viewSerial_;
    std::weak_ptr<BannerAdUnit> weak = weak_from_this();
    auto post = [weak, serial](Callback kind) {
        return [weak, serial, kind] {
            MainThreadDispatcher::Post([weak, serial, kind] {
                if (auto unit = weak.lock()) unit->OnCallback(kind, serial);
            });
        };
    };
    platform::BannerEvents events;
    events.loaded = post(Callback::Loaded);
    events.loadFailed = [failed = post(Callback::LoadFailed)](const platform::AdError& error) {
        engine::LogInfo("banner: no ad ({})", error.message);
        failed();
    };
    events.opened = post(Callback::Opened);
    // Carries no serial, so a payment for an earlier view still counts while the unit lives.
    events.paid = [weak](const platform::AdValue& value) {
        MainThreadDispatcher::Post([weak, value] {
            if (auto unit = weak.lock()) unit->OnAdPaid(value);
        });
    };
    view_->SetEvents(std::move(events));
}

void BannerAdUnit::Load() {
    if (state_ != BannerLoadState::None || !view_) return;
    // Set before the request so that a second Load is turned away. Only a failed load returns to
    // None and allows another try.
    state_ = BannerLoadState::Loading;
    view_->LoadAd(platform::AdRequest{});
    // Hides the view directly and not through Hide(), so no OnBannerAdShownHidden is sent for a
    // banner that was never shown.
    view_->Hide();
}

void BannerAdUnit::OnCallback(Callback kind, int view) {
    if (view != viewSerial_ || !view_) return;
    auto& bus = LumoEventBus::Instance();
    switch (kind) {
        case Callback::Loaded:
            state_ = BannerLoadState::Loaded;
            // Height goes before width; both are floats, so a swap would compile unnoticed.
            bus.DispatchDeferred<EventID::OnInnerAdsBannerLoaded>(name_, view_->GetHeightInPixels(),
                                                                  view_->GetWidthInPixels());
            return;
        case Callback::LoadFailed:
            state_ = BannerLoadState::None;
            bus.DispatchDeferred<EventID::OnInnerAdsBannerFailedToLoad>(name_);
            return;
        case Callback::Opened:
            bus.DispatchDeferred<EventID::OnBannerOpened>();
            return;
    }
}

void BannerAdUnit::Show(platform::AdPosition position) {
    if (AdsServices::Environment().OwnsAdRemoval() || !view_) return;
    showing_ = true;
    view_->Show();
    view_->SetPosition(position);
    LumoEventBus::Instance().DispatchDeferred<EventID::OnBannerAdShownHidden>();
}

void BannerAdUnit::Hide() {
    if (!view_) return;
    showing_ = false;
    view_->Hide();
    LumoEventBus::Instance().DispatchDeferred<EventID::OnBannerAdShownHidden>();
}

}  // namespace quillo
