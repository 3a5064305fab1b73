#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/services/AdPlacements.h"
#include "game/services/AdUnit.h"

namespace quillo {

enum class InterstitialShowState : std::int32_t { Idle = 0, Opened = 1, Closed = 2 };

// One interstitial ad unit: loads an interstitial for its ad unit id, shows it, and turns the
// service's callbacks into bus events for the ads manager (inner events) and the placements
// (OnInterstitialAdClosed), all sent deferred.
//
// Each show is released exactly once (the banner ban lifted, the full-screen count lowered) by
// the first of its close, its failure to show and its 3 s safety timer; a close or failure that
// comes later still does its bookkeeping but neither releases again nor sends the placement's
// closed event again. An ad on screen is never destroyed by a load. Main thread only.
class InterstitialAdUnit final : public AdUnit,
                                 public std::enable_shared_from_this<InterstitialAdUnit> {
public:
    static constexpr float kSafetyDelay = 3;
    // A closed or failed show gives the full-screen count back this much later.
    static constexpr float kReleaseDelay = 5;

    // The unit for a name: one object per configured ad unit id, so names sharing an id share
    // it (it keeps the first name). Null for a name without an id.
    static InterstitialAdUnit* GetUnit(InterstitialUnit name);
    // Forgets every unit; for tests.
    static void ClearUnits();

    InterstitialAdUnit(InterstitialUnit name, std::string adUnitId);

    void Load(InterstitialLoadScene loadScene);
    // Holds a loaded ad that the service can show.
    bool HoldsShowableAd() const;
    // ...and the ad-removal item is not owned.
    bool IsReady() const;
    bool Show(InterstitialScene scene, std::string tag);

    InterstitialUnit Name() const { return name_; }
    const std::string& AdUnitId() const { return adUnitId_; }
    InterstitialLoadScene LoadScene() const { return loadScene_; }
    InterstitialShowState State() const { return state_; }

private:
    friend class AdUnit;
    using Shows = FullScreenShows<platform::InterstitialAd, InterstitialScene>;
    using ShowRecord = Shows::Record;
    enum class Callback { Opened, FailedToShow, Closed, Impression };

    void OnLoadCompleted(std::shared_ptr<platform::InterstitialAd> ad,
                         std::optional<platform::AdError> error);
    void Subscribe(platform::InterstitialAd& ad, int serial);
    void OnCallback(Callback kind, int serial);
    void OnOpened(int serial);
    void OnFailedToShow(int serial);
    void OnClosed(int serial);
    void OnSafetyTimer(int serial);
    void ReportClosed(ShowRecord& show);
    std::string EventName(std::string_view prefix) const;

    InterstitialUnit name_;
    std::string adUnitId_;
    InterstitialShowState state_ = InterstitialShowState::Idle;
    InterstitialLoadScene loadScene_ = InterstitialLoadScene::None;
    std::shared_ptr<platform::InterstitialAd> ad_;
    int adSerial_ = 0;
    Shows shows_;
    int nextSerial_ = 1;
};

}  // namespace quillo
