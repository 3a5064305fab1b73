#pragma once

#include <memory>
#include <string>

#include "game/frame/events/EventSignature.h"
#include "game/services/AdUnit.h"

namespace quillo {

enum class BannerUnit : std::int32_t { Default = 0 };
enum class BannerLoadState : std::int32_t { None = 0, Loading = 1, Loaded = 2 };

std::string BannerUnitName(BannerUnit unit);

// The banner ad unit: one adaptive banner view at the bottom of the screen, loaded once and
// then shown and hidden any number of times. Loads and failures go to the ads manager as inner
// events (deferred); every show and hide sends OnBannerAdShownHidden. Main thread only.
class BannerAdUnit final : public AdUnit, public std::enable_shared_from_this<BannerAdUnit> {
public:
    // One object per configured ad unit id, its view made with it; null for a name without
    // an id.
    static BannerAdUnit* GetUnit(BannerUnit name);
    static void ClearUnits();

    BannerAdUnit(BannerUnit name, std::string adUnitId);

    // Makes the banner view anew for the full screen width, anchored at the bottom.
    void CreateView();
    // Only from state None; the loaded banner stays hidden until shown.
    void Load();
    void Show(platform::AdPosition position);
    void Hide();

    bool IsShowing() const { return showing_; }
    bool IsLoaded() const { return state_ == BannerLoadState::Loaded; }
    BannerLoadState State() const { return state_; }
    BannerUnit Name() const { return name_; }
    const std::string& AdUnitId() const { return adUnitId_; }

private:
    enum class Callback { Loaded, LoadFailed, Opened };

    void OnCallback(Callback kind, int view);

    BannerUnit name_;
    std::string adUnitId_;
    BannerLoadState state_ = BannerLoadState::None;
    bool showing_ = false;
    std::unique_ptr<platform::BannerView> view_;
    // Events of an earlier view are dropped.
    int viewSerial_ = 0;
};

}  // namespace quillo

QUILLO_EVENT_SIGNATURE(OnInnerAdsBannerLoaded, quillo::BannerUnit, float, float);
QUILLO_EVENT_SIGNATURE(OnInnerAdsBannerFailedToLoad, quillo::BannerUnit);
