#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Tween.h"
#include "game/frame/events/EventSignature.h"
#include "game/services/AdPlacements.h"
#include "game/services/AdUnit.h"

namespace quillo {

enum class RewardedUnit : std::int32_t { Default = 0 };
enum class RewardedLoadState : std::int32_t { None = 0, Loading = 1, Loaded = 2 };

std::string RewardedUnitName(RewardedUnit unit);

// The rewarded-video ad unit: loads a video for its ad unit id, shows it with a reward callback
// and reports loads, the reward and the close on the bus (deferred). Each show is released
// exactly once, as for interstitials; a failed or closed show reloads after the strategy's
// reload gap. A load never destroys the video on screen. Main thread only.
class RewardedAdUnit final : public AdUnit, public std::enable_shared_from_this<RewardedAdUnit> {
public:
    static constexpr float kSafetyDelay = 3;
    static constexpr float kReleaseDelay = 5;

    // One object per configured ad unit id; null for a name without an id.
    static RewardedAdUnit* GetUnit(RewardedUnit name);
    static void ClearUnits();

    RewardedAdUnit(RewardedUnit name, std::string adUnitId);

    void Load(RewardedLoadScene loadScene);
    // Holds a video the service can show.
    bool IsReady() const;
    void Show(RewardedScene scene);
    // Loads again after the reload gap, replacing a reload already waiting.
    void ScheduleReload(RewardedLoadScene loadScene);

    RewardedUnit Name() const { return name_; }
    const std::string& AdUnitId() const { return adUnitId_; }
    RewardedLoadState State() const { return state_; }
    RewardedLoadScene LoadScene() const { return loadScene_; }

private:
    friend class AdUnit;
    using Shows = FullScreenShows<platform::RewardedAd, RewardedScene>;
    using ShowRecord = Shows::Record;
    enum class Callback { Opened, FailedToShow, Closed, Impression, Earned };

    void OnLoadCompleted(std::shared_ptr<platform::RewardedAd> ad,
                         std::optional<platform::AdError> error);
    void Subscribe(platform::RewardedAd& ad, int serial);
    void OnCallback(Callback kind, int serial);
    void OnEarned(int serial);
    void OnFailedToShow(int serial);
    void OnClosed(int serial);
    void OnSafetyTimer(int serial);
    void ReportClosed(ShowRecord& show);
    RewardedScene SceneOf(int serial);

    RewardedUnit name_;
    std::string adUnitId_;
    RewardedLoadState state_ = RewardedLoadState::None;
    RewardedLoadScene loadScene_ = RewardedLoadScene::None;
    RewardedScene scene_ = RewardedScene::None;
    std::shared_ptr<platform::RewardedAd> ad_;
    int adSerial_ = 0;
    Shows shows_;
    engine::Tween reloadTimer_;
    int nextSerial_ = 1;
};

}  // namespace quillo

QUILLO_EVENT_SIGNATURE(OnInnerAdsRewardLoaded, quillo::RewardedUnit);
QUILLO_EVENT_SIGNATURE(OnInnerAdsRewardFailedToLoad, quillo::RewardedUnit);
