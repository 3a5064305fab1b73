#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Host.h"
#include "platform/Ads.h"
#include "platform/AdsSettings.h"
#include "platform/Executor.h"

namespace platform {

// Desktop ad network. Requests are filled after the load time with the settings' fill rate.
// A full-screen ad is an overlay drawn by the engine ("Advertisement", a countdown, then a close
// button) that pauses the app as a phone's full-screen ad does: the pause notice goes out, no
// game frame runs while it shows, and the resume caps the first delta. The countdown and the
// close are run by the host's paused hook, so the frame loop must be Host::Run. Headless, the ad
// closes by itself when the countdown ends; in a window the close button or the back key
// closes it. A banner is a strip at the bottom of the screen.
//
// Events go to the main-thread executor once SetRaiseAdEventsOnMainThread(true) was called,
// else they are raised on a worker thread, as the phone's service does. Main thread only.
// Construct after the host (and its UI system, when there is one) and destroy before.
class SimulatedAds final : public AdsService {
public:
    static constexpr std::string_view kOverlayName = "AdOverlay";
    static constexpr std::string_view kBannerName = "AdBanner";
    static constexpr std::string_view kAdapterName = "quillo.SimulatedNetwork";
    static constexpr int kErrorNoFill = 3;

    SimulatedAds(engine::Host& host, Executor& mainThread, AdsSimulationSettings settings);
    ~SimulatedAds() override;
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;

    void SetAppPauseOnFullScreenAd(bool pause) override;
    void SetRaiseAdEventsOnMainThread(bool onMainThread) override;
    void SetRequestConfiguration(RequestConfiguration configuration) override;
    void Initialize(InitializationCallback onDone) override;
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          InterstitialLoadCallback onDone) override;
    void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                      RewardedLoadCallback onDone) override;
    AdSize FullWidthAdaptiveBannerSize() const override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;

    // Whether a full-screen ad is on screen now.
    bool IsShowingFullScreen() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace platform
