#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/frame/events/IEventListener.h"
#include "game/services/AdPlacements.h"

namespace quillo {

// The face of interstitials for the rest of the game: a placement asks for one and gets its
// closed callback once, also when no ad is shown (a second request for the same placement
// before the first has closed replaces the first one's callback). It also offers the app-open
// interstitial and replays the loading screen when the app returns to the foreground. A
// long-lived component added once at start-up. Main thread only.
class InterstitialAdBehaviour final : public engine::Component {
public:
    using ClosedCallback = std::function<void(InterstitialScene scene, const std::string& tag)>;

    static constexpr float kLoadingDelay = 0.5f;

    // The live one, or null.
    static InterstitialAdBehaviour* Instance() { return instance_.Get(); }

    // Callers pass the placement's name as tag and ignoreGap false.
    void ShowInterstitialAd(InterstitialScene scene, ClosedCallback onClosed, std::string tag,
                            bool ignoreGap = false);
    // Loads the Middle unit when interstitials are unlocked and supported.
    static void LoadInterstitialAd();
    // Asks for the placement's interstitial, tagged with `tag`, and runs `then` once it has
    // closed; without the live component `then` runs at once.
    static void ShowThen(InterstitialScene scene, std::string tag, std::function<void()> then);
    void ShowAppOpenInterstitial();
    void OnInterstitialAdClosed(InterstitialScene scene, const std::string& tag);

    bool HasPendingCallback(InterstitialScene scene) const { return pending_.contains(scene); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    static inline engine::Handle<InterstitialAdBehaviour> instance_;
    std::map<InterstitialScene, ClosedCallback> pending_;
    std::vector<std::shared_ptr<IEventListener>> listeners_;
};

}  // namespace quillo
