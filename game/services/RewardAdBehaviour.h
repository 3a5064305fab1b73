#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/frame/events/IEventListener.h"
#include "game/services/AdPlacements.h"

namespace quillo {

// The face of rewarded videos for the rest of the game: a placement asks for a video with its
// earned, unavailable and closed actions, which stay registered (and may run more than once)
// until the placement removes them. Not blocked by the ad-removal item, the unlocks or any gap.
// A long-lived component added once at start-up. Main thread only.
class RewardAdBehaviour final : public engine::Component {
public:
    using Action = std::function<void()>;

    static RewardAdBehaviour* Instance() { return instance_.Get(); }

    void ShowRewardAd(RewardedScene scene, Action onEarned, Action onUnavailable, Action onClosed);
    void RemoveCallbacks(RewardedScene scene);
    static bool IsRewardAdReady();
    // Dialogs that may offer a video call it when they open.
    static void LoadRewardedAd();

    void OnRewardedAdEarned(RewardedScene scene);
    // The closed action of the placement shown last.
    void OnRewardedAdClosed();

    RewardedScene CurrentScene() const { return current_; }
    bool HasCallbacks(RewardedScene scene) const {
        return earned_.contains(scene) || unavailable_.contains(scene) || closed_.contains(scene);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RunUnavailable(RewardedScene scene);

    static inline engine::Handle<RewardAdBehaviour> instance_;
    std::map<RewardedScene, Action> earned_;
    std::map<RewardedScene, Action> unavailable_;
    std::map<RewardedScene, Action> closed_;
    RewardedScene current_ = RewardedScene::None;
    std::vector<std::shared_ptr<IEventListener>> listeners_;
};

}  // namespace quillo
