/*
 * Connects a placement's request with the closed event that ends it. A permitted request raises
 * the loading overlay, goes to AdsManager and parks its callback in pending_ under the scene;
 * OnInterstitialAdClosed hides the overlay and runs that callback. A request that is not permitted
 * is answered through the dispatcher instead. Start must have subscribed before a closed event can
 * be matched.
 */
#include "game/services/InterstitialAdBehaviour.h"

#include <utility>

#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/frame/startup/LoadingEventArgs.h"
#include "game/services/AdsEnvironment.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsServices.h"

namespace quillo {
namespace {

constexpr const char* kLoadingSource = "InterstitialAdBehaviour";

}  // namespace

void InterstitialAdBehaviour::Awake() {
    instance_ = this;
}

void InterstitialAdBehaviour::Start() {
    auto& bus = LumoEventBus::Instance();
    listeners_.push_back(bus.AddListener<EventID::OnInterstitialAdClosed>(
        this, &InterstitialAdBehaviour::OnInterstitialAdClosed));
    listeners_.push_back(bus.AddListener<EventID::OnAppOpenLauncherLoaded>(
        this, &InterstitialAdBehaviour::ShowAppOpenInterstitial));
}

void InterstitialAdBehaviour::OnDestroy() {
    for (auto& listener : listeners_) listener->Unregister();
    listeners_.clear();
}

void InterstitialAdBehaviour::ShowThen(InterstitialScene scene, std::string tag,
                                       std::function<void()> then) {
    InterstitialAdBehaviour* ads = Instance();
    if (!ads) {
        if (then) then();
        return;
    }
    // The closure copies tag because the original string is moved into the request below.
    ClosedCallback closed = [scene, tag, then = std::move(then)](InterstitialScene closedScene,
                                                                 const std::string& closedTag) {
        // Runs the continuation only for the scene and tag that were asked for.
        if (closedScene == scene && closedTag == tag && then) then();
    };
    ads->ShowInterstitialAd(scene, std::move(closed), std::move(tag), false);
}

void InterstitialAdBehaviour::ShowInterstitialAd(InterstitialScene scene, ClosedCallback onClosed,
                                                 std::string tag, bool ignoreGap) {
    AdsEnvironment& environment = AdsServices::Environment();
    if (environment.IsInterstitialUnlocked() && environment.IsInterstitialSupport()) {
        LumoEventBus::DispatchDeferred<EventID::OnShowLoading>(
            LoadingEventArgs{kLoadingSource, kLoadingDelay});
        AdsManager::Instance().ShowInterstitial(scene, tag, ignoreGap);
        pending_[scene] = std::move(onClosed);
        return;
    }
    // Interstitials are locked or unsupported, so the callback is answered with the caller's own
    // scene and tag, and neither the overlay nor pending_ is touched.
    MainThreadDispatcher::Post([onClosed = std::move(onClosed), scene, tag = std::move(tag)] {
        if (onClosed) onClosed(scene, tag);
    });
}

void InterstitialAdBehaviour::OnInterstitialAdClosed(InterstitialScene scene,
                                                     const std::string& tag) {
    // Carries the same source string as the show request. It is sent before the lookup, so the
    // overlay is hidden even when nobody waits for this scene.
    LumoEventBus::DispatchDeferred<EventID::OnHideLoading>(LoadingEventArgs{kLoadingSource, 0});
    auto pending = pending_.find(scene);
    if (pending == pending_.end()) return;
    // Taken out and erased before the call, so a callback that asks for the same scene again adds
    // a new entry that is not erased afterwards.
    ClosedCallback callback = std::move(pending->second);
    pending_.erase(pending);
    if (callback) callback(scene, tag);
}

void InterstitialAdBehaviour::LoadInterstitialAd() {
    AdsEnvironment& environment = AdsServices::Environment();
    if (environment.IsInterstitialUnlocked() && environment.IsInterstitialSupport()) {
        AdsManager::Instance().LoadInterstitial(InterstitialUnit::Middle);
    }
}

void InterstitialAdBehaviour::ShowAppOpenInterstitial() {
    if (AdsManager::Instance().IsInterstitialShowable() &&
        AdsServices::Environment().IsInterstitialForOpenApp()) {
        // Nobody waits for this one, hence the null callback, which the closed handler skips.
        ShowInterstitialAd(InterstitialScene::AppPause, nullptr, "AppPause", false);
    }
}

void InterstitialAdBehaviour::OnApplicationPause(bool paused) {
    // Only the return to the foreground matters; going into the background does nothing.
    if (paused) return;
    AdsEnvironment& environment = AdsServices::Environment();
    // No replay happens before the splash has loaded or while a full-screen ad is counted, so
    // returning from an ad does not bring up the loading screen.
    if (environment.IsSplashLoaded() && AdsManager::Instance().FullScreenCount() <= 0) {
        environment.ReplayLoadingScreen();
    }
}

}  // namespace quillo
