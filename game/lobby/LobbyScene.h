#pragma once

#include <memory>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/StateMachine.h"
#include "engine/core/Tween.h"
#include "game/frame/events/IEventListener.h"
#include "game/frame/scenes/SceneBehaviour.h"
#include "game/frame/scenes/SceneData.h"
#include "game/lobby/LobbySceneArgs.h"

namespace quillo {

class LobbyEntrance;
class LobbyRightAreaUI;
class LobbyShield;
class LobbySortedAutoPopManager;

// The lobby's entry flow, one run per creation of the scene: the progress chest catches up, at
// most one feature unlock is shown, then the dialogs that open by themselves are queued.
enum class LobbyFlowState { CheckProgressChest = 0, CheckAndUnlock = 1, CheckAndAutoPop = 2 };

// The lobby's scene component: builds the lobby's parts on its tree, registers the dialogs that
// open in the lobby and runs the entry flow. A click shield covers the lobby until the flow
// reaches its unlock step. Main thread only.
class LobbyScene final : public SceneBehaviour {
public:
    static constexpr float kFlowDelay = 0.1f;
    static constexpr float kLevelStartDelay = 0.3f;
    static constexpr int kLevelStartPriority = 1;
    static constexpr int kCardPackPriority = 100;
    static constexpr int kCompletedSetPriority = 90;

    static SceneData Attribute() {
        return SceneAttribute<LobbyScene>(SceneID::SceneLobby, "Lobby", "Lobby_Lobby");
    }
    // The live lobby, or null.
    static LobbyScene* Instance() { return instance_.Get(); }

    // The argument object the lobby was opened with, or null.
    const std::shared_ptr<LobbySceneArgs>& Args() const { return args_; }
    std::optional<LobbyFlowState> FlowState() const { return flow_.Current(); }

    LobbySortedAutoPopManager* AutoPop() const { return autoPop_.Get(); }
    LobbyEntrance* Entrance() const { return entrance_.Get(); }
    LobbyShield* Shield() const { return shield_.Get(); }
    LobbyRightAreaUI* RightArea() const { return right_.Get(); }

    // The back key does nothing in the lobby.
    void OnBackEventEnter() override {}

    // The remote values were read again. A notice they make due after this visit's fill is
    // queued at once: the launch's own fetch mostly ends after the first lobby's fill, and a
    // forced notice must not wait for the next entry.
    void OnUpgradeConfigRead();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BindChildren();
    // The features' way to the queue and the right column while this lobby lives.
    void InstallLobbyHook();
    void RegisterDialogs();
    void CheckProgressChest_Enter();
    void CheckAndUnlock_Enter();
    void CheckAndAutoPop_Enter();
    void FillAutoPop();
    void QueueUpgradeNotice();
    void FillFeatureAutoPop();
    // One pack-opening dialog queued per owned pack.
    void FillCardPacks();
    // Each complete set whose prize is unpaid opens its detail to collect it.
    void FillCompletedSets();

    static inline engine::Handle<LobbyScene> instance_;
    std::shared_ptr<LobbySceneArgs> args_;
    engine::StateMachine<LobbyFlowState> flow_;
    engine::Handle<LobbySortedAutoPopManager> autoPop_;
    engine::Handle<LobbyEntrance> entrance_;
    engine::Handle<LobbyShield> shield_;
    engine::Handle<LobbyRightAreaUI> right_;
    engine::Handle<engine::Node> guide_;
    engine::Tween flowStart_;
    engine::Tween levelStart_;
    std::shared_ptr<IEventListener> mapReadyListener_;
    std::shared_ptr<IEventListener> launcherLoadedListener_;
    std::shared_ptr<IEventListener> cardPackGotListener_;
};

}  // namespace quillo
