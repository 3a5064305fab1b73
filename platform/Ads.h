#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The mobile advertising service: interstitial, rewarded and banner ads.
//
// Threads: every answer and ad event comes through the service's own delivery. Unless the
// service was asked to raise its events on the main thread, that may be any thread, so the
// receivers post to the main thread before they touch state. The calls themselves are made on
// the main thread.

struct AdError {
    int code = 0;
    std::string message;
};

// The revenue of one paid impression.
struct AdValue {
    enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
    std::int64_t valueMicros = 0;
    // ISO 4217 code; none when the network left it out.
    std::optional<std::string> currencyCode;
    Precision precision = Precision::Unknown;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

struct AdapterStatus {
    enum class State { NotReady, Ready };
    State state = State::NotReady;
    std::string description;
    int latencyMillis = 0;
};

// What the service's start reports: each mediation adapter's state by its name.
struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
};

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

// One request for an ad; nothing beyond the defaults is asked for.
struct AdRequest {};

enum class AdPosition { Top, Bottom };

// A banner size in pixels.
struct AdSize {
    int width = 0;
    int height = 0;
};

// Handlers of one full-screen ad's events; any may be empty.
struct FullScreenAdEvents {
    std::function<void()> opened;
    std::function<void(const AdError&)> failedToShow;
    std::function<void()> closed;
    std::function<void()> impression;
    std::function<void(const AdValue&)> paid;
};

// A loaded full-screen ad. Set its events once, after the load and before Show.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual void SetEvents(FullScreenAdEvents events) = 0;
    // Whether Show would show it: loaded, not shown yet and not expired.
    virtual bool CanShowAd() const = 0;
    // Releases the ad; a destroyed ad raises no more events.
    virtual void Destroy() = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    // onReward runs when the player has earned the reward, before the close.
    virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
};

struct BannerEvents {
    std::function<void()> loaded;
    std::function<void(const AdError&)> loadFailed;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdValue&)> paid;
};

// A banner view at an edge of the screen. Created hidden until loaded and shown.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void SetEvents(BannerEvents events) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetPosition(AdPosition position) = 0;
    virtual void Destroy() = 0;
    virtual float GetHeightInPixels() const = 0;
    virtual float GetWidthInPixels() const = 0;
};

// A finished load: an ad, or an error, or (from a broken network) neither.
using InterstitialLoadCallback =
    std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
using RewardedLoadCallback =
    std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
// None when the start reported no status.
using InitializationCallback = std::function<void(std::optional<InitializationStatus>)>;

class AdsService {
public:
    virtual ~AdsService() = default;

    // Pause the app while a full-screen ad is displayed (the phone platform that needs asking).
    virtual void SetAppPauseOnFullScreenAd(bool pause) = 0;
    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    virtual void SetRequestConfiguration(RequestConfiguration configuration) = 0;
    virtual void Initialize(InitializationCallback onDone) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  InterstitialLoadCallback onDone) = 0;
    virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                              RewardedLoadCallback onDone) = 0;

    // The anchored adaptive banner size for the full screen width in the current orientation.
    virtual AdSize FullWidthAdaptiveBannerSize() const = 0;
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
};

}  // namespace platform
